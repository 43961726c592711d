/*
 * Looks up the image files compiled into one resource folder and hands out a table of views into
 * them. Each table is filled on the first request for its folder, under a lock that makes other
 * callers wait until it is complete.
 */
#include "overscan/embedded_image_table.h"

#include <QDir>
#include <QResource>
#include <map>
#include <mutex>

// The macro works only outside of namespaces.
static void link_artwork() {
  Q_INIT_RESOURCE(gates);
  Q_INIT_RESOURCE(damage);
}

namespace velantor {

const EmbeddedImageTable& embedded_image_table(const std::string& folder) {
  static std::mutex mutex;
  static std::map<std::string, EmbeddedImageTable> tables;

  const std::lock_guard lock(mutex);
  if (tables.empty()) link_artwork();
  // The nodes of a map never move, so references returned earlier survive later insertions.
  const auto [entry, is_new] = tables.try_emplace(folder);
  if (is_new) {
    const QDir directory(":/" + QString::fromStdString(folder));
    for (const QString& name : directory.entryList(QDir::Files, QDir::Name)) {
      const QResource file(directory.filePath(name));
      entry->second.emplace_back(file.data(), static_cast<std::size_t>(file.size()));
    }
  }
  return entry->second;
}

}  // namespace velantor
