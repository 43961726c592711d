#pragma once

#include <memory>
#include <string>
#include <vector>

#include "gpu/filter.h"
#include "kernels/effect_kernel.h"

namespace velantor::processor {

/// A filter whose steps are stages of the look, each with a rule that says for which edits it runs.
class Chain : public Filter {
 public:
  /// Hands the edit to the stages and switches them on and off. It never adds or removes one.
  virtual void update(const State& state);

  /// The entry points of the stages that would run, in their order.
  std::vector<std::string> active_stages() const;

  void set_frame_geometry(std::shared_ptr<FrameGeometry> geometry) { frame_geometry_ = std::move(geometry); }

 protected:
  using Rule = bool (*)(const State&);

  /// Whether a stage keeps colours within 0..1, can take them outside, or brings them back. While they are within,
  /// a stage that only clamps is skipped.
  enum class Colors { in_range, may_overshoot, clamped };

  Chain(std::string name, const void* command_queue, const Texture& source, const Texture& destination,
        bool wait_until_completed, const std::string& library_path);

  /// Appends a `Step` made of the chain's queue, `arguments`, and the chain's wait flag and library path.
  template <class Step, class... Arguments>
  std::shared_ptr<Step> add_step(Rule rule, Colors colors, const Arguments&... arguments) {
    auto step = std::make_shared<Step>(get_command_queue(), arguments..., wait_until_completed_, library_path_);
    add(step, false, true);
    stages_.push_back({step, dynamic_cast<EffectKernel*>(step.get()), rule, colors});
    return step;
  }

  template <class Effect>
  std::shared_ptr<Effect> add_effect(const State& state, Rule rule, Colors colors = Colors::in_range) {
    return add_step<Effect>(rule, colors, state, Texture(), Texture());
  }

  void add_transform(const StreamSpace& space, VLTR_TransformDirection direction, Rule rule);

 private:
  struct Stage {
    std::shared_ptr<Kernel> kernel;
    EffectKernel* effect;  ///< The same kernel, when it reads the edit.
    Rule rule;
    Colors colors;
    bool runs = false;
  };

  bool wait_until_completed_;
  std::string library_path_;
  std::shared_ptr<FrameGeometry> frame_geometry_;
  std::vector<Stage> stages_;
};

}  // namespace velantor::processor
