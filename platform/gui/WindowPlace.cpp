#include "platform/gui/WindowPlace.h"

#include <QEvent>
#include <QGuiApplication>
#include <QWidget>
#include <QWindow>

namespace {

bool WindowManagerFrameKnown(const QWidget& window) {
    const QWindow* handle = window.windowHandle();
    if (!handle || !handle->handle() || !window.isVisible())
        return false;
    // Without a window manager there is no frame to wait for.
    const QString platform = QGuiApplication::platformName();
    if (platform == QLatin1String("offscreen") || platform == QLatin1String("minimal"))
        return true;
    // A manager that frames the window tells the frame's extents; one that draws no frame
    // has managed the window by the time it activates it.
    return !handle->frameMargins().isNull() || window.isActiveWindow();
}

} // namespace

TWindowPlace::TWindowPlace(QWidget* window)
    : QObject(window), FrameKnown(WindowManagerFrameKnown), window_(window) {
    window_->installEventFilter(this);
}

void TWindowPlace::Apply(QPoint topLeft) {
    wanted_ = topLeft;
    settled_ = false;
    // Before the window exists the toolkit places the frame there by itself, unless the
    // window changes size before its frame is known.
    window_->move(topLeft);
    Settle();
}

QPoint TWindowPlace::Read() const {
    return settled_ ? window_->pos() : wanted_;
}

void TWindowPlace::Settle() {
    if (settled_ || !FrameKnown(*window_))
        return;
    settled_ = true;
    if (window_->pos() != wanted_)
        window_->move(wanted_);
}

bool TWindowPlace::eventFilter(QObject* watched, QEvent* event) {
    if (watched == window_) {
        switch (event->type()) {
        case QEvent::Show:
        case QEvent::Move:
        case QEvent::Resize:
        case QEvent::ActivationChange:
            Settle();
            break;
        default:
            break;
        }
    }
    return QObject::eventFilter(watched, event);
}
