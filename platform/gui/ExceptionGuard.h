#pragma once
// Keeps exceptions out of Qt's event loop. Every entry point from Qt into the programs' code
// (event delivery as a whole, through the application object's notify) runs inside the
// guard: an error is shown in a message box, as the default handler of the original class
// library did, and the silent EAbort is swallowed.
#include <exception>
#include <functional>
#include <string>

// Shows the exception that is being handled (call from a catch block, or pass one).
void HandleException(std::exception_ptr error = std::current_exception());

// Runs body; an exception it raises goes to HandleException. True when body returned normally.
bool RunGuarded(const std::function<void()>& body);

// The text an error is shown with.
std::string ExceptionMessage(std::exception_ptr error);

// Replaces the message box (tests, and the application's own handler); nullptr restores it.
// The shower is not called for EAbort.
void SetExceptionShower(std::function<void(const std::string& message)> shower);
