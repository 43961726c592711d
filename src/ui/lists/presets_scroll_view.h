#pragma once

#include "ui/lists/icons_scroll_view.h"

struct PresetEntry;

/// The photograph with each preset of the chosen category. A preset is known by its path.
class PresetsScrollView final : public IconsScrollView {
  Q_OBJECT

 public:
  explicit PresetsScrollView(QWidget* parent = nullptr);

 private:
  static Entry entryFor(const PresetEntry& preset);

  bool isLiked(const std::string& path) const override;
  void itemSelected(const std::string& path) override;
  void rebuild();

  velantor::Subscription uiStates_;
  velantor::Subscription likes_;
  velantor::Subscription presets_;
};
