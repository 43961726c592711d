/*
 * Builds the panel for the three colour filters and the toning sliders, all of which edit
 * `print_options`. Ganging works between the sliders themselves, while the toning switch is
 * derived when the controls are written to the state.
 */
#include "ui/tools/color_head_tool.h"

#include <QCheckBox>
#include <array>

#include "app/constants.h"
#include "ui/widgets/slider_text_input.h"

ColorHeadTool::ColorHeadTool(ToolKind kind) : Tool(kind, "Color Head", velantor::tool_color_head) {}

void ColorHeadTool::addContents() {
  bindSwitch(STATE_FIELD(print_options.color_head.enabled));
  const std::array filters{addSlider("Yellow - Blue", STATE_FIELD(print_options.color_head.yellow)),
                           addSlider("Magenta - Green", STATE_FIELD(print_options.color_head.magenta)),
                           addSlider("Cyan - Red", STATE_FIELD(print_options.color_head.cyan))};
  addSpacer(6);
  QCheckBox* gang = addCheckBox("Gang", STATE_FIELD(print_options.color_head.colors_gang));
  addSlider("Shadows Tone", STATE_FIELD(print_options.toning.shadows));
  addSlider("Midtones  Tone", STATE_FIELD(print_options.toning.midtones));
  addSlider("Highlights Tone", STATE_FIELD(print_options.toning.highlights));
  addSlider("Preserve Exposure", STATE_FIELD(print_options.color_head.preserve_exposure));
  addSlider("Impact", STATE_FIELD(print_options.color_head.blending.opacity));

  for (SliderTextInput* moved : filters) {
    // The copies of the pointers outlive this method. With Gang checked, moving Yellow - Blue to
    // 30 puts the other two filters at 30 as well; the moved slider is skipped.
    onChange(moved, [=](State&) {
      for (SliderTextInput* filter : filters) {
        if (gang->isChecked() && filter != moved) filter->setValue(moved->value());
      }
    });
  }
}

void ColorHeadTool::controlsToState() {
  Tool::controlsToState();
  auto& print = stateRecord().state.print_options;
  // Toning has no switch here and follows the panel's. The base call comes first so that the flag
  // copied is the new one.
  print.toning.enabled = print.color_head.enabled;
}
