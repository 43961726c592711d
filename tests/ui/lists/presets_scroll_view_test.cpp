#include "ui/lists/presets_scroll_view.h"

#include <QFileDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <optional>

#include "app/library/presets_manager.h"
#include "app/settings_manager.h"
#include "base/folders.h"
#include "list_session.h"
#include "support/sandbox.h"

namespace {

QStringList ownFiles() { return QDir(QString::fromStdString(velantor::userPresetsFolder())).entryList(QDir::Files); }

void retype(QLineEdit* field, const QString& text) {
  QTest::keyClick(field, Qt::Key_A, Qt::ControlModifier);
  QTest::keyClicks(field, text);
}

QLineEdit* nameField(QWidget& dialog) { return dialog.findChildren<QLineEdit*>().at(0); }
QLineEdit* authorField(QWidget& dialog) { return dialog.findChildren<QLineEdit*>().at(1); }

class PresetList : public ListSession<PresetsScrollView> {
 protected:
  void SetUp() override { openPage("Presets"); }

  /// The captions behind those of the two fixed presets.
  QStringList presets() const { return captions().mid(2); }

  static void setExposure(float exposure) {
    edit().state.print_options.exposure = exposure;
    getManager<RenderQueueManager>()->commit();
  }

  void addPreset(const QString& name, const QString& author = "Ada") {
    click("addButton");
    answerDialog([&](QWidget& dialog) {
      retype(nameField(dialog), name);
      retype(authorField(dialog), author);
      QTest::keyClick(dialog.windowHandle(), Qt::Key_Return);
    });
  }

  void rewritePreset(const QString& name, const std::function<void()>& beforeAccepting = [] {}) {
    click("addButton");
    answerDialog([&](QWidget& dialog) {
      click("Rewrite preset:", &dialog);
      EXPECT_FALSE(button("Add Preset", &dialog)->isEnabled());
      choose(&dialog, name);
      EXPECT_EQ(nameField(dialog)->text(), name);
      beforeAccepting();
      click("Add Preset", &dialog);
    });
  }

  /// Clicks a button that opens a file dialog at once, and types the path into it.
  void chooseFile(const QString& buttonClass, const QString& path) {
    QTimer::singleShot(0, [&] {
      auto* field = QApplication::activeModalWidget()->findChild<QLineEdit*>("fileNameEdit");
      retype(field, path);
      QTest::keyClick(field, Qt::Key_Return);
    });
    click(buttonClass);
  }

  static QString dismissMessage() {
    QString text;
    answerDialog([&](QWidget& dialog) {
      text = dynamic_cast<QMessageBox&>(dialog).text();
      QTest::keyClick(dialog.windowHandle(), Qt::Key_Return);
    });
    return text;
  }
};

TEST_F(PresetList, AnAddedPresetIsListedAndAClickAppliesItOnce) {
  setExposure(1);
  addPreset("Harbour");
  EXPECT_EQ(presets(), QStringList{"Harbour"});
  EXPECT_EQ(selection(), QStringList{"Harbour"});
  EXPECT_EQ(ownFiles().size(), 1);

  clickOn(items()[0]);
  EXPECT_EQ(uiState().selectedPreset, velantor::preset_original);
  EXPECT_EQ(edit().state.print_options.exposure, 0);
  clickOn(item("Harbour"));
  EXPECT_EQ(edit().state.print_options.exposure, 1);
  EXPECT_TRUE(waitFor([&] { return !item("Harbour")->thumbnail().isNull(); }));

  setExposure(2);
  clickOn(star(item("Harbour")));
  EXPECT_EQ(edit().state.print_options.exposure, 2);
  EXPECT_TRUE(getManager<SettingsManager>()->isFavoritePreset(item("Harbour")->key()));
  EXPECT_TRUE(star(item("Harbour"))->isLiked());
}

TEST_F(PresetList, TheDialogOffersTheFilmAndTheLastAuthorAndCancelSavesNothing) {
  addPreset("Harbour", "Grace");
  click("addButton");
  answerDialog([&](QWidget& dialog) {
    EXPECT_EQ(nameField(dialog)->text().toStdString(), edit().captions.film_caption);
    EXPECT_EQ(authorField(dialog)->text(), "Grace");
    click("Cancel", &dialog);
  });
  EXPECT_EQ(ownFiles().size(), 1);

  // A preset that was chosen for rewriting stays once the box is cleared again.
  click("addButton");
  answerDialog([&](QWidget& dialog) {
    click("Rewrite preset:", &dialog);
    choose(&dialog, "Harbour");
    click("Rewrite preset:", &dialog);
    click("Add Preset", &dialog);
  });
  EXPECT_EQ(ownFiles().size(), 2);
}

TEST_F(PresetList, RewritingReplacesThePresetOnlyOnceTheNewOneIsSaved) {
  addPreset("Harbour");
  const QStringList original = ownFiles();
  setExposure(1);

  std::optional<velantor::test::FullDisk> fullDisk;
  settle();
  rewritePreset("Harbour", [&] { fullDisk.emplace(); });
  fullDisk.reset();
  EXPECT_TRUE(dismissMessage().startsWith("Error: Unable to save the preset file."));
  EXPECT_EQ(ownFiles(), original);

  rewritePreset("Harbour");
  ASSERT_EQ(presets(), QStringList{"Harbour"});
  EXPECT_EQ(ownFiles().size(), 1);
  EXPECT_EQ(selection(), QStringList{"Harbour"});
  EXPECT_EQ(getManager<PresetsManager>()->selectedPreset().record.state.print_options.exposure, 1);

  rewritePreset("Harbour", [&] { QFile::remove(QString::fromStdString(item("Harbour")->key())); });
  EXPECT_EQ(dismissMessage(), "Could not delete preset - file not found.");
}

TEST_F(PresetList, AnExportedPresetComesBackByImportAndGoesByDelete) {
  setExposure(-1);
  addPreset("Harbour");
  const QString file = QString::fromStdString(velantor::test::make_folder()) + "/shared.vlpreset";
  chooseFile("exportButton", file);
  setExposure(0);
  chooseFile("importButton", file);
  EXPECT_EQ(uiState().presetsCategory, PresetsManager::categoryImported);
  ASSERT_EQ(selection(), QStringList{"Harbour"});
  EXPECT_EQ(getManager<PresetsManager>()->selectedPreset().record.state.print_options.exposure, -1);

  const QString imported = QString::fromStdString(item("Harbour")->key());
  for (const QString answer : {"No", "Yes"}) {
    click("deleteButton");
    answerDialog([&](QWidget& dialog) { click(answer, &dialog); });
    EXPECT_EQ(QFile::exists(imported), answer == "No");
    EXPECT_EQ(captions().contains("Harbour"), answer == "No");
  }
  EXPECT_EQ(ownFiles().size(), 1);
}

TEST_F(PresetList, CaptionsArePlainTextWithLongWordsBroken) {
  addPreset("<b>x</b> ABCDEFGHIJKLMNOPQRSTUVWXYZ", "<img src=/etc/logo.png>");
  QStringList shown;
  for (const QLabel* label : items().back()->findChildren<QLabel*>()) {
    if (label->text().isEmpty()) continue;
    EXPECT_EQ(label->textFormat(), Qt::PlainText);
    shown << label->text();
  }
  EXPECT_EQ(shown, (QStringList{"<b>x</b> ABCDEFGHI JKLMNOPQR STUVWXYZ", "by <img src=/etc/logo.png>"}));
}

}  // namespace
