/*
 * Catches what a body throws, turns it into a text and hands that to the installed report, or to
 * stderr when there is none. RunGuarded leads into HandleException, which takes the report from
 * state shared under one mutex.
 */
#include "platform/gui/ExceptionGuard.h"

#include <cstdio>
#include <mutex>

#include "platform/core/Exceptions.h"

namespace {

// Function-local, so that an application object made during static initialisation can
// already install itself.
std::mutex& ReportMutex() {
    static std::mutex mutex;
    return mutex;
}
std::function<void(const std::string&)>& Report() {
    static std::function<void(const std::string&)> report;
    return report;
}

} // namespace

std::string ExceptionMessage(std::exception_ptr error) {
    try {
        if (error)
            std::rethrow_exception(error);
    } catch (const std::bad_alloc&) {
        // Caught ahead of std::exception, its base class, which would otherwise take it and give
        // the library's own text.
        return "Out of memory";
    } catch (const std::exception& e) {
        return e.what();
    } catch (...) {
        return "Unknown error";
    }
    return {};
}

void HandleException(std::exception_ptr error) {
    if (!error)
        return;
    try {
        // Thrown again only to learn its type: EAbort ends here, anything else goes on to be
        // reported.
        std::rethrow_exception(error);
    } catch (const EAbort&) {
        return;
    } catch (...) {
    }
    std::function<void(const std::string&)> report;
    {
        std::lock_guard lock(ReportMutex());
        // Copied so that the call below runs without the lock. A report that shows a message box
        // runs a nested event loop, and a further error there comes back here and would block on
        // the mutex.
        report = Report();
    }
    const std::string message = ExceptionMessage(error);
    try {
        if (report)
            report(message);
        else
            std::fprintf(stderr, "%s\n", message.c_str());
    } catch (...) {
        // Nothing may escape into the event loop, not even from the report itself.
    }
}

bool RunGuarded(const std::function<void()>& body) {
    try {
        body();
        return true;
    } catch (...) {
        HandleException(std::current_exception());
        // Also the result for a silent EAbort.
        return false;
    }
}

void SetExceptionReport(std::function<void(const std::string& message)> value) {
    std::lock_guard lock(ReportMutex());
    Report() = std::move(value);
}
