/*
 * Loads the editor's style sheets into shared strings and gives the application its font, style,
 * palette and main sheet. `applyApplicationStyle` fills the strings through `loadStyleSheets`
 * before it uses `mainWindowQss`; the other sheets wait in their strings for the widgets that want
 * them. A sheet or font that cannot be loaded costs a debug line, and start-up goes on.
 */
#include "ui/style/style_sheets.h"

#include <QApplication>
#include <QDebug>
#include <QFile>
#include <QFontDatabase>
#include <QPainter>
#include <QStyle>
#include <QStyleOption>
#include <QWidget>

namespace {

/// Colours what the sheets leave to the style, such as Qt's own file dialog, where their light text would otherwise
/// stand on a light ground.
QPalette darkPalette() {
  // The first colour is for buttons, the second for windows. Qt derives the remaining roles from
  // them, with light text because the window colour is dark.
  QPalette palette(QColor(82, 82, 82), QColor(60, 60, 60));
  palette.setColor(QPalette::Base, QColor(44, 44, 44));
  palette.setColor(QPalette::AlternateBase, QColor(50, 50, 50));
  palette.setColor(QPalette::Highlight, QColor(0, 143, 193));
  palette.setColor(QPalette::HighlightedText, Qt::white);
  return palette;
}

}  // namespace

void loadStyleSheets() {
  // Qt needs this call when resources are linked in from a static library, whose registration the
  // linker may drop. The macro does not work inside a namespace, so keep this function at global
  // scope.
  Q_INIT_RESOURCE(controls);
  mainWindowQss = loadStyleSheet(":/main_window.qss");
  settingsDialogQss = loadStyleSheet(":/settings_dialog.qss");
  toolHeadTopQss = loadStyleSheet(":/tool_head_top.qss");
  toolHeadBottomQss = loadStyleSheet(":/tool_head_bottom.qss");
  toolHeadMiddleQss = loadStyleSheet(":/tool_head_middle.qss");
  toolHeadSingleQss = loadStyleSheet(":/tool_head_single.qss");
  toolBodyTopQss = loadStyleSheet(":/tool_body_top.qss");
  toolBodyBottomQss = loadStyleSheet(":/tool_body_bottom.qss");
  toolBodyMiddleQss = loadStyleSheet(":/tool_body_middle.qss");
  toolBodySingleQss = loadStyleSheet(":/tool_body_single.qss");
  dirEntryQss = loadStyleSheet(":/dir_entry.qss");
  dirEntrySelQss = loadStyleSheet(":/dir_entry_sel.qss");
}

QString loadStyleSheet(const QString& path) {
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly | QIODevice::Text)) {
    qDebug() << "Failed to load QSS: " << path;
    return {};
  }
  return QString::fromUtf8(file.readAll());
}

void applyApplicationStyle() {
  if (QFontDatabase::addApplicationFont(":/fonts/Roboto-Bold.ttf") == -1) qDebug() << "Failed to load font!";
  loadStyleSheets();
  QApplication::setStyle("Fusion");
  // Comes after `setStyle`, since a change of style can put the palette back to default colours.
  QApplication::setPalette(darkPalette());
  qApp->setStyleSheet(mainWindowQss);
}

void applyStyleSheet(QWidget* widget, const QString& className, const QString& sheet) {
  // Set before the sheet: a changed property does not make Qt match the rules again, but setting a
  // sheet does.
  widget->setProperty("class", className);
  widget->setStyleSheet(sheet);
}

void paintStyledBackground(QWidget* widget) {
  QStyleOption option;
  option.initFrom(widget);
  // Qt allows a painter on a widget only during its paint event, so call this from `paintEvent`.
  QPainter painter(widget);
  widget->style()->drawPrimitive(QStyle::PE_Widget, &option, &painter, widget);
}
