#pragma once
// What the main-window tests of both programs share: a settings folder of their own,
// delivery of the board's posted messages, waiting on a condition, driving the next modal
// dialog, and reading the menus.
#include <QString>
#include <QStringList>
#include <functional>
#include <string>
#include <vector>

class QApplication;

class QMainWindow;
class QMenu;
class QWidget;

// Points the per-user settings at a new empty folder; returns the file that the key of the
// program with that title lives in there. Every test binary starts in one, so no test reads
// the user's settings.
QString UseFreshSettingsFolder(const QString& title);

// Delivers everything posted so far, and what the delivery posts in turn.
void DeliverPostedMessages();

// Handles events until condition holds or timeoutMs passes; the condition's last value.
bool WaitFor(const std::function<bool()>& condition, int timeoutMs = 10000);

// Runs action on the next modal dialog once it shows (at most 5 s).
void WhenModal(std::function<void(QWidget* dialog)> action);
// Clicks the named button of the next modal dialog.
void PressInNextDialog(const char* button);

// A menu as its captions: "-" for a separator, "Title>" opening a sub-menu's captions and
// "<" closing it.
QStringList MenuCaptions(const QMenu* menu);
// Each menu of the bar as one line: its title, ":", then its captions joined by " | ".
std::vector<std::string> MenuBarLines(const QMainWindow& window);

// The application of a window test binary, with the program's title. Never destroyed: Qt's
// test input devices outlive every static object.
QApplication* NewWindowTestApplication(const char* title);
