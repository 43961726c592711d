#pragma once

#include <QWidget>

#include "base/subject.h"
#include "ui/panels/keyed_pages.h"

/// The film tool above the list of films.
class FilmProfilesPanel final : public QWidget {
  Q_OBJECT

 public:
  explicit FilmProfilesPanel(QWidget* parent = nullptr);
};

/// The presets tool above the list of presets.
class PresetsPanel final : public QWidget {
  Q_OBJECT

 public:
  explicit PresetsPanel(QWidget* parent = nullptr);
};

/// The left column of the window, which shows the films or the presets, or hides itself.
class FunctionPanel final : public QWidget {
  Q_OBJECT

 public:
  explicit FunctionPanel(QWidget* parent = nullptr);

 protected:
  void paintEvent(QPaintEvent*) override;
  void resizeEvent(QResizeEvent*) override { pages_.setFixedSize(size()); }

 private:
  KeyedPages pages_;
  velantor::Subscription uiStates_;
};
