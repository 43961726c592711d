/*
 * Checks the preset list together with its dialogs and the files behind it. A test clicks a button
 * through clickAndAnswer() and passes one Answer for each dialog it expects, in the order in which
 * they open. The outcome is then read from three places that have to agree: the captions in the
 * list, the files in the user's folder and the exposure in the edit. Exposure serves as the marker
 * that tells one saved state from another.
 */
#include "ui/lists/presets_scroll_view.h"

#include <QDir>
#include <QLineEdit>
#include <QMessageBox>
#include <deque>

#include "app/library/presets_manager.h"
#include "app/settings_manager.h"
#include "base/folders.h"
#include "support/sandbox.h"
#include "support/ui/list_session.h"

namespace {

QStringList ownFiles() { return QDir(QString::fromStdString(velantor::userPresetsFolder())).entryList(QDir::Files); }

// Selects the old text first, so that typing replaces whatever the dialog has filled in.
void retype(QLineEdit* field, const QString& text) {
  QTest::keyClick(field, Qt::Key_A, Qt::ControlModifier);
  QTest::keyClicks(field, text);
}

// The two fields are told apart by position only, so a line edit placed before them in the dialog
// would shift both.
QLineEdit* nameField(QWidget& dialog) { return dialog.findChildren<QLineEdit*>().at(0); }
QLineEdit* authorField(QWidget& dialog) { return dialog.findChildren<QLineEdit*>().at(1); }

using Answer = std::function<void(QWidget& dialog)>;

// The field carries the object name that Qt's own file dialog gives it; a dialog of the platform
// has no such child. The path is copied, because the answer runs after this function has returned.
Answer typePath(const QString& path) {
  return [path](QWidget& dialog) {
    auto* field = dialog.findChild<QLineEdit*>("fileNameEdit");
    retype(field, path);
    QTest::keyClick(field, Qt::Key_Return);
  };
}

Answer expectMessage(const std::string& start) {
  return [start](QWidget& dialog) {
    // The cast throws when the dialog that came up is not a message box.
    EXPECT_THAT(dynamic_cast<QMessageBox&>(dialog).text().toStdString(), testing::StartsWith(start));
    dialog.close();
  };
}

class PresetList : public ListSession<PresetsScrollView> {
 protected:
  void SetUp() override { openPage("Presets"); }

  /// The captions behind those of the two fixed presets.
  QStringList presets() const { return captions().mid(2); }

  static void setExposure(float exposure) {
    edit().state.print_options.exposure = exposure;
    commit();
  }

  /// Clicks the button and works the dialogs that follow, of which each may open before the click has returned.
  void clickAndAnswer(const QString& name, std::deque<Answer> answers) {
    // A click may not return before its dialogs are closed, so the answers have to come from a
    // timer that also fires in the dialogs' event loops.
    QTimer poll;
    poll.callOnTimeout([&] {
      QWidget* dialog = QApplication::activeModalWidget();
      if (!dialog || answers.empty()) return;
      // Keys need an active window, so an inactive dialog is only activated now and answered at a
      // later tick.
      if (dialog != QApplication::activeWindow()) return dialog->activateWindow();
      answers.front()(*dialog);
      // Removed only after it has run, so an empty queue means that the last dialog has been
      // worked too.
      answers.pop_front();
    });
    poll.start(1);
    click(name);
    ASSERT_TRUE(waitUntil([&] { return answers.empty(); }));
  }

  void addPreset(const QString& name, const QString& author = "Ada") {
    // May refer to the parameters, since the answer runs before clickAndAnswer() returns.
    const auto fillIn = [&](QWidget& dialog) {
      retype(nameField(dialog), name);
      retype(authorField(dialog), author);
      QTest::keyClick(nameField(dialog), Qt::Key_Return);
    };
    clickAndAnswer("addButton", {fillIn});
  }

