#include "base/files.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

#ifdef Q_OS_UNIX
#include <unistd.h>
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
  // The explicit flush matters: `commit` overlooks a failure to write the last buffered bytes.
  if (!file.open(QIODevice::WriteOnly) || file.write(bytes.data(), size) != size || !file.flush()) {
    return file_error(path, file.errorString());
  }
  if (!sync_to_disk(file)) return file_error(path, qt_error_string());
  if (!file.commit()) return file_error(path, file.errorString());
  return Error();
}

}  // namespace velantor
