#pragma once

class QObject;
class QPropertyAnimation;
class QWidget;

void addDropShadow(QWidget* widget);

/// Moves the widget to `x`, halfway down its parent.
void centerVertically(QWidget* widget, int x);

/// Gives the widget a new opacity effect, owned by `owner`, and returns an animation of it that has no parent and has
/// not been started.
QPropertyAnimation* opacityAnimation(QWidget* widget, int milliseconds, QObject* owner, float from, float to);

/// Runs an `opacityAnimation` at once.
void fade(QWidget* widget, int milliseconds, QObject* owner, float from, float to);
