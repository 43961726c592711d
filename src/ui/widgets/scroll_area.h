#pragma once

#include <QEvent>
#include <QScrollArea>

/// A scroll area that keys do not scroll, since the arrow keys step through films and presets.
class ScrollArea : public QScrollArea {
 public:
  explicit ScrollArea(QWidget* parent = nullptr) : QScrollArea(parent) {}

 protected:
  bool event(QEvent* event) override { return event->type() == QEvent::KeyPress || QScrollArea::event(event); }
};
