#pragma once

#include "ui/lists/icons_scroll_view.h"

/// The photograph on each film of the chosen group. A film is known by its caption.
class FilmProfilesScrollView final : public IconsScrollView {
  Q_OBJECT

 public:
  explicit FilmProfilesScrollView(QWidget* parent = nullptr);

 private:
  bool isLiked(const std::string& caption) const override;
  void itemSelected(const std::string& caption) override;
  void rebuild(const std::string& group);

  velantor::Subscription films_;
  velantor::Subscription edits_;
  velantor::Subscription likes_;
};
