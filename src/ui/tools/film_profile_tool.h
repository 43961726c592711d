#pragma once

#include "ui/tools/tool.h"

/// Chooses the film, first by group and then by name, and pushes or pulls it.
class FilmProfileTool final : public Tool {
  Q_OBJECT

 public:
  explicit FilmProfileTool(ToolKind kind);

 private:
  void addContents() override;
  void stateToControls(const StateRecord& record) override;
  void controlsToState() override;
  void handleReset() override;

  void handleFilmTypeChange();
  void handleFilmProfileChange();
  void fillFilmTypes();
  void fillProfiles();
  void selectFilm(const StateCaptions& captions);
  void updateLikeButton();

  StyledComboBox* typeBox_ = nullptr;
  StyledComboBox* profileBox_ = nullptr;
  QCheckBox* likeBox_ = nullptr;
  velantor::Subscription reloads_;
  velantor::Subscription allEdits_;
  velantor::Subscription likes_;
};
