/*
 * Binds the black and white point sliders and the colour mode to the `expand` part of the state.
 */
#include "ui/tools/expand_tool.h"

#include "app/constants.h"
#include "state/option_lists.h"
#include "ui/widgets/styled_combo_box.h"

ExpandTool::ExpandTool(ToolKind kind) : Tool(kind, "Expand", velantor::tool_expand) {}

void ExpandTool::addContents() {
  bindSwitch(STATE_FIELD(expand.enabled));
  addSlider("Black Point", STATE_FIELD(expand.blacks));
  addSlider("White Point", STATE_FIELD(expand.whites), 100);

  auto* mode = addChoice("Color mode:", STATE_FIELD(expand.value.mode),
                         Choices<int>{velantor::expand_color_mode_names, velantor::expand_color_modes});
  // No control here edits `impact`, so choosing a mode sets it to 1, whatever a preset had left
  // there.
  onChange(mode, [](State& s) { s.expand.value.impact = 1; });
  keepOnReset(mode);
}
