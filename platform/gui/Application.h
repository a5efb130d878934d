#pragma once
// The program's application object: its title, the one error report, the idle pass,
// deactivation, and which of the program's windows is the active one.
#include <QApplication>
#include <QByteArrayList>
#include <QPointer>
#include <QString>
#include <exception>
#include <functional>

#include <QWidget>

class TApplication : public QApplication {
    Q_OBJECT
public:
    // Made first thing, in place of a QApplication.
    TApplication(int& argc, char** argv);
    ~TApplication() override;

    // The command line after the toolkit took its own options, byte for byte as the system
    // gave it: a file name need not be valid text, and opens only with its own bytes.
    const QByteArrayList& Arguments() const { return arguments_; }

    QString Title() const { return title_; }
    // Also names the per-user folders of the program (organisation "QUELLWICK").
    void SetTitle(const QString& title);

    // The window that dialogs are centred over and that gets the focus back after them.
    QWidget* MainForm() const { return mainForm_; }
    void SetMainForm(QWidget* form) { mainForm_ = form; }

    // The default error handler: the exception's message in a message box titled with the
    // program's title. EAbort, the silent abort, shows nothing.
    void HandleException(std::exception_ptr error);
    // Runs action; whatever it throws goes to HandleException. True when it ran through.
    bool Guard(const std::function<void()>& action);

    // Where error messages go; the default shows a message box. Tests catch them here.
    using TMessageSink = std::function<void(const QString& title, const QString& message)>;
    void SetMessageSink(TMessageSink sink) { messageSink_ = std::move(sink); }

    // The program's active form: the top-level window that was activated last. Menus, tool
    // tips and the moments without any active window do not count as a change.
    QWidget* ActiveForm() const { return activeForm_; }
    // A window that belongs to form (the board shown full screen): its activation is the form's.
    void SetFormOf(QWidget* window, QWidget* form);

    // Every event's delivery: what it raises goes to HandleException and no further.
    bool notify(QObject* receiver, QEvent* event) override;

signals:
    // The event queue has run empty. What a slot raises goes to HandleException.
    void Idle();
    // Another application became active; likewise guarded.
    void Deactivated();
    // Another of the program's windows (or the main window again) became the active form.
    void ActiveFormChanged(QWidget* form);

private:
    void WindowActivated(QObject* window);
    void ShowMessage(const QString& message);

    QByteArrayList arguments_;
    QString title_;
    QPointer<QWidget> mainForm_;
    QPointer<QWidget> activeForm_;
    TMessageSink messageSink_;
};

// The one application object.
TApplication& Application();
