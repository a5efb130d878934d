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
    QObject::connect(timer, &QTimer::timeout, [timer, deadline, action, required] {
        auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        // Shown is not enough: keys and mnemonics reach a window only once it is active.
        if (dialog && dialog->isVisible() && dialog->isActiveWindow()) {
            action(dialog);
        } else if (!deadline.hasExpired()) {
            return;
        } else if (dialog) {
            ADD_FAILURE() << "the modal dialog never became active";
            dialog->reject();
        } else if (required) {
            ADD_FAILURE() << "no modal dialog was shown";
        }
        timer->stop();
        timer->deleteLater();
    });
    timer->start(2);
}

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

bool TPictureFolder::Save(const QImage& image, const QString& name) const {
    return !path_.isEmpty() && image.save(QDir(path_).filePath(name));
}
