/*
 * Collects a name and an author for a preset and writes them into the caller's entry when the
 * dialog is accepted; Cancel leaves the entry unchanged. The combo box holds a placeholder at
 * index 0 and the user's own presets after it, with their paths as item data. Its index decides
 * what fillFields() suggests, and together with the check box it decides in enableControls()
 * whether the add button works. After acceptance the caller reads rewrittenPreset() while the
 * dialog still exists.
 */
#include "ui/lists/preset_info_dialog.h"

#include <QCheckBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "app/library/film_profile_manager.h"
#include "app/library/presets_manager.h"
#include "app/manager_registry.h"
#include "app/settings_manager.h"
#include "app/ui_manager.h"
#include "ui/widgets/styled_combo_box.h"

namespace {

constexpr QSize dialog_size(392, 380);
constexpr QSize field_size(290, 30);
constexpr QMargins text_margins(4, 0, 4, 0);  ///< Lines the fields up with the text of the list.
constexpr int max_text_length = 40;
constexpr int buttons_y = 300;
constexpr int cancel_x = 75;
constexpr int add_x = 205;

// Rows are 80 apart: row 2 has its label at (50, 210) and its field at (50, 234).
constexpr QPoint labelPosition(int row) { return {50, 50 + 80 * row}; }
constexpr QPoint fieldPosition(int row) { return labelPosition(row) + QPoint(0, 24); }

}  // namespace

PresetInfoDialog::PresetInfoDialog(PresetEntry& entry)
    : entry_(entry),
      name_(addField("Name:", 0)),
      author_(addField("Author:", 1)),
      rewrite_(new QCheckBox("Rewrite preset:", this)),
      presets_(new StyledComboBox) {
  setWindowTitle("New Preset");
  setProperty("class", "dialog");
  setFixedSize(dialog_size);

  rewrite_->move(labelPosition(2));
  presets_->setParent(this);
  presets_->setFixedWidth(field_size.width());
  presets_->move(fieldPosition(2) + QPoint(0, 2));  // The check box is taller than a label.
  connect(addButton("Cancel", cancel_x), &QPushButton::clicked, this, &QDialog::reject);
  add_ = addButton("Add Preset", add_x);
  connect(add_, &QPushButton::clicked, this, &QDialog::accept);

  // Filling an empty combo box moves its index from -1 to 0. The signals are connected further
  // down, so this does not run the slots, and the first fill is made by hand.
  listOwnPresets();
  fillFields();
  name_->selectAll();
  enableControls();
  connect(rewrite_, &QCheckBox::toggled, this, &PresetInfoDialog::enableControls);
  connect(presets_, &QComboBox::currentIndexChanged, this, [this] {
    fillFields();
    enableControls();
  });
}

QLineEdit* PresetInfoDialog::addField(const QString& label, int row) {
  (new QLabel(label, this))->move(labelPosition(row));
  auto* field = new QLineEdit(this);
  // Also cuts text set by the program: a caption of 50 characters arrives as 40.
  field->setMaxLength(max_text_length);
  field->setAttribute(Qt::WA_MacShowFocusRect, false);
  field->setTextMargins(text_margins);
  field->setFixedSize(field_size);
  field->move(fieldPosition(row));
  return field;
}

QPushButton* PresetInfoDialog::addButton(const QString& text, int x) {
  auto* button = new QPushButton(text, this);
  button->move(x, buttons_y);
  return button;
}

void PresetInfoDialog::listOwnPresets() {
  presets_->addItem("Select a preset");
  const std::string& sort = getManager<UIManager>()->uiState().presetsSorting;
  for (const PresetEntry& preset : getManager<PresetsManager>()->buildPresetList(PresetsManager::categoryMy, sort,
                                                                                 /*quiet=*/true, /*pinFixed=*/false)) {
    presets_->addItem(QString::fromStdString(preset.caption), QString::fromStdString(preset.path));
  }
}

std::string PresetInfoDialog::chosenPath() const { return presets_->currentData().toString().toStdString(); }

// The placeholder has no data, so chosenPath() is empty for it, which reads the same as an
// unticked box.
std::string PresetInfoDialog::rewrittenPreset() const { return rewrite_->isChecked() ? chosenPath() : std::string(); }

void PresetInfoDialog::fillFields() {
  if (presets_->currentIndex() == 0) {
    const std::string film = getManager<FilmProfileManager>()->getCaptionById(entry_.record.state.film.profile.id);
    const std::string& creator = getManager<SettingsManager>()->lastPresetCreator;
    name_->setText(QString::fromStdString(film));
    author_->setText(creator.empty() ? qEnvironmentVariable("USER") : QString::fromStdString(creator));
  } else if (const PresetEntry* preset = getManager<PresetsManager>()->findPreset(chosenPath())) {
    // Reached only if the preset is still found; otherwise both fields keep their text.
    name_->setText(QString::fromStdString(preset->caption));
    author_->setText(QString::fromStdString(preset->creator));
  }
}

void PresetInfoDialog::enableControls() {
  presets_->setEnabled(rewrite_->isChecked());
  // Unticked, the button works at any index; ticked, index 0 blocks it and index 1 or higher frees
  // it.
  add_->setEnabled(!rewrite_->isChecked() || presets_->currentIndex() > 0);
}

void PresetInfoDialog::accept() {
  entry_.caption = name_->text().toStdString();
  entry_.creator = author_->text().toStdString();
  const auto settings = getManager<SettingsManager>();
  settings->lastPresetCreator = entry_.creator;
  settings->save();
  QDialog::accept();
}

void PresetInfoDialog::keyPressEvent(QKeyEvent* event) {
  // QDialog would press its default button here, and a push button in a dialog can become that by
  // itself, Cancel included.
  if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
    accept();
  } else {
    QDialog::keyPressEvent(event);
  }
}
