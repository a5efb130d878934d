#pragma once
// Keeps exceptions out of Qt's event loop. The application object's notify runs every event
// delivery inside the guard, and its idle pass and deactivation signals as well: an error goes
// to the application's report (a message box, as the default handler of the original class
// library showed it), and the silent EAbort is swallowed. An action's handler and update rule
// run in a guard of their own: Qt's menus keep state around the call that an exception would
// leave behind, and one failing rule must not stop the others.
#include <exception>
#include <functional>
#include <string>

// Reports the exception that is being handled (call from a catch block, or pass one).
void HandleException(std::exception_ptr error = std::current_exception());

// Runs body; an exception it raises goes to HandleException. True when body returned normally.
bool RunGuarded(const std::function<void()>& body);

// The text an error is reported with.
std::string ExceptionMessage(std::exception_ptr error);

// Where the texts go: the application object installs its report; nullptr removes it, and
// the texts go to the standard error stream. The report is not called for EAbort.
void SetExceptionReport(std::function<void(const std::string& message)> report);
