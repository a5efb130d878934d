#pragma once
// Drives modal dialogs from tests: waits until the dialog is shown, then acts on it.
#include <QDialog>
#include <QObject>
#include <QUrl>
#include <functional>

// Runs action on the next modal dialog as soon as it is shown (at most 5 s; then the test
// fails and the dialog is closed).
void WhenModal(std::function<void(QDialog*)> action);

// Types key on the dialog's focus widget (or the dialog) the way a user would.
void TypeKey(QDialog* dialog, int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier);

// A QApplication for the test binary, the C locale, and the title of the program under test.
void EnsureApplication(const char* title = "Flipstone");

// Catches the addresses the program asks the desktop to open.
class TUrlCatcher : public QObject {
    Q_OBJECT
public:
    TUrlCatcher();
    ~TUrlCatcher() override;
    QList<QUrl> Opened;
public slots:
    void Open(const QUrl& url) { Opened << url; }
};
