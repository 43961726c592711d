/*
 * Writes settings files as text, loads them and compares the fields, then saves and compares the
 * JSON. This pins down the stored keys, the handling of older versions and of broken files, and
 * what a failed save leaves behind.
 */
#include "app/settings_manager.h"

#include <QJsonDocument>
#include <QJsonObject>

#include "base/files.h"
#include "base/folders.h"
#include "support/app_test.h"
#include "support/sandbox.h"

namespace {

constexpr const char* full_file = R"({"value0": {
  "cereal_class_version": 11, "show left panel": false, "favorite profiles": ["A", "Б"], "presets path": "/p",
  "image path": "/i", "window x position": 1, "window y position": 2, "window width": 3, "window height": 4,
  "use fast preview": false, "fast preview setting": 5, "device id": "GPU", "prefer shared memory": false,
  "presets sorting": "older_first", "last preset creator": "Ann", "show tooltips": false,
  "high resolution grain": false, "active tools": [{"key": "Print Tool", "value": false}],
  "presets category": "my_presets", "bottom panel": false, "favorite presets": ["/f"], "enable log": true,
  "function panel": "F", "utility panel": "U", "window screen": 6, "show clipping": true, "preview render": "R"}})";

class SettingsManagerTest : public AppTest {
 protected:
  void load(const QString& text) {
    // replace_file returns an error, so false means that the file was written.
    ASSERT_FALSE(velantor::replace_file(velantor::settingsFilePath(), text.toStdString()));
    settings_->load();
  }
  static QJsonDocument saved() {
    return QJsonDocument::fromJson(QByteArray::fromStdString(bytesOf(velantor::settingsFilePath())));
  }

  std::shared_ptr<SettingsManager> settings_ = getManager<SettingsManager>();
};

TEST_F(SettingsManagerTest, ReadsAndWritesEveryKey) {
  load(full_file);
  const auto& s = *settings_;
  EXPECT_EQ(std::tie(s.windowX, s.windowY, s.windowWidth, s.windowHeight, s.windowScreen), std::tuple(1, 2, 3, 4, 6));
  EXPECT_TRUE(s.isFavoriteProfile("Б") && s.isFavoritePreset("/f") && s.enableLog);
  // The stored map lists only "Print Tool"; a tool that it does not name counts as active.
  EXPECT_FALSE(s.isToolActive("Print Tool"));
  EXPECT_TRUE(s.isToolActive("Function Panel Presets")) << "the stored map replaces the default one";
  settings_->save();
  // Compared as parsed JSON, so spacing and the order of keys do not matter.
  EXPECT_EQ(saved(), QJsonDocument::fromJson(full_file));
}

TEST_F(SettingsManagerTest, ReadsOnlyTheKeysOfAnOlderVersionAndSavesThemAll) {
  // Only the version number changes and all keys stay in the text. Those newer than version 3 must
  // be ignored: the utility panel keeps "Histogram" instead of "U".
  load(QString(full_file).replace(": 11", ": 3"));
  EXPECT_FALSE(settings_->highResolutionGrain);
  EXPECT_FALSE(settings_->isToolActive("Function Panel Presets"));
  EXPECT_EQ(settings_->utilityPanel, "Histogram");
  settings_->save();
  EXPECT_EQ(saved()["value0"]["cereal_class_version"], 11);
  // The version number and 26 settings.
  EXPECT_EQ(saved()["value0"].toObject().size(), 27);
}

TEST_F(SettingsManagerTest, KeepsWhatAFailedLoadHadRead) {
  for (const char* broken : {"", "[]", "{}", "{\"a\": 1}", "{\"a\": {", "{\"a\": {\"cereal_class_version\": \"x\"}}"}) {
    load(broken);
    // -1 is the value before any load, so none of these texts has changed it.
    EXPECT_EQ(settings_->windowWidth, -1) << broken;
  }
  // Reading stops at the key that is not found. The fast preview setting stands before it and is
  // kept as 5; the shared memory flag comes after it and stays true, although the file says false.
  load(QString(full_file).replace("device id", "other"));
  EXPECT_EQ(settings_->fastPreviewSetting, 5);
  EXPECT_TRUE(settings_->preferSharedMemory);
}

TEST_F(SettingsManagerTest, TheSettersSave) {
  settings_->setFavoriteProfile("kept", true);
  settings_->setFavoritePreset("dropped", true);
  settings_->setFavoritePreset("dropped", false);
  settings_->setToolActive("New Tool", false);
  // A second manager reads the file, which shows that the setters wrote it without a call to
  // save().
  SettingsManager next;
  next.load();
  EXPECT_TRUE(next.isFavoriteProfile("kept"));
  EXPECT_FALSE(next.isFavoritePreset("dropped") || next.isToolActive("New Tool"));
}

TEST_F(SettingsManagerTest, AFailedSaveIsLoggedAndLeavesTheFile) {
  load(full_file);
  // The path alone is twice the limit set below, so the new file cannot be written in full.
  settings_->imagePath = std::string(2'000'000, 'x');
  // Created after load(), which has to write its file first, and kept until the end of the test.
  const velantor::test::FullDisk disk(1'000'000);
  settings_->save();
  EXPECT_EQ(saved(), QJsonDocument::fromJson(full_file));
  EXPECT_THAT(loggedText(), testing::HasSubstr("ERROR SETTIN Saving error"));
}

}  // namespace
