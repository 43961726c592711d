/*
 * Places widgets and gives them shadows or fades through the single graphics effect that a widget
 * can hold.
 */
#include "ui/style/effects.h"

#include <QGraphicsEffect>
#include <QPropertyAnimation>
#include <QWidget>

void addDropShadow(QWidget* widget) {
  auto* shadow = new QGraphicsDropShadowEffect;
  shadow->setColor(QColor(20, 20, 20, 100));
  shadow->setBlurRadius(10);
  shadow->setOffset(0, 2);
  widget->setGraphicsEffect(shadow);
}

void centerVertically(QWidget* widget, int x) {
  // Each half is an integer division of its own: a parent 51 high and a widget 30 high give 25 -
  // 15 = 10.
  widget->move(x, widget->parentWidget()->height() / 2 - widget->height() / 2);
}

QPropertyAnimation* opacityAnimation(QWidget* widget, int milliseconds, QObject* owner, float from, float to) {
  auto* effect = new QGraphicsOpacityEffect(owner);
  effect->setOpacity(1);
  // Qt deletes the widget's previous effect here, so a fade also removes a drop shadow.
  widget->setGraphicsEffect(effect);

  auto* animation = new QPropertyAnimation(effect, "opacity");
  animation->setDuration(milliseconds);
  animation->setStartValue(from);
  animation->setEndValue(to);
  // This curve overshoots the end value before it settles. The effect limits opacity to 0 to 1, so
  // a fade to 1 looks complete before its time is up.
  animation->setEasingCurve(QEasingCurve::OutBack);
  return animation;
}

void fade(QWidget* widget, int milliseconds, QObject* owner, float from, float to) {
  QPropertyAnimation* animation = opacityAnimation(widget, milliseconds, owner, from, to);
  // A fade that is replaced by the next one, or whose widget goes, ends with its effect.
  animation->setParent(widget->graphicsEffect());
  QObject::connect(animation, &QAbstractAnimation::finished, widget, qOverload<>(&QWidget::update));
  animation->start(QAbstractAnimation::DeleteWhenStopped);
}
