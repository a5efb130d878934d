#include "platform/gui/Application.h"

#include "platform/gui/ExceptionGuard.h"

#include <QAbstractEventDispatcher>
#include <QApplication>
#include <QEvent>
#include <QMessageBox>
#include <QWidget>

#include "platform/core/Exceptions.h"

namespace {
TApplication* instance = nullptr;
const char* const FormProperty = "gbFormOf";

// Menus and tool tips take the focus window for a moment; they are not forms.
bool IsForm(const QWidget* window) {
    const Qt::WindowType type = window->windowType();
    return type != Qt::Popup && type != Qt::ToolTip && type != Qt::SplashScreen;
}
} // namespace

TApplication& Application() {
    if (!instance) {
        Q_ASSERT(qApp);
        instance = new TApplication;
        QObject::connect(qApp, &QObject::destroyed, [] { instance = nullptr; });
    }
    return *instance;
}

TApplication::TApplication() : QObject(qApp) {
    // Every guarded entry point, the board control's included, reports through this object.
    SetExceptionShower(
        [this](const std::string& message) { ShowMessage(QString::fromStdString(message)); });
    QCoreApplication::setOrganizationName("QUELLWICK");
    title_ = QCoreApplication::applicationName();
    qApp->installEventFilter(this);
    if (auto* dispatcher = QAbstractEventDispatcher::instance())
        connect(dispatcher, &QAbstractEventDispatcher::aboutToBlock, this, &TApplication::Idle);
    connect(qApp, &QGuiApplication::applicationStateChanged, this,
            [this](Qt::ApplicationState state) {
                if (state == Qt::ApplicationInactive)
                    emit Deactivated();
            });
}

void TApplication::SetTitle(const QString& title) {
    title_ = title;
    // Not the display name: some platforms would append it to every window title.
    QCoreApplication::setApplicationName(title);
}

bool TApplication::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::WindowActivate && watched->isWidgetType()) {
        auto* widget = static_cast<QWidget*>(watched);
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
    return QObject::eventFilter(watched, event);
}

TApplication::~TApplication() {
    SetExceptionShower(nullptr);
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
