/*
 * Derives the library's folder from the application id and tells by text alone, without asking the
 * file system, whether a path lies in it.
 */
#include "profiles/user.h"

#include <QRegularExpression>
#include <QStringList>

#include "base/folders.h"

namespace velantor::platform {

User::User(std::string application_id)
    : application_id_(std::move(application_id)), storage_dir_(productDataFolder() + "/" + application_id_) {}

bool User::contains(const std::string& path) const {
  const std::string folder = storage_dir_ + "/";
  // The slash at the end of `folder` keeps out siblings whose names merely begin alike.
  if (!path.starts_with(folder) || path.size() == folder.size() || path.find('\0') != std::string::npos) return false;
  static const QRegularExpression separator(R"([/\\])");
  // Compares whole parts: "a/../b" is refused, "a..b" is not.
  return !QString::fromStdString(path.substr(folder.size())).split(separator).contains("..");
}

}  // namespace velantor::platform
