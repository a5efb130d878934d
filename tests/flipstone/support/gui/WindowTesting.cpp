/*
 * Gives window tests their own settings folder and ways to let Qt handle events in the middle of a
 * test. DeliverPostedMessages and WaitFor run events on the calling thread and then return.
 * WhenModal returns at once and leaves a timer that acts from within the dialog's own event loop,
 * so it or PressInNextDialog must be called before the step that opens the dialog and blocks.
 */
#include "tests/flipstone/support/gui/WindowTesting.h"

#include <QApplication>
#include <QDeadlineTimer>
#include <QPushButton>
#include <QSettings>
#include <QTemporaryDir>
#include <QTimer>
#include <QWidget>

namespace {
// Local to the function, so the folder exists as soon as initialFolder asks for it during static
// initialisation.
QTemporaryDir& ConfigRoot() {
    static QTemporaryDir root;
    return root;
}
// Before any window of the binary reads its settings.
const QString initialFolder = UseFreshSettingsFolder();
} // namespace

QString UseFreshSettingsFolder() {
    static int folders = 0;
    // QSettings caches files by name: a new folder per use.
    const QString folder = ConfigRoot().path() + "/" + QString::number(++folders);
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, folder);
    return folder + "/QUELLWICK/Flipstone.conf";
}

void DeliverPostedMessages() {
    for (int i = 0; i < 4; ++i) {
        QCoreApplication::sendPostedEvents();
        QCoreApplication::processEvents();
    }
}

bool WaitFor(const std::function<bool()>& condition, int timeoutMs) {
    const QDeadlineTimer deadline(timeoutMs);
    while (!condition()) {
        // The last round of events may have fulfilled the condition, so it is asked once more
        // before giving up.
        if (deadline.hasExpired())
            return condition();
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    }
    return true;
}

void WhenModal(std::function<void(QWidget* dialog)> action) {
    auto* timer = new QTimer;
    const QDeadlineTimer deadline(5000);
    QObject::connect(timer, &QTimer::timeout, [timer, deadline, action] {
        QWidget* dialog = QApplication::activeModalWidget();
        if (dialog && dialog->isVisible()) {
            action(dialog);
        } else if (!deadline.hasExpired()) {
            // Not due yet: the timer keeps firing every 5 ms. Past the deadline a dialog that is
            // not visible is closed, and with no dialog at all just the timer goes.
            return;
        } else if (dialog) {
            dialog->close();
        }
        timer->stop();
        timer->deleteLater();
    });
    timer->start(5);
}

void PressInNextDialog(const char* button) {
    WhenModal([button](QWidget* dialog) {
        if (auto* target = dialog->findChild<QPushButton*>(button))
            target->click();
        else
            dialog->close();
    });
}
