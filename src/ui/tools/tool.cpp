/*
 * Binds widgets to fields of the edited state and carries values both ways. A call that binds a
 * widget appends a row of functions: show copies state to widget, store copies widget to state,
 * reset writes the default back. A user action runs through handleControl to handleValueAction,
 * which stores the rows, flags the shared record and commits it. The subscription made in init
 * skips records flagged from_tool and refreshes the widgets from the others. Until one of those
 * has arrived, initialised_ is false and handleValueAction commits nothing.
 */
#include "ui/tools/tool.h"

#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>
#include <array>

#include "app/constants.h"
#include "app/library/default_state.h"
#include "app/manager_registry.h"
#include "app/render/render_queue_manager.h"
#include "app/settings_manager.h"
#include "commands/command_manager.h"
#include "ui/style/effects.h"
#include "ui/style/style_sheets.h"
#include "ui/widgets/slider_text_input.h"
#include "ui/widgets/styled_combo_box.h"

namespace {

constexpr int body_width = 229;
// Fits the body: 229 minus the left margin of 23 leaves 206 pixels.
constexpr int combo_box_width = 205;
constexpr int fade_ms = 250;
constexpr float disabled_opacity = 0.4f;

// The sheets stand in the order of the ToolKind enumerators, because the kind is the index: single
// is 3 and picks toolBodySingleQss. A new kind needs an entry here.
const QString& bodySheet(ToolKind kind) {
  return *std::array{&toolBodyTopQss, &toolBodyMiddleQss, &toolBodyBottomQss, &toolBodySingleQss}[int(kind)];
}

}  // namespace

Tool::Tool(ToolKind kind, const QString& title, std::string name)
    : header_(new ToolHeader(title, kind)),
      body_(new QWidget),
      bodyLayout_(new QVBoxLayout(body_)),
      name_(std::move(name)),
      defaults_(makeDefaultState()) {
  applyStyleSheet(this, "toolbody", bodySheet(kind));
  auto* layout = new QVBoxLayout(this);
  layout->setAlignment(Qt::AlignTop);
  layout->setSpacing(0);
  layout->setContentsMargins({});
  layout->addWidget(header_);
  layout->addWidget(body_);

  body_->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Minimum);
  body_->setFixedWidth(body_width);
  bodyLayout_->setAlignment(Qt::AlignTop);
  bodyLayout_->setSpacing(8);
  bodyLayout_->setContentsMargins(23, 16, 0, 16);

  header_->onOffCheckBox->hide();
  connect(header_, &ToolHeader::clicked, this, &Tool::handleHeaderClicked);
  connect(header_->resetButton, &QPushButton::clicked, this, &Tool::handleReset);
}

// The rows must exist before showState can fill them. The widgets show the defaults first, so the
// panel has sensible values before an edit arrives.
void Tool::init() {
  addContents();
  State shown = defaults_;
  showState(shown);
  applyExpandedState();

  getManager<CommandManager>()->addControl(velantor::command_state_editor, this);
  // Binding has made the whole panel follow the command, but only the body does.
  setEditable(isEnabled());
  // Must follow the read of isEnabled above, which would otherwise always give true. The header
  // stays usable while the body is locked.
  setEnabled(true);

  edits_ = getManager<RenderQueueManager>()->getStateObservable().subscribe([this](const StateRecord& record) {
    // An edit made in a panel already stands in its widgets, so writing it back is needless.
    if (record.from_tool) return;
    stateToControls(record);
    initialised_ = true;
  });
}

StateRecord& Tool::stateRecord() { return getManager<RenderQueueManager>()->stateRecord(); }

void Tool::commitState() { getManager<RenderQueueManager>()->commit(); }

// The two flags are turned round into the record. With reallyChanged false and saveForUndo true,
// no_render is true and no_undo is false, so the commit serves the undo history alone. With both
// false there is nothing to commit.
void Tool::handleValueAction(bool reallyChanged, bool saveForUndo) {
  if (!initialised_ || (!reallyChanged && !saveForUndo)) return;
  controlsToState();
  StateRecord& record = stateRecord();
  record.no_render = !reallyChanged;
  record.no_undo = !saveForUndo;
  record.from_tool = true;
  commitState();
}

void Tool::handleControl(QWidget* control, bool changed, bool saveForUndo) {
  // The effect runs before the rows are stored, so for a field that has a store function the
  // widget's value wins over what the effect wrote.
  if (const auto& effect = rowOf(control).effect; effect && changed && initialised_) effect(stateRecord().state);
  handleValueAction(changed, saveForUndo);
  // The tools skip their own commits, so the control that was used is shown what the edit took from it here: a
  // typed text gives way to the clamped value.
  if (initialised_ && saveForUndo) {
    State shown = stateRecord().state;
    rowOf(control).show(shown);
  }
}

void Tool::handleReset() {
  resetState();
  // The widgets must take the defaults before handleValueAction runs, since that stores the rows
  // and would write the old widget values over the reset.
  stateToControls(stateRecord());
  handleValueAction();
}

void Tool::stateToControls(const StateRecord& record) {
  State shown = record.state;
  showState(shown);
}

void Tool::showState(State& copy) {
  for (const Row& row : rows_) row.show(copy);
}

void Tool::controlsToState() {
  for (const Row& row : rows_) {
    // Combo box rows have no store function; their field is written at the moment of the pick.
    if (row.store) row.store(stateRecord().state);
  }
}

