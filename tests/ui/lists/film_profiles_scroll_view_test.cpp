/*
 * Checks the film list inside a running editor: how a film is chosen and liked, how the favorites
 * filter reacts, and when thumbnails are loaded and renewed. Thumbnails arrive some time after the
 * render, so the tests wait for them separately. Since a click may rebuild the list, items are
 * fetched again by index or watched through a QPointer.
 */
#include "ui/lists/film_profiles_scroll_view.h"

#include <QPointer>

#include "app/photo/document_manager.h"
#include "app/render/thumbnail_builder.h"
#include "app/settings_manager.h"
#include "support/pictures.h"
#include "support/sandbox.h"
#include "support/ui/list_session.h"
#include "ui/panels/function_panel.h"

namespace {

class FilmList : public ListSession<FilmProfilesScrollView> {
 protected:
  void SetUp() override { openPage("Films"); }

  static bool isFavorite(const QString& film) {
    return getManager<SettingsManager>()->isFavoriteProfile(film.toStdString());
  }
};

TEST_F(FilmList, AClickChoosesTheFilmAndTheListFollowsUndo) {
  const QStringList films = captions();
  EXPECT_EQ(selection(), QStringList{films[0]});
  // Two columns: the second starts at 124 + 2 = 126. The third item wraps to the next row, at 15 +
  // 180 + 2 = 197.
  EXPECT_EQ(items()[1]->geometry(), QRect(126, 15, 124, 180));
  EXPECT_EQ(items()[2]->pos(), QPoint(0, 197));
  const QImage before = preview();

  click(items()[1]);
  settle();
  EXPECT_EQ(edit().captions.film_caption, films[1].toStdString());
  EXPECT_EQ(selection(), QStringList{films[1]});
  EXPECT_NE(preview(), before);

  click(items()[1]);  // The edited film again, which is no step.
  // A single undo reaches the first film only if the repeated click added no step.
  click("undoButton");
  EXPECT_EQ(selection(), QStringList{films[0]});
}

TEST_F(FilmList, OnlyItemsInViewGetThumbnailsAndTheChosenFilmComesIntoView) {
  ThumbnailListItem* last = items().back();
  ASSERT_TRUE(waitUntil([&] { return !items()[0]->thumbnail().isNull() && !items()[1]->thumbnail().isNull(); }));
  EXPECT_EQ(items()[0]->thumbnail().size(), QSize(124, 124));
  EXPECT_NE(items()[0]->thumbnail(), items()[1]->thumbnail());
  EXPECT_TRUE(last->thumbnail().isNull());

  choose(window.get(), last->caption());
  EXPECT_TRUE(last->isSelected());
  // The region equals the whole rectangle only when the scroll area clips no part of the item.
  EXPECT_EQ(last->visibleRegion(), last->rect());
  EXPECT_TRUE(waitUntil([&] { return !last->thumbnail().isNull(); }));
}

TEST_F(FilmList, AStarChoosesAndLikesItsFilmEvenWhenItsClickRebuildsTheList) {
  const QStringList films = captions();
  click(star(items()[1]));
  EXPECT_EQ(selection(), QStringList{films[1]});
  EXPECT_TRUE(isFavorite(films[1]));
  EXPECT_TRUE(star(items()[1])->isLiked());
  // Now both films are favorites and the first is the chosen one, which the filter below starts
  // from.
  click(star(items()[0]));

  choose(window.get(), "Favorites");
  ASSERT_EQ(captions(), films.first(2));
  click(star(items()[0]));
  // The film has lost its star but is still chosen, and that keeps it in the filtered list.
  EXPECT_FALSE(star(items()[0])->isLiked());
  ASSERT_EQ(captions(), films.first(2));

  // Choosing the second film drops the first from the list, and with it every item.
  const QPointer clicked = items()[1];
  click(star(clicked));
  EXPECT_EQ(captions(), QStringList{films[1]});
  EXPECT_FALSE(isFavorite(films[1]));
  // The pointer turns null once the item is destroyed, which may happen after the click has
  // returned, so that the item outlives the handling of its own click.
  EXPECT_TRUE(waitUntil([&] { return clicked.isNull(); }));
}

TEST_F(FilmList, AnotherPhotographRenewsTheThumbnails) {
  ThumbnailListItem* first = items()[0];
  ASSERT_TRUE(waitUntil([&] { return !first->thumbnail().isNull(); }));
  // The middle of the thumbnail starts above 60 and must fall below 40 for the black picture, so
  // the old thumbnail cannot pass for the new one.
  ASSERT_GT(qGray(first->thumbnail().pixel(62, 62)), 60);

  const std::string path = velantor::test::make_folder() + "/night.png";
  flatPicture({300, 200}, Qt::black).save(QString::fromStdString(path));
  getManager<DocumentManager>()->setPendingImagePath(path);
  EXPECT_TRUE(waitUntil([&] { return !first->thumbnail().isNull() && qGray(first->thumbnail().pixel(62, 62)) < 40; }));
}

TEST_F(FilmList, ALateThumbnailReachesNeitherADeletedNorAResetItem) {
  // With the panel hidden, the list's own items should ask for nothing, and a running job then
  // belongs to the item made below.
  click("showHidePanelButton");
  ASSERT_FALSE(find<FunctionPanel>()->isVisible());
  const auto builder = getManager<ThumbnailBuilder>();
  const auto idle = [&] { return !builder->hasRunningJobs(); };
  ASSERT_TRUE(waitUntil(idle));

  // The first pass only resets the item while its job runs; the second destroys it as well.
  for (const bool deleted : {false, true}) {
    auto item = std::make_unique<ThumbnailListItem>(items()[0]->key(), ThumbnailBuilder::kindFilm, filmItemStyle());
    item->show();
    while (idle()) QCoreApplication::processEvents();
    item->hide();
    item->resetThumbnail();
    if (deleted) item.reset();
    ASSERT_TRUE(waitUntil(idle));
    // Delivers a result that the finished job may have left in the event queue. For the deleted
    // item, getting past this without a crash is the test.
    QCoreApplication::processEvents();
    EXPECT_TRUE(!item || item->thumbnail().isNull());
  }
}

}  // namespace
