/*
 * Drives the slider text input with simulated clicks and keys, and compares the text in the field,
 * the value in the edit and the signals sent on the way. The fixture opens a session, finds one
 * input with its text field, and gathers each signal as a word in one string, so a test can check
 * their number and order at once. A table test does the same for inputs of several tools, and the
 * last test presses a bare slider.
 */
#include "ui/widgets/slider_text_input.h"

#include <QTest>
#include <functional>
#include <string>
#include <vector>

#include "support/ui/tool_session.h"
#include "ui/widgets/slider.h"
#include "ui/widgets/text_edit.h"

namespace {

/// The temperature slider of an open editor, which runs from -100 to 100.
class SliderInput : public ToolSession {
 protected:
  void SetUp() override {
    ToolSession::SetUp();
    input = &control<SliderTextInput>("Source", "Temperature Comp.");
    field = input->findChild<TextEdit*>();
    // A signal with both flags set adds "changed+undo ", one with neither adds "same ".
    QObject::connect(input, &SliderTextInput::valueAction, [this](bool changed, bool saveForUndo) {
      actions += std::string(changed ? "changed" : "same") + (saveForUndo ? "+undo " : " ");
    });
  }

  // The click comes first because the field takes the focus from the mouse only. Selecting all
  // makes the keys replace the old text. The field stays in focus, so the caller has to end the
  // entry.
  void type(const QString& text) const {
    QTest::mouseClick(field, Qt::LeftButton);
    field->selectAll();
    QTest::keyClicks(field, text);
  }

  static float temperature() { return edit().state.input.wb.temperature.value; }

  SliderTextInput* input = nullptr;
  TextEdit* field = nullptr;
  std::string actions;
};

TEST_F(SliderInput, ATypedValueIsClampedAndCountsAsAChangeAgainAfterAnUndo) {
  // Both rounds type the same text. If the input still took 100 for the last value after the undo,
  // the second entry would be reported as "same".
  for (int round = 0; round < 2; ++round) {
    type("150");
    QTest::keyClick(field, Qt::Key_Return);
    EXPECT_EQ(temperature(), 100);
    // Leaving after Return must not report again, since `actions` may hold just one word per
    // round.
    field->clearFocus();
    undo();
    EXPECT_EQ(field->text(), "0.00");
  }
  EXPECT_EQ(actions, "changed+undo changed+undo ");
}

/// Whatever text was typed, once it is reported the field shows the value that the edit holds.
TEST_F(SliderInput, TheFieldShowsTheHeldValueOnceItsTextIsReported) {
  struct Case {
    const char* tool;
    const char* caption;
    QString typed;
    Qt::Key end;  // Qt::Key_unknown: the field is left by a click elsewhere
    // Held and shown values can differ: 12.345 is kept as typed but shown as "12.35".
    float held;
    const char* shown;
    // Called after the typing, so it reads the edit as the case has left it.
    std::function<float()> value;
  };
  const std::vector<Case> cases{
      {"Film Compression", "Impact", "150", Qt::Key_Return, 100, "100.00",
       [] { return edit().state.film_compression.impact.value; }},
      {"Film Compression", "Impact", "150", Qt::Key_Tab, 100, "100.00",
       [] { return edit().state.film_compression.impact.value; }},
      {"Film Compression", "Impact", "150", Qt::Key_unknown, 100, "100.00",
       [] { return edit().state.film_compression.impact.value; }},
      // A text may have as many digits as the bound: the 0 of "50" is refused, and 5 is clamped.
      {"Print", "Target White", "50", Qt::Key_Return, 2, "2.00",
       [] { return edit().state.print_options.print_media.iso_index; }},
      {"Print", "Target White", "-50", Qt::Key_Return, -2, "-2.00",
       [] { return edit().state.print_options.print_media.iso_index; }},
      {"Source", "Temperature Comp.", "-", Qt::Key_Return, 0, "0.00",
       [] { return edit().state.input.wb.temperature.value; }},
      {"Source", "Temperature Comp.", "12.345", Qt::Key_Return, 12.345f, "12.35",
       [] { return edit().state.input.wb.temperature.value; }},
  };
  for (const char* title : {"Film Compression", "Print", "Source"}) unlock(title);
  auto& prints = control<QComboBox>("Print", "Profile");
  pick(prints, prints.count() - 1);  // One that has a target white.

  // The cases share one session. The second and third find Impact at 100 already, so there the
  // field must drop "150" although the value stays the same.
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.caption) + " " + c.typed.toStdString());
    auto* text = control<SliderTextInput>(c.tool, c.caption).findChild<TextEdit*>();
    QTest::mouseClick(text, Qt::LeftButton);
    text->selectAll();
    QTest::keyClicks(text, c.typed);
    if (c.end == Qt::Key_unknown) {
      text->clearFocus();
    } else {
      QTest::keyClick(text, c.end);
    }
    EXPECT_FLOAT_EQ(c.value(), c.held);
    EXPECT_EQ(text->text().toStdString(), c.shown);
    // After Return the field may still be in focus, so the text is checked again once it has been
    // left.
    text->clearFocus();
    EXPECT_EQ(text->text().toStdString(), c.shown);
  }
}

TEST_F(SliderInput, LeavingTheFieldReportsItsTextAndEndsTheEditing) {
  type("-12.5");
  field->clearFocus();

  // -12.5 has an exact float form, so plain equality will do.
  EXPECT_EQ(temperature(), -12.5f);
  EXPECT_TRUE(field->isReadOnly());
}

TEST_F(SliderInput, ArrowKeysStepWithinTheRange) {
  // A step is 0.1: 99.95 would go to 100.05 and stops at 100, and one step down from there gives
  // 99.9.
  type("99.95");
  QTest::keyClick(field, Qt::Key_Up);
  EXPECT_EQ(field->text(), "100.00");
  QTest::keyClick(field, Qt::Key_Down);
  EXPECT_FLOAT_EQ(temperature(), 99.9f);
}

TEST_F(SliderInput, OnlyTheMouseGivesTheFieldTheFocus) {
  field->setFocus(Qt::TabFocusReason);

  EXPECT_FALSE(field->hasFocus());
  EXPECT_EQ(actions, "");
}

TEST_F(SliderInput, APressBeyondTheTrackGivesItsEndAndASecondPressTheDefault) {
  Slider slider;
  slider.resize(140, 24);
  // The third argument is the default, which the second press at the same spot brings back.
  slider.setRange(-2, 6, 1, 0);

  QTest::mouseClick(&slider, Qt::LeftButton, {}, {138, 12});
  EXPECT_EQ(slider.value(), 6);
  QTest::mouseClick(&slider, Qt::LeftButton, {}, {138, 12});
  EXPECT_EQ(slider.value(), 1);
}

}  // namespace
