/*
 * Gives window tests settings folders of their own, pumps the Qt event loop for them and turns
 * menus into text. Static initialisation already points QSettings into a temporary root, before
 * main runs. A dialog run with exec() blocks its caller, so WhenModal and PressInNextDialog are
 * called beforehand and act from a timer that ticks inside the dialog's own loop.
 */
#include "tests/shell/support/gui/WindowTesting.h"

#include <QApplication>
#include <QDeadlineTimer>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QSettings>
#include <QTemporaryDir>
#include <QTimer>
#include <QWidget>

#include "platform/gui/Application.h"

namespace {
// Built on first use, so the namespace-scope initialiser below can rely on it; the folder is
// removed when the static is destroyed.
QTemporaryDir& ConfigRoot() {
    static QTemporaryDir root;
    return root;
}
// Before any window of the binary reads its settings.
const QString initialFolder = UseFreshSettingsFolder(QString());
} // namespace

QString UseFreshSettingsFolder(const QString& title) {
    static int folders = 0;
    // QSettings caches files by name: a new folder per use.
    const QString folder = ConfigRoot().path() + "/" + QString::number(++folders);
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, folder);
    // Follows the QSettings layout on Unix: organisation folder, then application name. Neither
    // folder nor file is created here.
    return folder + "/QUELLWICK/" + title + ".conf";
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
        // The condition is tested once more after the deadline, so one that came true during the
        // last pump still counts.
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

QStringList MenuCaptions(const QMenu* menu) {
    QStringList items;
    for (QAction* action : menu->actions()) {
        if (action->isSeparator()) {
            items << "-";
        } else if (action->menu()) {
            // A sub-menu Recent holding A gives "Recent>", "A", "<".
            items << action->text() + ">";
            items << MenuCaptions(action->menu());
            items << "<";
        } else {
            items << action->text();
        }
    }
    return items;
}

std::vector<std::string> MenuBarLines(const QMainWindow& window) {
    std::vector<std::string> lines;
    // Each action of the bar must own a menu, since MenuCaptions dereferences the pointer.
    for (QAction* action : window.menuBar()->actions())
        lines.push_back(
            (action->text() + ": " + MenuCaptions(action->menu()).join(" | ")).toStdString());
    return lines;
}

QApplication* NewWindowTestApplication(const char* title) {
    // QApplication keeps references to argc and argv, so they must live as long as it does.
    static int argc = 1;
    static char name[] = "window-test";
    static char* argv[] = {name, nullptr};
    auto* app = new TApplication(argc, argv);
    Application().SetTitle(QString::fromLatin1(title));
    return app;
}