void Tool::resetState() {
  for (const Row& row : rows_) {
    // Rows without a reset function keep their value: the header switch, and controls passed to
    // keepOnReset.
    if (row.reset) row.reset(stateRecord().state);
  }
}

template <class T>
std::function<void(Tool::State&)> Tool::resetOf(const Field<T>& field) {
  // The default is copied now, so the function does not depend on defaults_ later.
  return [field, value = field(defaults_)](State& s) { field(s) = value; };
}

void Tool::bindSwitch(const Field<bool>& field) {
  QCheckBox* box = header_->onOffCheckBox;
  box->show();
  rows_.push_back({.control = box,
                   .show =
                       [=, this](State& s) {
                         box->setChecked(field(s));
                         setToolEnabled(field(s));
                       },
                   .store = [=, this](State& s) { setToolEnabled(field(s) = box->isChecked()); }});
  // Qt emits clicked for user actions but not for setChecked, so showing a state does not start
  // another commit.
  connect(box, &QCheckBox::clicked, this, [=, this] { handleControl(box, true, true); });
}

SliderTextInput* Tool::addSlider(const QString& caption, const Field<float>& field, Bounds bounds, float origin) {
  auto* slider = new SliderTextInput(caption);
  slider->setRange(bounds.min, bounds.max, field(defaults_), origin);
  bodyLayout_->addWidget(slider);
  rows_.push_back({.control = slider,
                   .show = [=](State& s) { slider->setValue(field(s)); },
                   .store = [=](State& s) { field(s) = slider->value(); },
                   .reset = resetOf(field)});
  // The signal's two arguments follow the bound slider as changed and saveForUndo.
  connect(slider, &SliderTextInput::valueAction, this, std::bind_front(&Tool::handleControl, this, slider));
  return slider;
}

QCheckBox* Tool::addCheckBox(const QString& caption, const Field<bool>& field) {
  auto* box = new QCheckBox(caption);
  box->setProperty("class", "panelCheckBox");
  box->setLayoutDirection(Qt::RightToLeft);
  bodyLayout_->addWidget(box);
  rows_.push_back({.control = box,
                   .show = [=](State& s) { box->setChecked(field(s)); },
                   .store = [=](State& s) { field(s) = box->isChecked(); },
                   .reset = resetOf(field)});
  connect(box, &QCheckBox::clicked, this, [=, this] { handleControl(box, true, true); });
  return box;
}

StyledComboBox* Tool::addChoice(const QString& caption, const std::vector<std::string>& names,
                                const std::function<int(State&)>& rowIn, const std::function<void(State&, int)>& choose,
                                Unlisted unlisted) {
  StyledComboBox* box = addComboBox(caption);
  for (const std::string& name : names) box->addItem(QString::fromStdString(name));
  rows_.push_back({.control = box,
                   .show =
                       [=](State& s) {
                         // A negative row means the value is not on offer. With noRow the box gets
                         // -1 and shows no entry; with previousRow it is left as it was.
                         if (const int row = rowIn(s); row >= 0 || unlisted == Unlisted::noRow)
                           box->setCurrentIndex(row);
                       },
                   .reset = [choose, row = rowIn(defaults_)](State& s) { choose(s, row); }});
  // Only a pick writes the field, so that an unlisted value outlasts the other edits.
  connect(box, &QComboBox::activated, this, [=, this](int row) {
    // The field is written first because handleControl commits the record and then shows the row
    // again from it.
    if (initialised_) choose(stateRecord().state, row);
    handleControl(box, true, true);
  });
  return box;
}

StyledComboBox* Tool::addComboBox(const QString& caption) {
  if (!caption.isEmpty()) bodyLayout_->addWidget(new QLabel(caption));
  auto* box = new StyledComboBox;
  box->setAccessibleName(caption);
  box->setFixedWidth(combo_box_width);
  bodyLayout_->addWidget(box);
  return box;
}

void Tool::addSpacer(int height) {
  auto* spacer = new QWidget;
  spacer->setFixedHeight(height);
  bodyLayout_->addWidget(spacer);
}

// The settings hold the expanded flag under name_, and the look is read back from there, so the
// two cannot drift apart.
void Tool::handleHeaderClicked() {
  const auto settings = getManager<SettingsManager>();
  settings->setToolActive(name_, !settings->isToolActive(name_));
  applyExpandedState();
}

void Tool::applyExpandedState() {
  const bool expanded = getManager<SettingsManager>()->isToolActive(name_);
  header_->setExpanded(expanded);
  body_->setVisible(expanded);
}

void Tool::setEditable(bool editable) {
  editable_ = editable;
  updateEnabledLook();
}

void Tool::setToolEnabled(bool on) {
  toolOn_ = on;
  updateEnabledLook();
}

void Tool::updateEnabledLook() {
  const bool wanted = editable_ && toolOn_;
  // Showing a state comes through here each time for a tool with a switch, so an unchanged result
  // must not start the fade again. isEnabledTo ignores whether the panel's own ancestors are
  // disabled, which keeps a locked window from looking like a change of this body.
  if (wanted == body_->isEnabledTo(this)) return;
  body_->setEnabled(wanted);
  fade(body_, fade_ms, this, wanted ? disabled_opacity : 1, wanted ? 1 : disabled_opacity);
}

// A QWidget subclass does not paint its style sheet background by itself.
void Tool::paintEvent(QPaintEvent*) { paintStyledBackground(this); }
