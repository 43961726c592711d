/*
 * Finishes the picture: blends it with the unprocessed source, applies gate weave and draws the
 * false-colour and clipping overlays. The constructor fixes which stages exist. The pointers to
 * the blend and overlay kernels stay null for what isn't included, so `update` and
 * `set_blend_source` check them before use.
 */
#include "processor/post.h"

#include "kernels/color/output_blend_kernel.h"
#include "kernels/film/gate_weave_kernel.h"
#include "kernels/overlay/clipping_colors_kernel.h"
#include "kernels/overlay/false_colors_kernel.h"

namespace velantor::processor {
namespace {

// Tests `include` too, so that `shows_overlay` doesn't start the conversions for an overlay that
// the edit leaves out.
bool shows_false_colors(const State& s) { return s.output.false_colors.include && s.output.false_colors.enabled; }

bool shows_clipping(const State& s) { return s.output.clipping_colors.include && s.output.clipping_colors.enabled; }

bool shows_overlay(const State& s) { return shows_false_colors(s) || shows_clipping(s); }

}  // namespace

Post::Post(const void* command_queue, const State& state, const Texture& source, const Texture& unprocessed,
           const Texture& destination, bool wait_until_completed, const std::string& library_path)
    : Chain("Post Filter", command_queue, source, destination, wait_until_completed, library_path) {
  const auto& output = state.output;
  const Texture none;
  if (output.include) {
    // The blend has no switch of its own: where it is included, it runs.
    output_blend_ = add_step<OutputBlendKernel>([](const State&) { return true; }, Colors::in_range, state, unprocessed,
                                                none, none);
  }
  if (state.gate_weave.include) add_effect<GateWeaveKernel>(state, [](const State& s) { return s.gate_weave.enabled; });

  // The overlays judge the picture in the working space.
  const bool converts = (output.false_colors.include || output.clipping_colors.include) &&
                        (state.input.include || state.input.camera.include);
  // This conversion and the one back share the rule `shows_overlay`, so they run as a pair and the
  // picture ends in the space it came in.
  if (converts) add_transform(state.input.space, VLTR_Inverse, shows_overlay);
  if (output.false_colors.include) {
    false_colors_ =
        add_step<FalseColorsKernel>(shows_false_colors, Colors::in_range, FalseColorsKernel::Options{}, none, none);
  }
  if (output.clipping_colors.include) {
    clipping_colors_ =
        add_step<ClippingColorsKernel>(shows_clipping, Colors::in_range, ClippingColorsKernel::Options{}, none, none);
  }
  if (converts) add_transform(state.input.space, VLTR_Forward, shows_overlay);
}

void Post::update(const State& state) {
  const auto& output = state.output;
  // The overlay kernels are made from their own options and not from a `State`, so their settings
  // are passed on here; `Chain::update` then switches the stages on or off.
  if (false_colors_) false_colors_->set_options({output.false_colors.scale_enabled});
  if (clipping_colors_) clipping_colors_->set_options({output.clipping_colors.low, output.clipping_colors.high});
  Chain::update(state);
}

void Post::set_blend_source(const Texture& unprocessed) {
  if (output_blend_) output_blend_->set_blend_source(unprocessed);
}

}  // namespace velantor::processor
