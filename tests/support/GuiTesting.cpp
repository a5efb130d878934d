/*
 * Lets a GUI test name its program, pump events, answer modal dialogs and save pictures. A
 * dialog's exec() blocks the test, so WhenModal has to be called before the dialog opens: its
 * timer then polls from the dialog's own event loop. PressInNextDialog builds on it, and TypeKey
 * is meant for use inside such an action.
 */
#include "tests/support/GuiTesting.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QDeadlineTimer>
#include <QDialog>
#include <QDir>
#include <QImage>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include "platform/gui/Application.h"

namespace {

class TProgramTitle : public ::testing::Environment {
public:
    explicit TProgramTitle(const char* title) : title_(QString::fromLatin1(title)) {}
    void SetUp() override { Application().SetTitle(title_); }

private:
    QString title_;
};

} // namespace

// Runs before main, when no application object exists yet, so the title is only registered here
// and set in SetUp. GoogleTest takes ownership of the environment.
bool NameProgramUnderTest(const char* title) {
    ::testing::AddGlobalTestEnvironment(new TProgramTitle(title));
    return true;
}

void DeliverPostedMessages() {
    for (int i = 0; i < 4; ++i) {
        QCoreApplication::sendPostedEvents();
        QCoreApplication::processEvents();
    }
}

void WhenModal(std::function<void(QDialog*)> action, bool required) {
    auto* timer = new QTimer;
    const QDeadlineTimer deadline(5000);
    // Remembered now and compared at each tick, to notice that the test has moved on.
    const ::testing::TestInfo* test = ::testing::UnitTest::GetInstance()->current_test_info();
    QObject::connect(timer, &QTimer::timeout, [timer, deadline, test, action, required] {
        auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        // Shown is not enough: keys and mnemonics reach a window only once it is active.
        const bool ready = dialog && dialog->isVisible() && dialog->isActiveWindow();
        // A dialog of a later test is not this call's.
        const bool over = ::testing::UnitTest::GetInstance()->current_test_info() != test;
        if (!ready && !over && !deadline.hasExpired())
            return;
        // Before the action: a dialog it opens in turn is not this call's either.
        timer->stop();
        timer->deleteLater();
        if (over) {
            return;
        } else if (ready) {
            action(dialog);
        } else if (required) {
            // Rejecting the dialog lets a blocked exec() return, so the test can end after the
            // failure is recorded.
            ADD_FAILURE() << (dialog ? "the modal dialog never became active"
                                     : "no modal dialog was shown");
            if (dialog)
                dialog->reject();
        }
    });
    timer->start(2);
}

// Neither pointer is copied: both must stay valid until the dialog comes. *shown is written only
// then, so the caller sets it to false first.
void PressInNextDialog(const char* button, bool* shown) {
    WhenModal(
        [button, shown](QDialog* dialog) {
            auto* target = dialog->findChild<QPushButton*>(QString::fromLatin1(button));
            if (shown)
                *shown = target != nullptr;
            if (target)
                target->click();
            else
                dialog->close();
        },
        false);
}

void TypeKey(QDialog* dialog, int key, Qt::KeyboardModifiers modifiers) {
    QWidget* target = dialog->focusWidget() ? dialog->focusWidget() : static_cast<QWidget*>(dialog);
    QTest::keyClick(target, static_cast<Qt::Key>(key), modifiers);
}

TPictureFolder::TPictureFolder() : path_(qEnvironmentVariable("GB_SCREENSHOTS")) {
    if (path_.isEmpty())
        path_ = temporary_.path();
    else
        QDir().mkpath(path_);
}

// The path is empty if the temporary folder could not be made; QDir would take that as the current
// directory, hence the check.
bool TPictureFolder::Save(const QImage& image, const QString& name) const {
    return !path_.isEmpty() && image.save(QDir(path_).filePath(name));
}
