/*
 * Keeps thumbnail items in two columns and holds their highlight, stars and scroll position in
 * step with the entries that a subclass hands to setEntries(). A click comes back through
 * handleItemClicked(), which highlights the item, lets the subclass act on the key in
 * itemSelected() and then reports the index. Published UI states drop the thumbnails when the
 * input picture has changed or the profiles were reloaded. New items start unselected, so select()
 * has to follow setEntries().
 */
#include "ui/lists/icons_scroll_view.h"

#include <algorithm>
#include <utility>

#include "app/manager_registry.h"
#include "app/render/render_manager.h"
#include "app/ui_manager.h"
#include "base/search.h"
#include "commands/command_manager.h"
#include "ui/lists/thumbnail_list_item.h"
#include "ui/style/effects.h"
#include "ui/style/metrics.h"

namespace {

constexpr int item_gap = 2;
constexpr int end_margin = 15;
constexpr int scroll_margin = 50;
constexpr int fade_milliseconds = 900;
constexpr float disabled_opacity = 0.6f;

}  // namespace

IconsScrollView::IconsScrollView(std::string kind, std::string likeCommand, QWidget* parent)
    : ScrollArea(parent), kind_(std::move(kind)), likeCommand_(std::move(likeCommand)) {
  setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  setFrameStyle(QFrame::NoFrame);
  setFixedWidth(side_panel_width);
  setProperty("class", "mainWindow");
  auto* content = new QWidget;
  content->setProperty("class", "mainWindow");
  setWidget(content);
  layOutItems();

  uiStates_ = getManager<UIManager>()->uiStateObservable().subscribe([this](const UIState& state) {
    const qint64 picture = getManager<RenderManager>()->inputImage().cacheKey();
    // exchange() stands left of ||, so the new key is stored even when the profiles were reloaded
    // too; otherwise the next state would reload the thumbnails once more.
    if (std::exchange(picture_, picture) != picture || state.profilesReloaded) reloadThumbnails();
  });
}

void IconsScrollView::setEntries(const std::vector<Entry>& entries) {
  // Only the keys and their order count: a, b against b, a rebuilds the list, while the same keys
  // keep their items.
  if (!std::ranges::equal(entries, items_, {}, &Entry::key, &ThumbnailListItem::key)) {
    clearItems();
    for (const Entry& entry : entries) addItem(entry);
    layOutItems();
  }
  refreshLikes();
}

void IconsScrollView::addItem(const Entry& entry) {
  auto* item = items_.emplace_back(new ThumbnailListItem(entry.key, kind_, entry.style, widget()));
  item->setCaption(QString::fromStdString(entry.caption));
  item->setSubCaption(QString::fromStdString(entry.subCaption));
  connect(item, &ThumbnailListItem::itemClicked, this, &IconsScrollView::handleItemClicked);
  getManager<CommandManager>()->addControl(likeCommand_, item);
}

void IconsScrollView::clearItems() {
  // One of them may be in the middle of the click that has changed the list.
  for (ThumbnailListItem* item : std::exchange(items_, {})) {
    item->hide();
    item->deleteLater();
  }
}

void IconsScrollView::layOutItems() {
  // Starts one gap short, so that the first row lands at 15. Items 124 wide and 180 high go to (0,
  // 15), (126, 15) and (0, 197); three of them give a height of 377 + 15 = 392, and an empty list
  // gives 13 + 15 = 28.
  int bottom = end_margin - item_gap;
  for (std::size_t i = 0; i < items_.size(); ++i) {
    ThumbnailListItem* item = items_[i];
    const bool opensRow = i % 2 == 0;
    item->move(opensRow ? QPoint(0, bottom + item_gap) : items_[i - 1]->pos() + QPoint(item->width() + item_gap, 0));
    item->show();
    bottom = item->y() + item->height();
  }
  widget()->setFixedSize(side_panel_width, bottom + end_margin);
}

void IconsScrollView::refreshLikes() {
  for (ThumbnailListItem* item : items_) item->setLiked(isLiked(item->key()));
}

void IconsScrollView::reloadThumbnails() {
  for (ThumbnailListItem* item : items_) item->resetThumbnail();
}

void IconsScrollView::select(const std::string& key) {
  bool moved = false;
  for (ThumbnailListItem* item : items_) {
    // Asks for the old state, so it has to come before setSelected().
    moved |= item->key() == key && !item->isSelected();
    item->setSelected(item->key() == key);
  }
  if (moved) scrollToSelection();
}

void IconsScrollView::scrollToSelection() {
  for (ThumbnailListItem* item : items_) {
    if (item->isSelected()) ensureWidgetVisible(item, scroll_margin, scroll_margin);
  }
}

void IconsScrollView::handleItemClicked(ThumbnailListItem* item) {
  // An item taken out by clearItems() lives on until the event loop deletes it. It is no longer in
  // items_, so a click from it is dropped.
  const int index = velantor::index_of(items_, item);
  if (index < 0) return;

  select(item->key());
  scrollToSelection();
  // The key is a reference into the item. It stays valid even if the subclass replaces the entries
  // here, because clearItems() defers the deletion.
  itemSelected(item->key());
  emit itemClicked(index);
}

void IconsScrollView::handle_setViewEnabled(bool enable) {
  if (enable == isEnabled()) return;
  setEnabled(enable);
  fade(widget(), fade_milliseconds, this, enable ? disabled_opacity : 1, enable ? 1 : disabled_opacity);
}

void IconsScrollView::showEvent(QShowEvent* event) {
  ScrollArea::showEvent(event);
  scrollToSelection();
}
