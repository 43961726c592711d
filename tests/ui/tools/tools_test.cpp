/*
 * Checks the rules that reach beyond a single control of a tool: how choosers recognise values,
 * what is kept for undo, and what a reset, a library reload or a preset leaves alone. The tests
 * work from both ends. They operate widgets and read the state through edit() or fields(), or they
 * write into edit(), call commit() and look at what the widgets show. Several hold a reference
 * into the live record, so later reads through it see the current values.
 */
#include <QCheckBox>
#include <QPushButton>
#include <QTest>

#include "app/library/film_profile_manager.h"
#include "app/library/presets_manager.h"
#include "app/render/render_queue_manager.h"
#include "app/settings_manager.h"
#include "state/preset_file.h"
#include "support/sandbox.h"
#include "support/ui/tool_session.h"
#include "ui/tools/tool_header.h"
#include "ui/widgets/slider_text_input.h"
#include "ui/widgets/text_edit.h"

namespace {

using Tools = ToolSession;

TEST_F(Tools, EveryProfileMatchesItselfAfterItWasChosenSavedAndRestored) {
  const std::string path = velantor::test::make_folder() + "/edit.vlpreset";
  for (const char* title : {"Film Grain", "Halation", "Bloom", "Film Damage"}) {
    auto& profiles = control<QComboBox>(title, "");
    ASSERT_GT(profiles.count(), 5) << title;
    toggle(*header(title).onOffCheckBox);

    for (int row = 1; row < profiles.count(); ++row) {
      SCOPED_TRACE(profiles.itemText(row).toStdString());
      pick(profiles, row);
      EXPECT_TRUE(header(title).onOffCheckBox->isChecked());
      PresetEntry restored;
      // Writing and reading in one condition: a failure of either ends the test. Each row
      // overwrites the same file.
      ASSERT_TRUE(writePresetFile(PresetEntry(edit()), path) && readPresetFile(restored, path));

      // Leaves the profile before its values return. The row that is selected afterwards can then
      // only come from comparing the restored values, not from a selection that was still there.
      pick(profiles, "Custom");
      EXPECT_FALSE(controls(title).back()->isHidden());
      edit() = restored.record;
      commit();

      EXPECT_EQ(profiles.currentIndex(), row);
      EXPECT_TRUE(controls(title).back()->isHidden());
    }
  }
}

TEST_F(Tools, ADragRendersEachStepAndOnlyItsEndIsKeptForUndo) {
  std::string steps;
  // Writes one word per permission of each published record, so the order and the number of steps
  // can be compared as a single string.
  const auto watching = getManager<RenderQueueManager>()->getStateObservable().subscribe([&](const StateRecord& edit) {
    steps += std::string(edit.no_render ? "" : "render") + (edit.no_undo ? "" : "keep") + " ";
  });

  drag(control<SliderTextInput>("Source", "Tint Comp."));

  // Four steps are rendered but not kept, and the last one is kept without another rendering. One
  // undo therefore takes back the whole drag.
  EXPECT_EQ(steps, "render render render render keep ");
}

TEST_F(Tools, GangedFiltersMoveTogetherAndTheSwitchCoversToning) {
  unlock("Color Head");
  toggle(control<QCheckBox>("Color Head", "Gang"));
  drag(control<SliderTextInput>("Color Head", "Magenta - Green"));

  const auto& print = edit().state.print_options;
  // Only the magenta slider was dragged. All three filters stand at a third of -50 to 50, which is
  // -50 + 100 / 3 = -16.7.
  for (const auto& filter : {print.color_head.yellow, print.color_head.magenta, print.color_head.cyan}) {
    EXPECT_NEAR(filter.value, -50.0 / 3, 1e-3);
  }
  // No toning control was touched, so this comes from the tool's switch alone.
  EXPECT_TRUE(print.toning.enabled);
}

TEST_F(Tools, OnlyAStoredPrintHasATargetWhiteWhichTheResetKeeps) {
  auto& prints = control<QComboBox>("Print", "Profile");
  auto& targetWhite = control<SliderTextInput>("Print", "Target White");
  const auto& medium = edit().state.print_options.print_media;
  EXPECT_FALSE(targetWhite.findChild<TextEdit*>()->isEnabled());

  // The last row is a print with a stored profile, unlike the one that is selected at the start.
  pick(prints, prints.count() - 1);
  drag(targetWhite);
  EXPECT_TRUE(medium.profile.is_exist);
  toggle(*header("Print").resetButton);

  EXPECT_EQ(edit().captions.print_caption, "Kodak Endura Glossy Paper");
  EXPECT_FALSE(medium.profile.is_exist);
  // The reset goes back to a print without a stored profile and locks the field again, yet the
  // dragged value of -2/3 stays in the record.
  EXPECT_NEAR(medium.iso_index, -2.0 / 3, 1e-3);
  EXPECT_FALSE(targetWhite.findChild<TextEdit*>()->isEnabled());
}

TEST_F(Tools, ValuesThatNoRowOffersOutlastOtherEdits) {
  edit().captions.print_caption = "From Another Library";
  edit().state.grain_options.enabled = true;
  // A value for which the list has no row. It goes straight into the record because no widget
  // could produce it.
  edit().state.grain_options.type = 7;
  commit();
  EXPECT_EQ(control<QComboBox>("Print", "Profile").currentIndex(), -1);
  EXPECT_EQ(control<QComboBox>("Film Grain", "Mode").currentIndex(), -1);
  EXPECT_FALSE(control<SliderTextInput>("Print", "Target White").findChild<TextEdit*>()->isEnabled());
  const nlohmann::json before = fields();

  drag(control<SliderTextInput>("Print", "Exposure"));
  drag(control<SliderTextInput>("Film Grain", "Amount"));

  // Both lists show no row at this point. If an edit wrote back what they show, the caption or the
  // type would turn up here as a change too.
  EXPECT_EQ(changedSince(before), Paths({"/print_options/exposure", "/grain_options/amount/value"}));
  EXPECT_EQ(edit().captions.print_caption, "From Another Library");
}

TEST_F(Tools, AShortDamageListShowsItsOwnValuesAndIsCompletedByTheNextEdit) {
  auto& damage = edit().state.film_damage;
  damage.damage_types.resize(1);
  damage.damage_types[0].amount.value = 10;
  damage.enabled = true;
  commit();
  // Three sliders bear this caption, and the one found is that of the first kind, the only entry
  // left in the list.
  EXPECT_EQ(control<SliderTextInput>("Film Damage", "Amount").value(), 10);

  toggle(*button("Refresh"));

  // The next lines index up to 2, so the count is asserted first. The completed list must keep the
  // 10 of the entry that was there.
  ASSERT_EQ(damage.damageTypeCount(), 3);
  EXPECT_EQ(damage.damage_types[0].amount.value, 10);
  EXPECT_EQ(damage.damage_types[2].id, "scratches");
  EXPECT_TRUE(damage.freeze);
}

TEST_F(Tools, AGroupWithoutTheFilmKeepsItUntilAnotherIsPicked) {
  const auto library = getManager<FilmProfileManager>();
  auto& films = control<QComboBox>("Film Profile", "Profile");
  const std::string first = library->firstProfileCaption();

  pick(control<QComboBox>("Film Profile", "Film Type"), "Black & White");
  EXPECT_EQ(edit().captions.film_caption, first);
  // The film in use is not in this group, so no row is selected while the record still names it.
  EXPECT_EQ(films.currentIndex(), -1);

  pick(films, 1);
  // The rows follow the order of the group's profiles, so row 1 is the profile at index 1.
  EXPECT_EQ(edit().state.film.profile.id, library->getGroupProfiles("Black & White").at(1).first);

  toggle(*header("Film Profile").resetButton);
  EXPECT_EQ(edit().state.film.profile.id, library->getIdByCaption(first));
  EXPECT_EQ(edit().captions.film_group, "All Films");
}

TEST_F(Tools, AReloadOfTheLibraryKeepsTheFilmAndIsNoStepToUndo) {
  const auto library = getManager<FilmProfileManager>();
  auto& films = control<QComboBox>("Film Profile", "Profile");
  // Picks a row other than the current one, so that the pick is a real change.
  const int row = films.currentIndex() == 2 ? 3 : 2;
  const std::string chosen = films.itemText(row).toStdString();
  pick(films, row);
  edit().state.film.iso_index = 1;
  commit();

  library->load();  // As when the updater has finished.
  EXPECT_EQ(edit().captions.film_caption, chosen);
  EXPECT_EQ(edit().state.film.profile.id, library->getIdByCaption(chosen));
  EXPECT_EQ(films.currentText().toStdString(), chosen);

  // The one undo must reach the index set above. Had the reload been recorded, it would be taken
  // back instead and the index would still be 1.
  undo();
  EXPECT_EQ(edit().state.film.iso_index, 0);
  EXPECT_EQ(edit().captions.film_caption, chosen);
}

TEST_F(Tools, EveryBundledPresetIsOfferedAndNamesAFilmAndAPrintOfTheLibrary) {
  const QList<QWidget*> boxes = controls("Presets");
  auto& presets = dynamic_cast<QComboBox&>(*boxes[2]);
  click("Presets");
  pick(dynamic_cast<QComboBox&>(*boxes[0]), "Velantor Team");
  pick(dynamic_cast<QComboBox&>(*boxes[1]), "Older first");
  EXPECT_EQ(uiState().presetsSorting, "older_first");

  int bundled = 0;
  for (int row = 1; row < presets.count(); ++row) {
    pick(presets, row);
    const PresetEntry preset = getManager<PresetsManager>()->selectedPreset();
    if (preset.kind != PresetsManager::kindBranded) continue;
    ++bundled;
    SCOPED_TRACE(preset.caption);
    EXPECT_EQ(presets.currentText().toStdString(), preset.caption);
    // A caption that the library lacks selects no row and leaves the list's text empty, so this
    // comparison also proves that the film exists.
    EXPECT_EQ(control<QComboBox>("Film Profile", "Profile").currentText().toStdString(),
              preset.record.captions.film_caption);
    EXPECT_EQ(control<QComboBox>("Print", "Profile").currentText().toStdString(), preset.record.captions.print_caption);
  }
  // Guards against a loop that skipped everything, since presets of other kinds are passed over
  // above.
  EXPECT_GE(bundled, 8);

  const nlohmann::json before = fields();
  pick(presets, "Select a preset");
  EXPECT_EQ(uiState().selectedPreset, "");
  // Giving up the selection leaves the edit as the last preset made it.
  EXPECT_EQ(changedSince(before), Paths());
}

TEST_F(Tools, AHeaderCollapsesItsToolAndOverscanSharesTheSettingOfExpand) {
  QTest::mouseClick(&header("Overscan"), Qt::LeftButton, {}, {100, 20});

  EXPECT_FALSE(controls("Overscan").front()->isVisible());
  // Only Overscan was clicked, yet the setting that changes is the one stored under the other
  // tool's name.
  EXPECT_FALSE(getManager<SettingsManager>()->isToolActive("Expand Tool"));
}

}  // namespace
