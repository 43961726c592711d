#include "base/files.h"

#include <QFile>
#include <QFileInfo>
#include <QLockFile>
#include <QSaveFile>
#include <tuple>

#ifdef Q_OS_UNIX
#include <sys/stat.h>
#include <unistd.h>
#endif
#ifdef Q_OS_LINUX
#include <linux/limits.h>
#include <sys/xattr.h>
#endif

namespace velantor {
namespace {

Error file_error(const std::string& path, const QString& reason) {
  return Error(ErrorCode::io, path + ": " + reason.toStdString());
}

/// `QSaveFile::commit` syncs too, but renames the file even when that fails, as it can on a full network disk.
bool sync_to_disk([[maybe_unused]] const QFileDevice& file) {
#ifdef Q_OS_UNIX
  return ::fsync(file.handle()) == 0 || errno == EINVAL || errno == ENOTSUP;
#else
  return true;
#endif
}

/// Only root can give a file away; others can still keep its group, through which the former owner may reach it.
void copy_owner([[maybe_unused]] const std::string& from, [[maybe_unused]] const QFileDevice& to) {
#ifdef Q_OS_UNIX
  struct stat old {};
  if (::stat(from.c_str(), &old) != 0 || ::fchown(to.handle(), old.st_uid, old.st_gid) == 0) return;
  std::ignore = ::fchown(to.handle(), static_cast<uid_t>(-1), old.st_gid);
#endif
}

/// The access list, and the tags and ratings of file managers. The system's own attributes describe the old content.
void copy_attributes([[maybe_unused]] const std::string& from, [[maybe_unused]] const QFileDevice& to) {
#ifdef Q_OS_LINUX
  QByteArray names(XATTR_LIST_MAX, '\0'), value(XATTR_SIZE_MAX, '\0');
  names.truncate(::listxattr(from.c_str(), names.data(), names.size()));
  for (const QByteArray& name : names.split('\0')) {
    if (!name.startsWith("user.") && name != "system.posix_acl_access") continue;
    const ssize_t size = ::getxattr(from.c_str(), name.data(), value.data(), value.size());
    if (size >= 0) ::fsetxattr(to.handle(), name.data(), value.data(), size, 0);
  }
#endif
}

}  // namespace

Expected<std::string> read_file(const std::string& path) {
  QFile file(QString::fromStdString(path));
  if (!QFileInfo(file).isFile()) return tl::unexpected(file_error(path, "No such file"));
  if (!file.open(QIODevice::ReadOnly)) return tl::unexpected(file_error(path, file.errorString()));

  const qint64 size = file.size();
  std::string bytes(size, '\0');
  if (file.read(bytes.data(), size) != size) return tl::unexpected(file_error(path, file.errorString()));
  return bytes;
}

Error replace_file(const std::string& path, std::string_view bytes) {
  QSaveFile file(QString::fromStdString(path));
  const auto size = static_cast<qint64>(bytes.size());
  if (!file.open(QIODevice::WriteOnly)) return file_error(path, file.errorString());
  // The explicit flush matters: `commit` overlooks a failure to write the last buffered bytes. The reason is the
  // system's, since Qt has none for a disk that fills up half way.
  if (file.write(bytes.data(), size) != size || !file.flush()) return file_error(path, qt_error_string());
  copy_attributes(path, file);
  copy_owner(path, file);
  if (!sync_to_disk(file)) return file_error(path, qt_error_string());
  if (!file.commit()) return file_error(path, file.errorString());
  return Error();
}

struct FileLock::Held {
  explicit Held(const QString& path) : file(path) {}
  QLockFile file;
};

FileLock::FileLock(const std::string& path) : held_(std::make_unique<Held>(QString::fromStdString(path))) {
  held_->file.setStaleLockTime(0);  // What it guards may take long; only the death of its holder ends a lock.
  held_->file.lock();
}

FileLock::~FileLock() = default;

}  // namespace velantor
