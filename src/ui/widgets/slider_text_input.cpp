/*
 * Keeps a slider and a text field in step, with the slider holding the value. A drag refreshes the
 * text, an edited text sets the slider, and both end in emitValueAction, which compares the value
 * with the one the owner last knew. setRange puts the slider on its default but leaves the text
 * and lastValue_ alone; setValue brings both up to date.
 */
#include "ui/widgets/slider_text_input.h"

#include <QDoubleValidator>
#include <QLabel>
#include <limits>
#include <utility>

#include "ui/style/metrics.h"
#include "ui/widgets/slider.h"
#include "ui/widgets/text_edit.h"

SliderTextInput::SliderTextInput(const QString& caption) : slider_(new Slider(this)), edit_(new TextEdit(this)) {
  setFixedSize(side_panel_width, 47);
  setAccessibleName(caption);
  (new QLabel(caption, this))->setGeometry(0, 2, 150, 20);
  slider_->setGeometry(0, 22, 140, 24);
  edit_->setGeometry(149, 22, 56, 24);  // Wide enough for "-100.00".
  edit_->setAlignment(Qt::AlignRight);

  connect(slider_, &Slider::sliderMoved, this, &SliderTextInput::handleSliderMoved);
  connect(slider_, &Slider::sliderReleased, this, &SliderTextInput::handleSliderReleased);
  connect(slider_, &Slider::valueChanged, this, &SliderTextInput::handleSliderChange);
  connect(edit_, &TextEdit::textEditedByArrowKeys, this, &SliderTextInput::handleEditChange);
  connect(edit_, &TextEdit::textEditedByEnterKey, this, &SliderTextInput::handleEditChange);
}

void SliderTextInput::setRange(float minimum, float maximum, float defaultValue, float origin) {
  slider_->setRange(minimum, maximum, defaultValue, origin);

  auto* validator = new QDoubleValidator(edit_);
  validator->setNotation(QDoubleValidator::StandardNotation);
  validator->setBottom(minimum);
  validator->setTop(maximum);
  // The C locale has a decimal point, as do the texts that QString::number writes and toFloat
  // reads.
  validator->setLocale(QLocale::c());
  // Lets a text with as many digits before the point as the bound be typed, to be clamped when it is reported. With
  // Qt's default of any number of decimals it refuses every text out of a range whose bounds are below 10.
  validator->setDecimals(std::numeric_limits<float>::max_digits10);
  edit_->setValidator(validator);
}

void SliderTextInput::setValue(float value) {
  slider_->setValue(value);
  // Read back from the slider, because it may have clamped: 150 in a range up to 100 is remembered
  // as 100.
  lastValue_ = slider_->value();
  showValue();
}

float SliderTextInput::value() const { return slider_->value(); }

void SliderTextInput::setControlsEnabled(bool enabled) {
  slider_->setEnabled(enabled);
  edit_->setEnabled(enabled);
}

void SliderTextInput::handleSliderMoved() {
  showValue();
  emitValueAction(false);
}

void SliderTextInput::handleSliderReleased() {
  showValue();
  emitValueAction(true);
}

void SliderTextInput::handleEditChange() {
  // A text that is no number, such as an empty one, reads as 0 and is then clamped to the range.
  slider_->setValue(edit_->text().toFloat());
  emitValueAction(true);
}

void SliderTextInput::showValue() { edit_->setNumber(value()); }

void SliderTextInput::emitValueAction(bool saveForUndo) {
  // lastValue_ is renewed before the signal goes out, so a setValue from a listener is not
  // overwritten. A drag from 10 to 12 emits (true, false), and its release then finds 12 on both
  // sides and emits (false, true).
  emit valueAction(std::exchange(lastValue_, value()) != value(), saveForUndo);
}
