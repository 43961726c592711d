#pragma once

#include <string>
#include <vector>

#include "base/subject.h"
#include "ui/lists/thumbnail_styles.h"
#include "ui/widgets/scroll_area.h"

class ThumbnailListItem;

/// Two columns of thumbnails: what the film list and the preset list share.
class IconsScrollView : public ScrollArea {
  Q_OBJECT

 public:
  /// In the order shown.
  const std::vector<ThumbnailListItem*>& items() const { return items_; }

 public slots:
  /// Dims the list while it is disabled.
  void handle_setViewEnabled(bool enable);

 signals:
  void itemClicked(int index);

 protected:
  struct Entry {
    std::string key;  ///< The identity of the film or preset.
    std::string caption;
    std::string subCaption;
    ThumbnailItemStyle style;
  };

  /// `kind` is the `ThumbnailBuilder`'s word for the entries, and `likeCommand` is what their stars run.
  IconsScrollView(std::string kind, std::string likeCommand, QWidget* parent);

  /// Keeps the items, with their thumbnails, when the keys are those shown already. New items are not selected.
  void setEntries(const std::vector<Entry>& entries);
  void refreshLikes();
  /// Highlights the items of that key and no others, and scrolls to one that was not highlighted before.
  void select(const std::string& key);
  void scrollToSelection();

  virtual bool isLiked(const std::string& key) const = 0;
  /// Called when a click has highlighted an item. It may replace the entries.
  virtual void itemSelected(const std::string& key) = 0;

  void showEvent(QShowEvent* event) override;

 private:
  void addItem(const Entry& entry);
  void clearItems();
  void layOutItems();
  void reloadThumbnails();
  void handleItemClicked(ThumbnailListItem* item);

  std::string kind_;
  std::string likeCommand_;
  std::vector<ThumbnailListItem*> items_;
  qint64 picture_ = 0;  ///< The cache key of the photograph that the thumbnails show.
  velantor::Subscription uiStates_;
};
