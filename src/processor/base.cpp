/*
 * Lays out the film emulation as a chain of stages. The constructor adds them in running order
 * from the `include` flags of its edit, while their rules read the edit that `update` passes
 * later, so an effect can be switched on afterwards if it was included. Conversions into and out
 * of the working space enclose the rest. The film gate's mask travels separately: effects sign up
 * through `share_gate_mask`, and the gate hands its mask to the whole list.
 */
#include "processor/base.h"

#include "gpu/lut/print_log.h"
#include "kernels/color/color_head_kernel.h"
#include "kernels/color/film_compression.h"
#include "kernels/color/film_expand_kernel.h"
#include "kernels/color/film_saturation_kernel.h"
#include "kernels/color/source_boost.h"
#include "kernels/color/wb_kernel.h"
#include "kernels/film/film_damage_kernel.h"
#include "kernels/film/overscan_kernel.h"
#include "kernels/grain/film_grain_kernel.h"
#include "kernels/grain/scan_grain_kernel.h"
#include "kernels/optics/ca_reduction_kernel.h"
#include "kernels/optics/film_bloom_kernel.h"
#include "kernels/optics/halation_bloom_mixer.h"
#include "kernels/optics/halation_kernel.h"
#include "kernels/optics/vignette_kernel.h"
#include "kernels/profile/camera_profile_kernel.h"
#include "kernels/profile/film_normalize_kernel.h"
#include "kernels/profile/film_print_kernel.h"
#include "kernels/profile/film_profile_kernel.h"

