#pragma once

#include <QWidget>
#include <algorithm>
#include <functional>
#include <string>
#include <type_traits>
#include <vector>

#include "base/search.h"
#include "base/subject.h"
#include "commands/controls.h"
#include "state/state_record.h"
#include "ui/tools/tool_header.h"

class QCheckBox;
class QVBoxLayout;
class SliderTextInput;
class StyledComboBox;

/// The function that leads from a state to one of its fields.
#define STATE_FIELD(path) \
  [](velantor::State & s) -> auto& { return s.path; }

/// A collapsible panel that edits one stage of the state. A subclass only lists its rows in `addContents`: each
/// `add...` call binds a control to a field of the state, in both directions and for the reset button.
class Tool : public QWidget, public EditableControl {
  Q_OBJECT

 public:
  /// Builds the body and starts to follow the edit. The owner calls it once.
  void init();
  /// The key under which the settings keep whether the panel is expanded.
  const std::string& name() const { return name_; }
  void setEditable(bool editable) override;

 public slots:
  /// Writes the controls into the edit and commits it.
  void handleValueAction(bool reallyChanged = true, bool saveForUndo = true);

 protected:
  using State = velantor::State;
  template <class T>
  using Field = std::function<T&(State&)>;

  struct Bounds {
    float min;
    float max;
  };
  /// Row i of a combo box shows `names[i]` and stands for `values[i]`.
  template <class T>
  struct Choices {
    std::vector<std::string> names;
    std::vector<T> values;

    void add(std::string name, T value) {
      names.push_back(std::move(name));
      values.push_back(std::move(value));
    }
  };
  /// What a combo box shows while its field holds a value that it does not offer. The field keeps that value.
  enum class Unlisted { previousRow, noRow };

  Tool(ToolKind kind, const QString& title, std::string name);

  virtual void addContents() = 0;
  virtual void stateToControls(const StateRecord& record);
  virtual void controlsToState();
  /// Puts the defaults into the edit, and leaves the stage on or off as it is.
  virtual void resetState();
  virtual void handleReset();

  /// The stage's switch, for the box in the header. A tool without one is always on.
  void bindSwitch(const Field<bool>& field);
  /// A slider for a range record. Its fill is drawn from `origin`.
  template <class RangeField>
  SliderTextInput* addSlider(const QString& caption, RangeField field, float origin = 0) {
    const auto& range = field(defaults_);
    const auto [min, max] = std::minmax(range.min, range.max);
    const Field<float> value = [field](State& s) -> float& { return field(s).value; };
    return addSlider(caption, value, Bounds{min, max}, origin);
  }
  SliderTextInput* addSlider(const QString& caption, const Field<float>& field, Bounds bounds, float origin = 0);
  QCheckBox* addCheckBox(const QString& caption, const Field<bool>& field);
  template <class T>
  StyledComboBox* addChoice(const QString& caption, std::type_identity_t<Field<T>> field, const Choices<T>& choices,
                            Unlisted unlisted = Unlisted::previousRow) {
    const auto rowIn = [field, values = choices.values](State& s) { return velantor::index_of(values, field(s)); };
    const auto choose = [field, values = choices.values](State& s, int row) { field(s) = values[row]; };
    return addChoice(caption, choices.names, rowIn, choose, unlisted);
  }
  /// An empty combo box that is bound to nothing, below its caption if it has one.
  StyledComboBox* addComboBox(const QString& caption = {});
  void addSpacer(int height);

  /// Makes the reset leave the control's field alone.
  void keepOnReset(QWidget* control) { rowOf(control).reset = nullptr; }
  /// Runs `effect` on the edit whenever the user has changed the control, before the commit.
  void onChange(QWidget* control, std::function<void(State&)> effect) { rowOf(control).effect = std::move(effect); }

  /// Sets every bound control. It takes a copy of the edit, which the fields are free to complete.
  void showState(State& copy);
  static StateRecord& stateRecord();
  /// Commits without flags, so that every panel follows.
  static void commitState();
  const State& defaults() const { return defaults_; }

  void paintEvent(QPaintEvent* event) override;

  ToolHeader* const header_;
  QWidget* const body_;
  QVBoxLayout* const bodyLayout_;

 private:
  /// The binding of one control. Only `show` is always there.
  struct Row {
    QWidget* control;
    std::function<void(State&)> show;
    std::function<void(State&)> store;
    std::function<void(State&)> reset;
    std::function<void(State&)> effect;
  };

  StyledComboBox* addChoice(const QString& caption, const std::vector<std::string>& names,
                            const std::function<int(State&)>& rowIn, const std::function<void(State&, int)>& choose,
                            Unlisted unlisted);
  template <class T>
  std::function<void(State&)> resetOf(const Field<T>& field);
  Row& rowOf(QWidget* control) { return *velantor::find_by(rows_, control, &Row::control); }
  void handleControl(QWidget* control, bool changed, bool saveForUndo);
  void handleHeaderClicked();
  void applyExpandedState();
  void setToolEnabled(bool on);
  void updateEnabledLook();

  const std::string name_;
  State defaults_;
  std::vector<Row> rows_;
  bool initialised_ = false;  ///< The controls have shown an edit, so they may be written back.
  bool toolOn_ = true;
  bool editable_ = false;
  velantor::Subscription edits_;
};
