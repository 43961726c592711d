/*
 * Describes the halation panel to `ProfileTool`: its record, its custom flag, its log messages and
 * the controls for editing by hand. The base class shows those controls while the choice is custom
 * and hides them for a profile.
 */
#include "ui/tools/halation_tool.h"

#include "app/constants.h"

HalationTool::HalationTool(ToolKind kind)
    : ProfileTool(kind, "Halation", velantor::tool_halation,
                  {.record = &State::halation_options,
                   .custom = &StateCaptions::halation_custom,
                   .noListMessage = "Halation: No profile repo found:",
                   .noProfileMessage = "Halation: No profile found with id"}) {}

void HalationTool::addCustomControls() {
  addCheckBox("Mask Mode", STATE_FIELD(halation_options.mask_view.mode));
  // Several labels differ from the fields they edit: Source Limiter and Background Gain are the
  // low and high `exposure`, Amplify is `power`, and Impact is `opacity`.
  addSlider("Source Limiter", STATE_FIELD(halation_options.exposure.low));
  addSlider("Background Gain", STATE_FIELD(halation_options.exposure.high));
  addSlider("Smoothness", STATE_FIELD(halation_options.smoothness));
  addSlider("Local Diffusion", STATE_FIELD(halation_options.local_diffusion));
  addSlider("Global Diffusion", STATE_FIELD(halation_options.global_diffusion));
  addSlider("Amplify", STATE_FIELD(halation_options.power));
  addSlider("Hue", STATE_FIELD(halation_options.hue), 50);
  addSlider("Blue Comp.", STATE_FIELD(halation_options.blue_compensation));
  addSlider("Impact", STATE_FIELD(halation_options.opacity));
}
