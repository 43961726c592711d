#pragma once

#include "ui/panels/keyed_panel.h"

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
class FunctionPanel final : public KeyedPanel {
  Q_OBJECT

 public:
  explicit FunctionPanel(QWidget* parent = nullptr);
};