  Answer rewrite(const QString& name) const {
    // Copies the name, because the Answer outlives this call. Nothing can be added between ticking
    // the box and choosing a preset, and the choice puts its name into the field.
    return [this, name](QWidget& dialog) {
      click("Rewrite preset:", &dialog);
      EXPECT_FALSE(button("Add Preset", &dialog)->isEnabled());
      choose(&dialog, name);
      EXPECT_EQ(nameField(dialog)->text(), name);
      click("Add Preset", &dialog);
    };
  }
};

TEST_F(PresetList, AnAddedPresetIsListedAndAClickAppliesItOnce) {
  setExposure(1);
  addPreset("Harbour");
  EXPECT_EQ(presets(), QStringList{"Harbour"});
  EXPECT_EQ(selection(), QStringList{"Harbour"});
  EXPECT_EQ(ownFiles().size(), 1);

  click(items()[0]);
  EXPECT_EQ(uiState().selectedPreset, velantor::preset_original);
  // The original look has exposure 0, so the 1 that follows the next click can only come from the
  // saved preset.
  EXPECT_EQ(edit().state.print_options.exposure, 0);
  click(item("Harbour"));
  EXPECT_EQ(edit().state.print_options.exposure, 1);
  EXPECT_TRUE(waitUntil([&] { return !item("Harbour")->thumbnail().isNull(); }));

  setExposure(2);
  click(star(item("Harbour")));
  // The star belongs to the preset already chosen. Applying it again would have put the exposure
  // back to 1.
  EXPECT_EQ(edit().state.print_options.exposure, 2);
  EXPECT_TRUE(getManager<SettingsManager>()->isFavoritePreset(item("Harbour")->key()));
  EXPECT_TRUE(star(item("Harbour"))->isLiked());
}

TEST_F(PresetList, TheDialogOffersTheFilmAndTheLastAuthorAndChangesNothingUnasked) {
  addPreset("Harbour", "Grace");
  const auto cancel = [&](QWidget& dialog) {
    // The name offered is the caption of the film in the edit, while the author is the one typed
    // for the previous preset.
    EXPECT_EQ(nameField(dialog)->text().toStdString(), edit().captions.film_caption);
    EXPECT_EQ(authorField(dialog)->text(), "Grace");
    click("Cancel", &dialog);
  };
  clickAndAnswer("addButton", {cancel});
  EXPECT_EQ(ownFiles().size(), 1);

  const auto thinkBetterOfRewriting = [&](QWidget& dialog) {
    click("Rewrite preset:", &dialog);
    choose(&dialog, "Harbour");
    // The second click unticks the box, so the dialog adds a preset although one was chosen for
    // rewriting: the files go from 1 to 2.
    click("Rewrite preset:", &dialog);
    click("Add Preset", &dialog);
  };
  clickAndAnswer("addButton", {thinkBetterOfRewriting});
  EXPECT_EQ(ownFiles().size(), 2);
}

TEST_F(PresetList, RewritingReplacesThePresetOnlyOnceTheNewOneIsSaved) {
  addPreset("Harbour");
  const QStringList original = ownFiles();
  // Makes the edit differ from the saved preset, so that the last check can tell the new contents
  // from the old.
  setExposure(1);
  settle();
  // The device's driver writes files of its own while it renders.
  ASSERT_TRUE(waitUntil([&] { return std::ranges::none_of(items(), &QImage::isNull, &ThumbnailListItem::thumbnail); }));
  {
    // The disk counts as full only within these braces. The save fails there, and the old file
    // must still be listed afterwards.
    const velantor::test::FullDisk fullDisk;
    clickAndAnswer("addButton", {rewrite("Harbour"), expectMessage("Error: Unable to save the preset file.")});
  }
  EXPECT_EQ(ownFiles(), original);

  clickAndAnswer("addButton", {rewrite("Harbour")});
  ASSERT_EQ(presets(), QStringList{"Harbour"});
  // Still one file: the new one has taken the place of the old.
  EXPECT_EQ(ownFiles().size(), 1);
  EXPECT_EQ(selection(), QStringList{"Harbour"});
  EXPECT_EQ(getManager<PresetsManager>()->selectedPreset().record.state.print_options.exposure, 1);

  // Removes the file without the list's knowledge, so that the rewrite finds nothing to delete.
  QFile::remove(QString::fromStdString(item("Harbour")->key()));
  clickAndAnswer("addButton", {rewrite("Harbour"), expectMessage("Could not delete preset - file not found.")});
}

TEST_F(PresetList, AnExportedPresetComesBackByImportAndGoesByDelete) {
  setExposure(-1);
  addPreset("Harbour");
  const QString file = QString::fromStdString(velantor::test::make_folder()) + "/shared.vlpreset";
  clickAndAnswer("exportButton", {typePath(file)});
  // Moves the edit away from -1, so that the value found after the import must come from the
  // shared file.
  setExposure(0);
  clickAndAnswer("importButton", {typePath(file)});
  EXPECT_EQ(uiState().presetsCategory, PresetsManager::categoryImported);
  ASSERT_EQ(selection(), QStringList{"Harbour"});
  EXPECT_EQ(getManager<PresetsManager>()->selectedPreset().record.state.print_options.exposure, -1);

  // The key of a preset is the path of its file. It is copied now, as the item is gone after the
  // deletion.
  const QString imported = QString::fromStdString(item("Harbour")->key());
  // "No" comes first and must leave file and item in place for "Yes" to remove.
  for (const QString answer : {"No", "Yes"}) {
    clickAndAnswer("deleteButton", {[&](QWidget& dialog) { click(answer, &dialog); }});
    EXPECT_EQ(QFile::exists(imported), answer == "No");
    EXPECT_EQ(captions().contains("Harbour"), answer == "No");
  }
  // Only the imported copy went; the preset first added still has its file.
  EXPECT_EQ(ownFiles().size(), 1);
}

TEST_F(PresetList, CaptionsArePlainTextWithLongWordsBroken) {
  addPreset("<b>x</b> ABCDEFGHIJKLMNOPQRSTUVWXYZ", "<img src=/a>");
  QStringList shown;
  for (const QLabel* label : items().back()->findChildren<QLabel*>()) {
    // Labels without text, such as those that may show only a picture, are left out of the
    // comparison.
    if (label->text().isEmpty()) continue;
    EXPECT_EQ(label->textFormat(), Qt::PlainText);
    shown << label->text();
  }
  // Markup appears as typed. The 26 letters are broken into pieces of 9, 9 and 8, while the
  // shorter words stay whole.
  EXPECT_EQ(shown, (QStringList{"<b>x</b> ABCDEFGHI JKLMNOPQR STUVWXYZ", "by <img src=/a>"}));
}

}  // namespace
