#include "ui/tools/source_tool.h"

#include "app/constants.h"
#include "ui/widgets/slider_text_input.h"

SourceTool::SourceTool(ToolKind kind) : Tool(kind, "Source", velantor::tool_source) {}

void SourceTool::addContents() {
  const auto& exposure = defaults().input.camera.exposure;
  addSlider("Exposure Compensation", STATE_FIELD(input.camera.exposure.compensation), {exposure.min, exposure.max});
  addSlider("Temperature Comp.", STATE_FIELD(input.wb.temperature));
  addSlider("Tint Comp.", STATE_FIELD(input.wb.tint));

  // Defringing has no switch of its own: it runs from the first move of one of its sliders until the reset.
  auto* amount = addSlider("Defringe", STATE_FIELD(input.ca_reduction.amount));
  auto* radius = addSlider("Defringe Radius", STATE_FIELD(input.ca_reduction.details));
  for (auto* slider : {amount, radius}) onChange(slider, [](State& s) { s.input.ca_reduction.enabled = true; });
}

void SourceTool::resetState() {
  Tool::resetState();
  stateRecord().state.input.ca_reduction.enabled = false;
}
