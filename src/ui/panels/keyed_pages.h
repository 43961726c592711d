#pragma once

#include <QWidget>
#include <map>
#include <string>

/// Pages by key, of which at most one is shown.
class KeyedPages {
 public:
  /// An existing key keeps its first page.
  void add(const std::string& key, QWidget* page) { pages_.emplace(key, page); }

  /// Shows the page of that key and hides the others. False when there is no such page.
  bool show(const std::string& key) const {
    for (const auto& [pageKey, page] : pages_) {
      if (pageKey != key) page->hide();
    }
    const auto found = pages_.find(key);
    if (found != pages_.end()) found->second->show();
    return found != pages_.end();
  }

  void setFixedSize(QSize size) const {
    for (const auto& [key, page] : pages_) page->setFixedSize(size);
  }

 private:
  std::map<std::string, QWidget*> pages_;
};
