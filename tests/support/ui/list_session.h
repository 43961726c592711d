#pragma once

#include <QComboBox>
#include <QLabel>
#include <QTest>
#include <algorithm>

#include "app/render/render_queue_manager.h"
#include "support/ui/editor_session.h"
#include "ui/lists/icon_labels.h"
#include "ui/lists/icons_scroll_view.h"
#include "ui/lists/thumbnail_list_item.h"

/// The editor, open on the page of one of the two lists.
template <class List>
class ListSession : public EditorSession {
 protected:
  void openPage(const QString& page) {
    open();
    click(page);
  }

  const std::vector<ThumbnailListItem*>& items() const { return find<List>()->items(); }

  /// Throws when the list has no such item.
  ThumbnailListItem* item(const QString& caption) const {
    return items().at(std::ranges::find(items(), caption, &ThumbnailListItem::caption) - items().begin());
  }

  QStringList captions(bool onlySelected = false) const {
    QStringList result;
    for (const ThumbnailListItem* each : items()) {
      if (!onlySelected || each->isSelected()) result << each->caption();
    }
    return result;
  }
  QStringList selection() const { return captions(true); }

  static LikeLabel* star(ThumbnailListItem* of) { return of->findChild<LikeLabel*>(); }

  /// Picks the text with the keys, in the list of the combo box under `root` that offers it.
  static void choose(QWidget* root, const QString& text) {
    for (QComboBox* box : root->findChildren<QComboBox*>()) {
      if (!box->isVisible() || box->findText(text) < 0) continue;
      box->showPopup();
      QWindow* popup = QApplication::activePopupWidget()->windowHandle();
      QTest::keyClick(popup, Qt::Key_Home);
      for (int row = 0; row < box->findText(text); ++row) QTest::keyClick(popup, Qt::Key_Down);
      QTest::keyClick(popup, Qt::Key_Return);
      return;
    }
    FAIL() << "No box offers " << text.toStdString();
  }
};
