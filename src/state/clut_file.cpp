/*
 * Keeps `id_hash` in step with `id` by changing both in `set`, which assignment also goes through.
 */
#include "state/clut_file.h"

#include "base/hash.h"

namespace velantor::states {

CLutFile& CLutFile::operator=(const CLutFile& other) {
  set(other.id, other.local_path);
  is_exist = other.is_exist;
  normalize = other.normalize;
  cache_dir_path = other.cache_dir_path;
  storage_dir_path = other.storage_dir_path;
  return *this;
}

// Leaves `is_exist` and the folders as they were.
void CLutFile::set(const std::string& new_id, const std::string& new_local_path) {
  id = new_id;
  id_hash = fnv1a(id);
  local_path = new_local_path;
}

}  // namespace velantor::states
