// Operates every control of every tool that edits the state.

#include <QCheckBox>
#include <QPushButton>
#include <vector>

#include "support/ui/tool_session.h"
#include "ui/tools/tool_header.h"
#include "ui/widgets/slider_text_input.h"

namespace {

// One row of the table below, matched by position with a widget of the tool. The members are
// filled in this order by the braces, so a row that needs a later member has to spell out those
// before it.
struct Control {
  const char* caption;
  std::string field;  ///< Below the panel's record. Empty for the choosers that have tests of their own.
  double value = 0;   ///< Of a slider that is dragged to a third of its range.
  // True where the tool's reset button leaves the changed value alone.
  bool keptOnReset = false;
  // A second field that the same operation changes, also below the panel's record. Null means that
  // nothing but the control's own field may change.
  const char* alsoChanges = nullptr;
};

// One tool with its controls in the order in which they stand on screen. Paths are made by plain
// concatenation, so the record starts and ends with a slash: "/input/" and "wb/tint/value" give
// "/input/wb/tint/value".
struct Panel {
  const char* title;
  std::string record;
  // Path of the switch in the header, below the record. Null for a tool whose header hides the
  // switch.
  const char* onOff;
  std::vector<Control> controls;
};

// A third of the way through a range is min + (max - min) / 3. From 0 to 100 that is 33.3, from
// -50 to 50 it is third - 50 = -16.7, and from -100 to 100 it is -100 + 66.7 = -33.3, written as
// -third.
constexpr double third = 100.0 / 3;
// Names the bare bool in the rows below. Rows that need alsoChanges pass !kept for the member in
// front of it.
constexpr bool kept = true;

// Builds 19 rows: one chooser, five controls for each of the three kinds of damage, and three for
// the whole. The position of a caption in the loop is the index in the record, so the hairs are
// found under "damage_types/1/".
std::vector<Control> damageControls() {
  std::vector<Control> controls{{""}};
  int index = 0;
  for (const char* caption : {"Dust Enabled", "Hairs Enabled", "Scratches Enabled"}) {
    const std::string type = "damage_types/" + std::to_string(index++);
    controls.insert(controls.end(), {{caption, type + "/enabled"},
                                     {"Amount", type + "/amount/value", 128.0 / 3},
                                     {"Scale", type + "/scale/value", third},
                                     {"Size Balance", type + "/size_balance/value", third},
                                     {"White-Black", type + "/negative_balance/value", third}});
  }
  controls.insert(controls.end(), {{"Total Amount", "total_amount/value", third - 50},
                                   {"Global Opacity", "opacity/value", third},
                                   {"Global Chromaticity", "chromaticity/value", third}});
  return controls;
}

// The order of the rows is part of the test, which compares them with the widgets one by one. Two
// tools may share a record: Print and Color Head both edit "/print_options/", which is why the
// switch of the latter is "color_head/enabled" and not "enabled".
const Panel panels[] = {
    {"Film Profile", "/film/", "enabled", {{"Film Type"}, {"Profile"}, {"Push/Pull, Ev", "iso_index", -2.0 / 3}}},
    {"Source",
     "/input/",
     nullptr,
     {{"Exposure Compensation", "camera/exposure/compensation", -1},
      {"Temperature Comp.", "wb/temperature/value", -third},
      {"Tint Comp.", "wb/tint/value", -third},
      {"Defringe", "ca_reduction/amount/value", third, !kept, "ca_reduction/enabled"},
      {"Defringe Radius", "ca_reduction/details/value", third, !kept, "ca_reduction/enabled"}}},
    {"Film Developer",
     "/input/developer/",
     "enabled",
     {{"Contrast Boost", "contrast/value", -third},
      {"Gamma Correction", "midtone_point/value", third - 50},
      {"Color Separation", "color_contrast/value", third},
      {"Color Boost", "color_boost/value", -third}}},
    {"Film Compression",
     "/film_compression/",
     "enabled",
     {{"Impact", "impact/value", third},
      {"White Point", "white_point/value", 50 + 70.0 / 3},
      {"Tonal Range", "range/value", third},
      {"Color Density", "color_density/value", third}}},
    {"Expand",
     "/expand/",
     "enabled",
     {{"Black Point", "blacks/value", -20 + 50.0 / 3},
      {"White Point", "whites/value", 60},
      {"Color mode:", "value.mode", 0, kept}}},
    {"Print",
     "/print_options/",
     "enabled",
     {{"Profile"},
      {"Target White"},
      {"Exposure", "exposure", -1},
      {"Tonal Contrast", "tonal_contrast/value", third - 50},
      {"Color Density", "color_density/value", -third},
      {"Saturation", "saturation/value", third},
      {"Analogue Range Limiter", "print_film_emulation"}}},
    {"Color Head",
     "/print_options/",
     "color_head/enabled",
     {{"Yellow - Blue", "color_head/yellow/value", third - 50},
      {"Magenta - Green", "color_head/magenta/value", third - 50},
      {"Cyan - Red", "color_head/cyan/value", third - 50},
      {"Gang", "color_head/colors_gang"},
      {"Shadows Tone", "toning/shadows/value", -third},
      {"Midtones  Tone", "toning/midtones/value", -third},
      {"Highlights Tone", "toning/highlights/value", -third},
      {"Preserve Exposure", "color_head/preserve_exposure/value", third},
      {"Impact", "color_head/blending/opacity/value", third}}},
    {"Film Grain",
     "/grain_options/",
     "enabled",
     {{""},
      {"Size", "scale/value", 1 + 47.0 / 3},
      {"Amount", "amount/value", third},
      {"Resolution", "resolution_factor/value", third},
      {"Shadows", "shadows/value", third},
      {"Midtones", "midtones/value", third},
      {"Highlights", "highlights/value", third},
      {"Color", "color/value", third},
      {"Film Type", "resolution_type"},
      {"Mode", "type"}}},
    {"Halation",
     "/halation_options/",
     "enabled",
     {{""},
      {"Mask Mode", "mask_view/mode"},
      {"Source Limiter", "exposure/low/value", third},
      {"Background Gain", "exposure/high/value", third},
      {"Smoothness", "smoothness/value", third},
      {"Local Diffusion", "local_diffusion/value", third},
      {"Global Diffusion", "global_diffusion/value", third},
      {"Amplify", "power/value", third},
      {"Hue", "hue/value", third},
      {"Blue Comp.", "blue_compensation/value", third},
      {"Impact", "opacity/value", third}}},
    {"Bloom",
     "/bloom_options/",
     "enabled",
     {{""},
      {"Mask Mode", "mask_view/mode"},
      {"Highlights", "bloom/thresholds/upper_value", third},
      {"Source Limiter", "falloff/value", third},
      {"Details", "edges_mask/details_radius/value", third},
      {"Diffusion", "bloom/diffusion_amount/value", third},
      {"Amplify", "bloom/brightness_amplify/value", third},
      {"Save Lights", "lights_mask_level/value", third},
      {"Saturation", "saturation/value", third},
      {"Impact", "impact/value", third}}},
    {"Film Damage", "/film_damage/", "enabled", damageControls()},
    {"Overscan",
     "/overscan/",
     "enabled",
     {{"Gate Type", "id"},
      {"Gate Shape", "gate_shape_id"},
      {"Perforation Mode", "perforation_mode"},
      {"Film Orientation", "film_orientation"},
      {"Exposure", "exposure", -2.0 / 3},
      {"Scale", "scale/value", third},
      {"Lens Zoom", "lens_zoom/value", third},
      {"Offset X", "offset_x/value", -third},
      {"Offset Y", "offset_y/value", -third},
      {"Gate Defocus", "gate_defocus/value", third}}},
    {"Vignette",
     "/vignette_options/",
     "enabled",
     {{"Exposure", "exposure/value", -2.0 / 3},
      {"Size", "gradient/value0/value", third},
      {"Feather", "gradient/value1/value", third},
      {"Aspect Ratio", "ratio/value", -third}}},
};

/// What a control shows, as a number.
double shownBy(const QWidget* control) {
  // A box counts as 0 or 1 and a list as its row, so that check() can compare all kinds alike. The
  // widget has to be one of these three, since the last cast is used without a test.
  if (const auto* slider = qobject_cast<const SliderTextInput*>(control)) return slider->value();
  if (const auto* box = qobject_cast<const QCheckBox*>(control)) return box->isChecked();
  return qobject_cast<const QComboBox*>(control)->currentIndex();
}

// Runs the one test below once for each entry of the table. operate() makes a single change to a
// control, and check() follows that change through undo, redo and reset.
class ToolControls : public ToolSession, public testing::WithParamInterface<Panel> {
 protected:
  static void operate(QWidget* control) {
    if (auto* slider = qobject_cast<SliderTextInput*>(control)) return drag(*slider);
    if (auto* box = qobject_cast<QCheckBox*>(control)) return toggle(*box);
    auto* box = qobject_cast<QComboBox*>(control);
    // Takes the next row and wraps at the end: row 3 of 4 gives (3 + 1) % 4 = 0, and a list
    // without a selection gives (-1 + 1) = 0. The list needs at least two rows for this to be a
    // change.
    pick(*box, (box->currentIndex() + 1) % box->count());
  }

