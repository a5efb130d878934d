#include "platform/gui/ExceptionGuard.h"

#include <mutex>

#include <QApplication>
#include <QMessageBox>

#include "platform/core/Exceptions.h"

namespace {

// Function-local, so that an application object made during static initialisation can
// already install itself.
std::mutex& ShowerMutex() {
    static std::mutex mutex;
    return mutex;
}
std::function<void(const std::string&)>& Shower() {
    static std::function<void(const std::string&)> shower;
    return shower;
}

void ShowInBox(const std::string& message) {
    QString text = QString::fromStdString(message);
    if (!text.isEmpty() && !text.endsWith(u'.'))
        text += u'.';
    QMessageBox::critical(QApplication::activeWindow(), QApplication::applicationName(), text);
}

} // namespace

std::string ExceptionMessage(std::exception_ptr error) {
    try {
        if (error)
            std::rethrow_exception(error);
    } catch (const std::bad_alloc&) {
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
        std::rethrow_exception(error);
    } catch (const EAbort&) {
        return;
    } catch (...) {
    }
    std::function<void(const std::string&)> show;
    {
        std::lock_guard lock(ShowerMutex());
        show = Shower();
    }
    const std::string message = ExceptionMessage(error);
    try {
        if (show)
            show(message);
        else
            ShowInBox(message);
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
        return false;
    }
}

void SetExceptionShower(std::function<void(const std::string& message)> value) {
    std::lock_guard lock(ShowerMutex());
    Shower() = std::move(value);
}
