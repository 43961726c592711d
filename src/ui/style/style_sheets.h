#pragma once

#include <QString>

class QWidget;

// The texts of the style sheets, empty until `loadStyleSheets` has run.
inline QString mainWindowQss, settingsDialogQss;
inline QString toolHeadTopQss, toolHeadBottomQss, toolHeadMiddleQss, toolHeadSingleQss;
inline QString toolBodyTopQss, toolBodyBottomQss, toolBodyMiddleQss, toolBodySingleQss;
inline QString dirEntryQss, dirEntrySelQss;

void loadStyleSheets();

/// The text of the file, or an empty string when it cannot be opened.
QString loadStyleSheet(const QString& path);

/// Loads the sheets and the font and gives the whole application the editor's look, so that every window and dialog
/// made afterwards has it.
void applyApplicationStyle();

/// Sets the widget's style class and its own sheet. The default is a sheet without rules, which only makes Qt match
/// the inherited rules against the new class.
void applyStyleSheet(QWidget* widget, const QString& className, const QString& sheet = "/* */");

/// Paints the background that the sheets give the widget, which a subclass of `QWidget` does not do by itself.
void paintStyledBackground(QWidget* widget);
