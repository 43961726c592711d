#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "processor/chain.h"

namespace velantor::processor {

/// The film emulation, in the order in which light meets it: source, lens and gate, negative, print. It has the stages
/// that the constructing edit includes, and none of them runs before `update`.
class Base final : public Chain {
 public:
  Base(const void* command_queue, const State& state, const Texture& source = {}, const Texture& destination = {},
       bool wait_until_completed = false, const std::string& library_path = {});
  Base(const Base&) = delete;

 private:
  void add_source_stages(const State& state);
  void add_camera_stages(const State& state);
  void add_film_stages(const State& state);
  void add_print_stages(const State& state);

  /// The effect gets each mask that the film gate cuts. One that runs before the gate has it only in a later run.
  template <class Effect>
  void share_gate_mask(const std::shared_ptr<Effect>& effect);

  std::vector<std::function<void(const Texture&)>> gate_mask_users_;
};

}  // namespace velantor::processor
