/*
 * Builds paths by adding fixed names to two roots: the user's generic data location for stored
 * data, and the executable's folder for resources and the updater. Paths build on one another, so
 * a changed name moves everything beneath it. Only `gpuCacheFolder`, `logsFolder` and, through the
 * latter, `logFilePath` create folders; the others return a path that may not exist yet.
 */
#include "base/folders.h"

#include <QCoreApplication>
#include <QDir>
#include <QStandardPaths>

namespace velantor {
namespace {

/// A failure is left to whoever then cannot open a file there.
std::string created(std::string folder) {
  // Makes missing parents too, and succeeds when the folder is already there, so repeated calls do
  // no harm.
  QDir().mkpath(QString::fromStdString(folder));
  return folder;
}

}  // namespace

// Part of the path of the settings, the last state and the user's presets: with another value,
// those already stored would no longer be found.
std::string sharedGroupId() { return "com.velantor.film_shared"; }
std::string applicationId() { return "com.velantor.film_wexo.v1"; }

std::string productDataFolder() {
  return QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation).toStdString() + "/velantor";
}

std::string sharedDataFolder() { return productDataFolder() + "/" + sharedGroupId(); }
std::string gpuCacheFolder() { return created(sharedDataFolder() + "/gpu_cache"); }
std::string logsFolder() { return created(sharedDataFolder() + "/velantor_logs"); }
std::string logFilePath() { return logsFolder() + "/lightroom_plugin.log"; }
std::string settingsFilePath() { return sharedDataFolder() + "/velantor_settings.json"; }
std::string lastStateFilePath() { return sharedDataFolder() + "/last_state.vlpreset"; }
std::string userPresetsFolder() { return sharedDataFolder() + "/presets"; }
std::string importedPresetsFolder() { return sharedDataFolder() + "/imported_presets"; }

std::string applicationDirPath() { return QCoreApplication::applicationDirPath().toStdString(); }
std::string applicationFolder() { return applicationDirPath(); }
std::string resourcesFolder() { return applicationFolder() + "/Contents/Resources"; }
std::string brandedPresetsFolder() { return resourcesFolder() + "/branded_presets"; }

std::string profileUpdaterPath() {
#ifdef Q_OS_WIN
  return applicationFolder() + "/Contents/apps/Moskarin.exe";
#else
  return applicationFolder() + "/Contents/apps/Moskarin";
#endif
}

}  // namespace velantor