  // Compares the whole state with a snapshot after each step, so a control that also touches a
  // field it does not own is caught, not just one that misses its own.
  void check(QWidget* widget, const Control& control) {
    const Panel& panel = GetParam();
    Paths expected{panel.record + control.field};
    if (control.alsoChanges) expected.insert(panel.record + control.alsoChanges);
    const nlohmann::json before = fields();
    const double shownBefore = shownBy(widget);

    operate(widget);
    // A failed ASSERT leaves only this method. The caller's loop goes on with the next control,
    // which takes a snapshot of its own.
    ASSERT_EQ(changedSince(before), expected);
    // Lists and boxes have no target value in the table; for them a change of the right field is
    // enough. The tolerance covers thirds that are rounded on their way into the state.
    if (widget->inherits("SliderTextInput")) {
      EXPECT_NEAR(fields()[panel.record + control.field].get<double>(), control.value, 1e-3);
    }

    // A single undo has to bring back everything, including a field that was changed along with
    // the control's own.
    undo();
    EXPECT_EQ(changedSince(before), Paths()) << "after one undo";
    EXPECT_EQ(shownBy(widget), shownBefore) << "after one undo";

    // Without the redo the state would already equal the snapshot, and a reset button that does
    // nothing would pass.
    redo();
    toggle(*header(panel.title).resetButton);
    EXPECT_EQ(changedSince(before), control.keptOnReset ? expected : Paths()) << "after the reset";
    // The widget must differ from its first value exactly when the reset is meant to keep the
    // change.
    EXPECT_EQ(shownBy(widget) != shownBefore, control.keptOnReset) << "after the reset";
  }
};

TEST_P(ToolControls, EachChangesItsFieldInOneStepThatUndoAndResetTakeBack) {
  const Panel& panel = GetParam();
  const QList<QWidget*> widgets = controls(panel.title);
  // Stops here on a mismatch, because the loop below uses one index for both lists.
  ASSERT_EQ(widgets.size(), std::ssize(panel.controls));

  QCheckBox& onOff = *header(panel.title).onOffCheckBox;
  ASSERT_EQ(onOff.isHidden(), !panel.onOff);
  // Two clicks test both directions and leave the switch as it was. Without a switch the loop does
  // not run at all.
  for (int clicks = 0; panel.onOff && clicks < 2; ++clicks) {
    const bool on = !onOff.isChecked();
    toggle(onOff);
    EXPECT_EQ(fields()[panel.record + panel.onOff], on);
    EXPECT_EQ(widgets.back()->isEnabled(), on);
  }

  unlock(panel.title);
  for (int i = 0; i < widgets.size(); ++i) {
    const Control& control = panel.controls[i];
    SCOPED_TRACE(control.caption);
    ASSERT_EQ(captionOf(*widgets[i]), control.caption);
    // Rows without a field still had their caption compared, so the choosers are tied to their
    // places too.
    if (!control.field.empty()) check(widgets[i], control);
  }
}

// GoogleTest accepts no spaces in these names, so "Film Grain" becomes "FilmGrain". Titles must
// stay distinct without their spaces.
INSTANTIATE_TEST_SUITE_P(Panels, ToolControls, testing::ValuesIn(panels),
                         [](const auto& test) { return QString(test.param.title).remove(' ').toStdString(); });

}  // namespace
