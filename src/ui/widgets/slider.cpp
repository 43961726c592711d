/*
 * Maps between a value and an x coordinate along the track, and draws the track around a child
 * widget that serves as the handle. Presses and moves turn the mouse position into a value, and
 * every change passes through setValue, which limits it, moves the handle and asks for a repaint.
 * The signals come from the mouse handlers, so setting a value from code stays silent.
 */
#include "ui/widgets/slider.h"

#include <QIcon>
#include <QMouseEvent>
#include <QPainter>
#include <algorithm>
#include <cmath>
#include <utility>

namespace {

constexpr int track_margin = 10;
constexpr int track_height = 2;
constexpr int origin_dot_size = 4;
constexpr QSize default_tick_size(2, 8);
constexpr int handle_size = 22;
constexpr int double_press_ms = 300;

}  // namespace

// Handles no mouse events itself, so a press on it goes on to the slider. Disabling the slider
// disables this child as well, which selects the other picture.
class Slider::Marker : public QWidget {
 public:
  explicit Marker(QWidget* parent) : QWidget(parent), picture_(":/controls/SlowCursorDefault.png") {
    picture_.addFile(":/controls/SlowCursorDefaultDisabled.png", {}, QIcon::Disabled);
    setFixedSize(handle_size, handle_size);
  }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter painter(this);
    picture_.paint(&painter, rect(), Qt::AlignCenter, isEnabled() ? QIcon::Normal : QIcon::Disabled);
  }

 private:
  QIcon picture_;
};

Slider::Slider(QWidget* parent) : QWidget(parent), handle_(new Marker(this)) {}

// The minimum must lie below the maximum, because valueToPosition divides by their difference.
// setValue comes last, since it needs the new bounds.
void Slider::setRange(float minimum, float maximum, float defaultValue, float origin) {
  minimum_ = minimum;
  maximum_ = maximum;
  default_ = defaultValue;
  origin_ = std::clamp(origin, minimum, maximum);
  setValue(defaultValue);
}

void Slider::setValue(float value) {
  // std::clamp would let a NaN through, as its comparisons with the bounds are false.
  value_ = std::isnan(value) ? default_ : std::clamp(value, minimum_, maximum_);
  handle_->move(static_cast<int>(valueToPosition(value_)) - handle_size / 2, height() / 2 - handle_size / 2);
  update();
}

float Slider::valueToPosition(float value) const {
  // With width 140 and the range -100 to 100, the value 0 lies at 10 + 100 * 120 / 200 = 70.
  return track_margin + (value - minimum_) * (width() - 2 * track_margin) / (maximum_ - minimum_);
}

float Slider::positionToValue(float position) const {
  // A position in the margin gives a value out of range, which setValue then clamps: in the same
  // example, x = 0 gives about -116.7 and becomes -100.
  return minimum_ + (maximum_ - minimum_) * (position - track_margin) / (width() - 2 * track_margin);
}

void Slider::dragTo(const QMouseEvent& event) {
  setValue(positionToValue(static_cast<float>(event.position().x())));
  emit sliderMoved();
}

void Slider::mousePressEvent(QMouseEvent* event) {
  // Qt's default double-click handler calls mousePressEvent, so the second press arrives here too.
  // The timer is invalid before the first press, which therefore starts a drag.
  const bool doublePress = sinceLastPress_.isValid() && sinceLastPress_.elapsed() < double_press_ms;
  sinceLastPress_.start();
  // A double press starts no drag, so its release emits no sliderReleased after valueChanged.
  dragging_ = !doublePress;
  if (dragging_) {
    dragTo(*event);
  } else {
    setValue(default_);
    emit valueChanged();
  }
}

void Slider::mouseMoveEvent(QMouseEvent* event) {
  if (dragging_) dragTo(*event);
}

void Slider::mouseReleaseEvent(QMouseEvent*) {
  if (std::exchange(dragging_, false)) emit sliderReleased();
}

// The handle's place depends on the size, so the unchanged value is applied again.
void Slider::resizeEvent(QResizeEvent*) { setValue(value_); }

void Slider::paintEvent(QPaintEvent*) {
  const QColor groove = isEnabled() ? QColor(38, 38, 38) : QColor(43, 43, 43);
  const QColor fill = isEnabled() ? QColor(0, 143, 193) : QColor(75, 75, 75);

  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setPen(Qt::NoPen);
  // A bar with round ends that spans two values, widened by `overhang` pixels on each side.
  const auto drawBar = [&](QColor color, float from, float to, int thickness, int overhang = 0) {
    // Sorting the ends lets the fill run to either side of the origin. With equal ends the
    // overhang alone gives the width: the origin dot gets 2 + 2 = 4 pixels.
    const int left = static_cast<int>(valueToPosition(std::min(from, to))) - overhang;
    const int right = static_cast<int>(valueToPosition(std::max(from, to))) + overhang;
    const qreal radius = std::min(right - left, thickness) / 2.0;
    painter.setBrush(color);
    painter.drawRoundedRect(QRect(left, height() / 2 - thickness / 2, right - left, thickness), radius, radius);
  };

  drawBar(groove, minimum_, maximum_, track_height);
  if (default_ != origin_) {
    drawBar(groove, default_, default_, default_tick_size.height(), default_tick_size.width() / 2);
  }
  drawBar(fill, origin_, value_, track_height);
  drawBar(fill, origin_, origin_, origin_dot_size, origin_dot_size / 2);
}
