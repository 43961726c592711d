/*
 * Decides for each edit which stages run. `update` goes through them in the order of adding, puts
 * the edit to their rules, hands it to the effects whose rule agrees, and switches the kernels on
 * or off; `active_stages` reports the outcome of the latest `update`.
 */
#include "processor/chain.h"

#include <utility>

#include "gpu/lut/stream_transform.h"

namespace velantor::processor {

Chain::Chain(std::string name, const void* command_queue, const Texture& source, const Texture& destination,
             bool wait_until_completed, const std::string& library_path)
    : Filter(command_queue, source, destination, wait_until_completed, library_path),
      wait_until_completed_(wait_until_completed),
      library_path_(library_path) {
  set_name(std::move(name));
}

void Chain::update(const State& state) {
  bool in_range = true;
  for (Stage& stage : stages_) {
    stage.runs = stage.rule(state);
    if (stage.runs && stage.effect) {
      if (!state.overscan.enabled) stage.effect->set_frame_geometry(frame_geometry_);
      stage.effect->set_options(state);
      // Asked after `set_options`, so that the answer fits this edit.
      stage.runs = !(in_range && stage.effect->only_clamps());
    }
    set_enable(stage.kernel, stage.runs);
    // A stage that is off leaves the range as it was. Once a running stage may overshoot,
    // clamp-only stages run until a `clamped` stage has run; after that they are skipped again.
    if (stage.runs && stage.colors != Colors::in_range) in_range = stage.colors == Colors::clamped;
  }
}

std::vector<std::string> Chain::active_stages() const {
  std::vector<std::string> names;
  for (const Stage& stage : stages_) {
    if (stage.runs && !stage.kernel->is_identity()) names.push_back(stage.kernel->get_name());
  }
  return names;
}

void Chain::add_transform(const StreamSpace& space, VLTR_TransformDirection direction, Rule rule) {
  const Colors colors = space.transform_func.is_identity ? Colors::in_range : Colors::may_overshoot;
  constexpr float impact = 1;
  add_step<StreamTransform>(rule, colors, Texture(), Texture(), space, direction, impact);
}

}  // namespace velantor::processor
