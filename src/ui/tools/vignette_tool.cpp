/*
 * Binds the header switch and four sliders to the vignette options; size and feather share one
 * gradient array, and Tool does the rest.
 */
#include "ui/tools/vignette_tool.h"

#include "app/constants.h"

VignetteTool::VignetteTool(ToolKind kind) : Tool(kind, "Vignette", velantor::tool_vignette) {}

void VignetteTool::addContents() {
  bindSwitch(STATE_FIELD(vignette_options.enabled));
  addSlider("Exposure", STATE_FIELD(vignette_options.exposure));
  addSlider("Size", STATE_FIELD(vignette_options.gradient[0]));
  addSlider("Feather", STATE_FIELD(vignette_options.gradient[1]));
  addSlider("Aspect Ratio", STATE_FIELD(vignette_options.ratio));
}