namespace velantor::processor {
namespace {

// Asked by both conversions, so for one edit it answers the same at either end; what can still
// differ are `input.space_active` and `output.space_active`. Different ids of input and reference
// space are enough, even with all these effects off.
bool needs_working_space(const State& s) {
  return s.input.ca_reduction.enabled || s.expand.enabled || s.print_options.enabled ||
         s.print_options.color_head.enabled || s.film.enabled || s.grain_options.enabled || s.bloom_options.enabled ||
         s.halation_options.enabled || s.vignette_options.enabled || s.film_breath.enabled ||
         s.input.space.id != s.input.reference_space.id;
}

bool develops(const State& s) { return s.input.enabled; }

bool halates(const State& s) { return s.halation_options.enabled; }

bool blooms(const State& s) { return s.bloom_options.enabled; }

// An instance for one type is a plain function, as `Rule` needs. An edit has a single grain type,
// so at most one of the two grain stages runs.
template <states::Grain::Type type>
bool has_grain(const State& s) {
  return s.grain_options.enabled && s.grain_options.type == type;
}

bool prints(const State& s) { return s.print_options.enabled || s.film_breath.enabled; }

// With the "linear" print profile neither the film's `normalize` flag nor printing counts. For
// example, with film off, print on and `normalize` set, the answer is false for "linear" and true
// for another profile.
bool normalizes(const State& s) {
  if (s.print_options.print_media.profile.id == "linear") return s.film.enabled;
  return s.film.profile.normalize && (s.film.enabled || s.print_options.enabled);
}

}  // namespace

Base::Base(const void* command_queue, const State& state, const Texture& source, const Texture& destination,
           bool wait_until_completed, const std::string& library_path)
    : Chain("Base Filter", command_queue, source, destination, wait_until_completed, library_path) {
  const bool has_space = state.input.include || state.input.camera.include;
  if (has_space) {
    // The rule is a plain function pointer and can't capture, so it reads the edit given to
    // `update`, not the constructor's `state`.
    add_transform(state.input.space, VLTR_Inverse,
                  [](const State& s) { return s.input.space_active && needs_working_space(s); });
  }
  add_source_stages(state);
  add_camera_stages(state);
  add_film_stages(state);
  add_print_stages(state);
  if (has_space) {
    add_transform(state.input.space, VLTR_Forward,
                  [](const State& s) { return s.output.space_active && needs_working_space(s); });
  }
}

template <class Effect>
void Base::share_gate_mask(const std::shared_ptr<Effect>& effect) {
  gate_mask_users_.push_back([effect](const Texture& mask) { effect->set_overscan_mask(mask); });
}

void Base::add_source_stages(const State& state) {
  const auto& input = state.input;
  if (input.include && input.camera.include) {
    add_effect<SourceBoost>(state, develops);
    add_effect<CameraProfileKernel>(
        state, [](const State& s) { return s.input.camera.enabled && s.input.space.type == VLTR_Camera; });
  }
  if (input.include && input.ca_reduction.include) {
    add_effect<CAReductionKernel>(state, [](const State& s) { return s.input.ca_reduction.enabled; });
  }
  if (input.include) add_effect<WBKernel>(state, develops);
  if (state.film_compression.include) {
    add_effect<FilmCompression>(state, [](const State& s) { return s.film_compression.enabled; });
  }
}

void Base::add_camera_stages(const State& state) {
  // Together, halation and bloom both start from the same picture rather than one from the other's result.
  if (state.halation_options.include && state.bloom_options.include) {
    // The mixer also serves an edit with just one of the two switched on, since the choice of
    // kernel is made once, by what is included.
    share_gate_mask(add_effect<HalationBloomMixer>(
        state, [](const State& s) { return halates(s) || blooms(s); }, Colors::may_overshoot));
  } else if (state.halation_options.include) {
    share_gate_mask(add_effect<HalationKernel>(state, halates, Colors::may_overshoot));
  } else if (state.bloom_options.include) {
    share_gate_mask(add_effect<FilmBloomKernel>(state, blooms, Colors::may_overshoot));
  }
  if (state.vignette_options.include) {
    // The film gate draws the vignette itself, inside its frame.
    add_effect<VignetteKernel>(
        state, [](const State& s) { return s.vignette_options.enabled && !s.overscan.enabled; }, Colors::may_overshoot);
  }
  if (state.overscan.include) {
    const auto gate = add_effect<OverscanKernel>(
        state, [](const State& s) { return s.overscan.enabled; }, Colors::may_overshoot);
    // Goes through the list when called, so effects that sign up after this point, such as grain
    // and damage, get the mask too. The gate is captured by reference because it holds this item
    // itself; a shared pointer would keep it from being freed.
    gate->add_item([this, &source = *gate] {
      for (const auto& use : gate_mask_users_) use(source.get_mask_texture());
    });
  }
}

void Base::add_film_stages(const State& state) {
  if (state.grain_options.include) {
    // Both grain kernels are added, because a later edit may change the type without rebuilding
    // the chain.
    share_gate_mask(add_effect<FilmGrainKernel>(state, has_grain<states::Grain::analogue>, Colors::clamped));
    add_effect<ScanGrainKernel>(state, has_grain<states::Grain::noise>, Colors::clamped);
  }
  if (state.print_options.include) add_effect<FilmPrintKernel>(state, prints);
  if (state.film.include) {
    constexpr bool towards_rec709 = false;
    add_step<FilmNormalizeKernel>(normalizes, Colors::in_range, Texture(), Texture(), towards_rec709);
    add_effect<FilmProfileKernel>(state, [](const State& s) { return s.film.enabled; });
  }
}

void Base::add_print_stages(const State& state) {
  const auto& print = state.print_options;
  if (print.include && print.print_media.include) {
    add_effect<FilmPrintProfileKernel>(
        state, [](const State& s) { return s.print_options.enabled && s.print_options.print_media.profile.is_exist; });
    // Runs even when the print profile doesn't exist, as its rule asks just for printing and
    // `cineon_print_space`.
    add_transform(print_log_space(), VLTR_Inverse,
                  [](const State& s) { return s.print_options.enabled && s.print_options.cineon_print_space; });
  }
  if (state.expand.include) add_effect<FilmExpandKernel>(state, [](const State& s) { return s.expand.enabled; });
  if (print.color_head.include || state.film_breath.include) {
    // One kernel serves both colour head and film breath, so either is enough to include it and to
    // run it.
    share_gate_mask(add_effect<ColorHeadKernel>(
        state, [](const State& s) { return s.print_options.color_head.enabled || s.film_breath.enabled; }));
  }
  if (state.film_damage.include) {
    share_gate_mask(add_effect<FilmDamageKernel>(state, [](const State& s) { return s.film_damage.enabled; }));
  }
  if (print.include || state.film_breath.include) add_effect<FilmSaturationKernel>(state, prints);
}

}  // namespace velantor::processor
