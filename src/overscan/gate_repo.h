#pragma once

#include <cstddef>

#include "overscan/overscan_bundle_definition.h"
#include "overscan/repository.h"

namespace velantor {

/// The film formats of the catalogue.
class gate_repo : public Repository<OverscanBundleDefinition> {
 public:
  gate_repo() { reload(); }

  /// Returns the number of formats. Not to be called while another thread reads the repository.
  std::size_t reload();
};

constexpr std::size_t default_film_gate_hash() { return fnv1a(states::default_film_gate_id); }

namespace impl {

gate_repo& gate_repo_instance();

}  // namespace impl
}  // namespace velantor
