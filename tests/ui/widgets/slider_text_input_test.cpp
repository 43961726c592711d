#include "ui/widgets/slider_text_input.h"

#include <QTest>
#include <string>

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
    QObject::connect(input, &SliderTextInput::valueAction, [this](bool changed, bool saveForUndo) {
      actions += std::string(changed ? "changed" : "same") + (saveForUndo ? "+undo " : " ");
    });
  }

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
  for (int round = 0; round < 2; ++round) {
    type("150");
    QTest::keyClick(field, Qt::Key_Return);
    EXPECT_EQ(temperature(), 100);
    field->clearFocus();
    undo();
    EXPECT_EQ(field->text(), "0.00");
  }
  EXPECT_EQ(actions, "changed+undo changed+undo ");
}

TEST_F(SliderInput, LeavingTheFieldReportsItsTextAndEndsTheEditing) {
  type("-12.5");
  field->clearFocus();

  EXPECT_EQ(temperature(), -12.5f);
  EXPECT_TRUE(field->isReadOnly());
}

TEST_F(SliderInput, ArrowKeysStepWithinTheRange) {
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
  slider.setRange(-2, 6, 1, 0);

  QTest::mouseClick(&slider, Qt::LeftButton, {}, {138, 12});
  EXPECT_EQ(slider.value(), 6);
  QTest::mouseClick(&slider, Qt::LeftButton, {}, {138, 12});
  EXPECT_EQ(slider.value(), 1);
}

}  // namespace
