/*
 * Describes the bloom panel to `ProfileTool`: where its record and its custom flag live, what to
 * log on failure, and which controls edit the values by hand. The base class builds the profile
 * list, calls `addCustomControls` once, and shows those controls while the choice is custom.
 */
#include "ui/tools/bloom_tool.h"

#include "app/constants.h"

BloomTool::BloomTool(ToolKind kind)
    : ProfileTool(kind, "Bloom", velantor::tool_bloom,
                  {.record = &State::bloom_options,
                   .custom = &StateCaptions::bloom_custom,
                   .noListMessage = "Bloom: No profile repo found:",
                   .noProfileMessage = "Bloom: No profile found with id"}) {}

void BloomTool::addCustomControls() {
  const auto& thresholds = defaults().bloom_options.bloom.thresholds;
  addCheckBox("Mask Mode", STATE_FIELD(bloom_options.mask_view.mode));
  // The bounds belong to `thresholds` as a whole and not to `upper_value`, so they are read from
  // the defaults and passed in.
  addSlider("Highlights", STATE_FIELD(bloom_options.bloom.thresholds.upper_value), {thresholds.min, thresholds.max});
  addSlider("Source Limiter", STATE_FIELD(bloom_options.falloff));
  addSlider("Details", STATE_FIELD(bloom_options.edges_mask.details_radius));
  addSlider("Diffusion", STATE_FIELD(bloom_options.bloom.diffusion_amount));
  addSlider("Amplify", STATE_FIELD(bloom_options.bloom.brightness_amplify));
  addSlider("Save Lights", STATE_FIELD(bloom_options.lights_mask_level));
  addSlider("Saturation", STATE_FIELD(bloom_options.saturation));
  addSlider("Impact", STATE_FIELD(bloom_options.impact));
}
