#pragma once

#include <QWidget>
#include <string>

#include "base/subject.h"
#include "ui/panels/keyed_pages.h"

/// The centre of the window: the preview, or the settings until the next edit.
class ClientPanel final : public QWidget {
  Q_OBJECT

 public:
  explicit ClientPanel(QWidget* parent = nullptr);

 private:
  void addPage(const std::string& key, QWidget* page);
  /// Also notes it in the UI state, without publishing that.
  void returnToPreview();

  KeyedPages pages_;
  velantor::Subscription uiStates_;
  velantor::Subscription edits_;
};
