#pragma once
// What the main-window tests of both programs share besides every GUI test's helpers: a
// settings folder of their own, and reading the menus.
#include <QString>
#include <QStringList>
#include <string>
#include <vector>

#include "tests/support/GuiTesting.h"

class QMainWindow;
class QMenu;
class QTreeView;
class QWidget;

// Points the per-user settings at a new empty folder; returns the file that the key of the
// program with that title lives in there. Every test binary starts in one, so no test reads
// the user's settings.
QString UseFreshSettingsFolder(const QString& title);

// Types path into the name field of the next modal file dialog and presses Enter, as a user
// does, until the dialog takes it; a dialog that never does is closed.
void TypeInNextFileDialog(const QString& path);

// A menu as its captions: "-" for a separator, "Title>" opening a sub-menu's captions and
// "<" closing it.
QStringList MenuCaptions(const QMenu* menu);
// Each menu of the bar as one line: its title, ":", then its captions joined by " | ".
std::vector<std::string> MenuBarLines(const QMainWindow& window);

// A list view as its model gives it: the column captions, and the texts of one row.
QStringList ColumnCaptions(const QTreeView& list);
QStringList RowTexts(const QTreeView& list, int row);
// Whether the widget draws all of its picture and caption at its width: it draws no more
// when it is wider.
bool DrawnWhole(QWidget& widget);
