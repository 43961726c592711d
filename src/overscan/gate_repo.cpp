/*
 * Fills the repository with a shared copy of each catalogue format under its id, dropping the
 * earlier entries first.
 */
#include "overscan/gate_repo.h"

#include "overscan/film_gate_catalogue.h"

namespace velantor {

std::size_t gate_repo::reload() {
  clear();
  for (const auto& format : film_gate_catalogue()) add(format.id, std::make_shared<OverscanBundleDefinition>(format));
  return size();
}

gate_repo& impl::gate_repo_instance() {
  static gate_repo repository;
  return repository;
}

}  // namespace velantor
