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
#include "platform/gui/PostedMessages.h"

namespace {

// Longer than any chain of posts a test makes: a message that keeps posting itself, or a
// window that is never delivered to, fails the test instead of hanging it.
constexpr int kDeliveryLimitMs = 10000;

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
    // A delivery delivers only what was queued before it began, so every link of a chain of
    // posts takes a round. Rounds go on while a window message waits; the first four also
    // serve what Qt queues besides them (queued calls, zero timers), which is not counted.
    // Timers and clocks that post for ever post no window messages and do not hold it up.
    const QDeadlineTimer deadline(kDeliveryLimitMs);
    for (int round = 0; round < 4 || QueuedWindowMessages() > 0; ++round) {
        if (round >= 4 && deadline.hasExpired()) {
            ADD_FAILURE() << QueuedWindowMessages()
                          << " posted window message(s) still queued after " << kDeliveryLimitMs
                          << " ms of delivering";
            return;
        }
        QCoreApplication::sendPostedEvents();
        QCoreApplication::processEvents();
    }
}

void WhenModal(std::function<void(QDialog*)> action, bool required) {
    // The application owns it: one that is still waiting when the program ends goes with it.
    auto* timer = new QTimer(QCoreApplication::instance());
    const QDeadlineTimer deadline(5000);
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
