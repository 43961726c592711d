#pragma once

#include <cstddef>

#include "overscan/patch_bundle.h"
#include "overscan/repository.h"

namespace velantor {

/// The built-in types of damage: dust, hairs and scratches.
class patch_repo : public Repository<PatchBundle> {
 public:
  static patch_repo& instance();

  patch_repo() { reload(); }

  /// Shuffles anew and returns the number of types. Not to be called while another thread reads the repository.
  std::size_t reload();
};

inline void reloadPatchRepository() { patch_repo::instance().reload(); }

}  // namespace velantor
