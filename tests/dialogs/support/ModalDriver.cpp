/*
 * Lets a test act on a modal dialog while the call that opened it is still blocking. WhenModal has
 * to be called before the dialog opens: its timer then fires inside the dialog's own event loop,
 * finds the dialog and runs the action, which may use TypeKey. EnsureApplication must come before
 * any widget is made.
 */
#include "tests/dialogs/support/ModalDriver.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QDesktopServices>
#include <QElapsedTimer>
#include <QLocale>
#include <QTest>
#include <QTimer>

#include "platform/gui/Application.h"

void WhenModal(std::function<void(QDialog*)> action) {
    auto* timer = new QTimer;
    auto* clock = new QElapsedTimer;
    clock->start();
    QObject::connect(timer, &QTimer::timeout, [timer, clock, action] {
        auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        if (dialog && dialog->isVisible()) {
            // Timer and clock are given up before the action runs. An action may run an event loop
            // of its own, and another tick would then use the deleted clock.
            timer->stop();
            timer->deleteLater();
            delete clock;
            action(dialog);
        } else if (clock->elapsed() > 5000) {
            timer->stop();
            timer->deleteLater();
            delete clock;
            ADD_FAILURE() << "no modal dialog was shown";
            if (dialog)
                dialog->reject();
        }
    });
    timer->start(2);
}

void TypeKey(QDialog* dialog, int key, Qt::KeyboardModifiers modifiers) {
    // With no focus widget yet, the dialog itself receives the key.
    QWidget* target = dialog->focusWidget() ? dialog->focusWidget() : dialog;
    QTest::keyClick(target, static_cast<Qt::Key>(key), modifiers);
}

void EnsureApplication(const char* title) {
    // QApplication keeps a reference to argc and uses argv for its whole life, so these must be
    // static.
    static int argc = 1;
    static char arg0[] = "test";
    static char* argv[] = {arg0, nullptr};
    if (!QApplication::instance())
        new TApplication(argc, argv);
    QLocale::setDefault(QLocale::c());
    Application().SetTitle(QString::fromLatin1(title));
}

TUrlCatcher::TUrlCatcher() {
    QDesktopServices::setUrlHandler(QStringLiteral("https"), this, "Open");
}

TUrlCatcher::~TUrlCatcher() {
    QDesktopServices::unsetUrlHandler(QStringLiteral("https"));
}
