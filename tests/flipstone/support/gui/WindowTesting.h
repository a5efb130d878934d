#pragma once
// What the main-window tests share: a settings folder of their own, delivery of the board's
// posted messages, waiting on a condition, and driving the next modal dialog.
#include <QString>
#include <functional>

class QWidget;

// Points the per-user settings at a new empty folder; returns the file Flipstone's key
// lives in there. Every test binary starts in one, so no test reads the user's settings.
QString UseFreshSettingsFolder();

// Delivers everything posted so far, and what the delivery posts in turn.
void DeliverPostedMessages();

// Handles events until condition holds or timeoutMs passes; the condition's last value.
bool WaitFor(const std::function<bool()>& condition, int timeoutMs = 10000);

// Runs action on the next modal dialog once it shows (at most 5 s).
void WhenModal(std::function<void(QWidget* dialog)> action);
// Clicks the named button of the next modal dialog.
void PressInNextDialog(const char* button);
