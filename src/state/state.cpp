/*
 * Empties only the cache and storage folders; the references keep their ids and local paths.
 */
#include "state/state.h"

namespace velantor {

void State::clearProfileFolders() {
  for (states::CLutFile* reference : {&input.camera.profile, &film.profile, &print_options.print_media.profile}) {
    reference->cache_dir_path.clear();
    reference->storage_dir_path.clear();
  }
}

}  // namespace velantor
