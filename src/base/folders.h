#pragma once

#include <string>

// Every path is UTF-8 with "/", has no closing separator, and is computed afresh at each call.
namespace velantor {

std::string sharedGroupId();
/// Names the folder of the film library.
std::string applicationId();

/// The folder "velantor" in the user's generic data location, which holds all that the system stores.
std::string productDataFolder();
std::string sharedDataFolder();
std::string gpuCacheFolder();  ///< Created when missing.
std::string logsFolder();      ///< Created when missing.
std::string logFilePath();
std::string settingsFilePath();
std::string lastStateFilePath();
std::string userPresetsFolder();
std::string importedPresetsFolder();

// These need the application object.
std::string applicationDirPath();
std::string applicationFolder();
std::string resourcesFolder();
std::string brandedPresetsFolder();
std::string profileUpdaterPath();

}  // namespace velantor
