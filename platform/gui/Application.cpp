#include "platform/gui/Application.h"

#include "platform/gui/ExceptionGuard.h"

#include <QAbstractEventDispatcher>
#include <QEvent>
#include <QMessageBox>
#include <QWidget>

namespace {
const char* const FormProperty = "gbFormOf";

// Menus and tool tips take the focus window for a moment; they are not forms.
bool IsForm(const QWidget* window) {
    const Qt::WindowType type = window->windowType();
    return type != Qt::Popup && type != Qt::ToolTip && type != Qt::SplashScreen;
}
} // namespace

TApplication& Application() {
    auto* application = qobject_cast<TApplication*>(QCoreApplication::instance());
    if (!application)
        qFatal("The program's application object is a TApplication");
    return *application;
}

TApplication::TApplication(int& argc, char** argv) : QApplication(argc, argv) {
    for (int i = 0; i < argc; ++i)
        arguments_ << QByteArray(argv[i]);
    // Whatever the guard catches is reported through this object.
    SetExceptionReport(
        [this](const std::string& message) { ShowMessage(QString::fromStdString(message)); });
    QCoreApplication::setOrganizationName("QUELLWICK");
    title_ = QCoreApplication::applicationName();
    // Neither signal comes from an event's delivery, which notify guards.
    if (auto* dispatcher = QAbstractEventDispatcher::instance())
        connect(dispatcher, &QAbstractEventDispatcher::aboutToBlock, this,
                [this] { RunGuarded([this] { emit Idle(); }); });
    connect(this, &QGuiApplication::applicationStateChanged, this,
            [this](Qt::ApplicationState state) {
                if (state == Qt::ApplicationInactive)
                    RunGuarded([this] { emit Deactivated(); });
            });
}

TApplication::~TApplication() {
    SetExceptionReport(nullptr);
}

void TApplication::SetTitle(const QString& title) {
    title_ = title;
    // Not the display name: some platforms would append it to every window title.
    QCoreApplication::setApplicationName(title);
}

bool TApplication::notify(QObject* receiver, QEvent* event) {
    try {
        if (event->type() == QEvent::WindowActivate)
            WindowActivated(receiver);
        return QApplication::notify(receiver, event);
    } catch (...) {
        ::HandleException(std::current_exception());
        return true;
    }
}

void TApplication::WindowActivated(QObject* window) {
    if (!window->isWidgetType())
        return;
    auto* widget = static_cast<QWidget*>(window);
    if (widget->isWindow() && IsForm(widget)) {
        const auto form = widget->property(FormProperty).value<QPointer<QWidget>>();
        if (form)
            widget = form;
    }
    if (widget->isWindow() && IsForm(widget) && widget != activeForm_) {
        activeForm_ = widget;
        emit ActiveFormChanged(widget);
    }
}

void TApplication::SetFormOf(QWidget* window, QWidget* form) {
    window->setProperty(FormProperty,
                        form ? QVariant::fromValue(QPointer<QWidget>(form)) : QVariant());
}

void TApplication::HandleException(std::exception_ptr error) {
    ::HandleException(error);
}

bool TApplication::Guard(const std::function<void()>& action) {
    return RunGuarded(action);
}

void TApplication::ShowMessage(const QString& message) {
    if (messageSink_) {
        messageSink_(title_, message);
        return;
    }
    // As the class library's default handler: the message ends with a full stop.
    QString text = message;
    if (!text.isEmpty() && !text.endsWith(QLatin1Char('.')))
        text += QLatin1Char('.');
    const QPointer<QWidget> owner = activeForm_ ? activeForm_.data() : mainForm_.data();
    QMessageBox::critical(owner, title_, text);
    // Qt activates no window by itself once the box is gone; the owner would stay inactive
    // and a game paused for the box would not run on.
    if (owner && owner->isVisible())
        owner->activateWindow();
}
