#pragma once

#include <QEvent>
#include <QObject>
#include <QPointer>
#include <set>
#include <string>
#include <vector>

class QAction;
class QWidget;

/// Which of `Qt::Key_Shift` and `Qt::Key_Control` are down. The command manager keeps it.
inline std::set<int> heldModifiers;

/// How a command shows itself and which keys run it.
struct CommandDescription {
  /// Whether the keys work while a line edit has the focus.
  enum Focus { anywhere, notInLineEdit, onlyInLineEdit };

  std::string name;
  std::string title;
  std::string tooltip;
  std::set<int> keys;
  std::set<int> modifiers;  ///< Exactly these must be held for a press. A release ignores them.
  Focus focus = notInLineEdit;
  QEvent::Type trigger = QEvent::KeyPress;
  bool setButtonText = false;  ///< A bound button shows the title.
};

struct CommandFlags {
  bool active = false;   ///< Keys and clicks run the command.
  bool enabled = false;  ///< Its widgets and actions are enabled.
};

/// Something that the user can do, with the keys and controls that do it. GUI thread only.
class Command : public QObject {
  Q_OBJECT

 public:
  explicit Command(CommandDescription description) : description_(std::move(description)) {}

  const std::string& name() const { return description_.name; }

  /// Emits `act` and does the command's work, whether it is active or not.
  void execute();
  /// Executes the command if the event is one of its keys, and tells whether it was.
  bool handleKey(int key, int eventType);

  CommandFlags flags() const { return flags_; }
  void setFlags(CommandFlags flags);

  /// Gives the widget the tooltip and has it follow the enabled flag. A push button, a check box or a
  /// `LikeableControl` also runs the command. A bound widget or action may be destroyed at any time.
  void addWidget(QWidget* widget);
  /// The widget stops following the enabled flag.
  void removeWidget(QWidget* widget);
  void addAction(QAction* action);

 signals:
  void act();

 private:
  virtual void run() {}
  void connectClick(QWidget* widget);

  CommandDescription description_;
  CommandFlags flags_;
  std::vector<QPointer<QWidget>> widgets_;
  std::vector<QPointer<QAction>> actions_;
};
