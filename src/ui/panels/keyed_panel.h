#pragma once

#include <QWidget>
#include <string>

#include "base/subject.h"
#include "ui/panels/keyed_pages.h"

struct UIState;

/// A panel that is filled by the page which one field of the UI state names, and hidden while that field is empty.
class KeyedPanel : public QWidget {
  Q_OBJECT

 protected:
  KeyedPanel(std::string UIState::*key, QWidget* parent);

  /// The page is a child of the panel.
  void addPage(const std::string& key, QWidget* page) { pages_.add(key, page); }

  void paintEvent(QPaintEvent*) override;
  void resizeEvent(QResizeEvent*) override { pages_.setFixedSize(size()); }

 private:
  KeyedPages pages_;
  velantor::Subscription uiStates_;
};
