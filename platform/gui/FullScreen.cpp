#include "platform/gui/FullScreen.h"

#include "platform/gui/Application.h"

#include <QApplication>
#include <QKeyEvent>
#include <QScreen>
#include <QTimer>

void TFullScreenPlacement::Enter(QWidget* widget, QWidget* owner) {
    if (widget_)
        return;
    widget_ = widget;
    owner_ = owner;
    QScreen* screen = owner->screen() ? owner->screen() : QGuiApplication::primaryScreen();
    widget->setParent(owner, Qt::Window | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint);
    // The full bounds, not the available area: the board covers the task bar too.
    widget->setGeometry(screen->geometry());
    widget->installEventFilter(this);
    // Still the owner's part: its activation must not count as another window's.
    Application().SetFormOf(widget, owner);
    widget->show();
    widget->raise();
    widget->activateWindow();
}

void TFullScreenPlacement::Leave(QWidget* parent, QPoint pos) {
    if (!widget_)
        return;
    QWidget* widget = widget_;
    widget_ = nullptr;
    widget->removeEventFilter(this);
    Application().SetFormOf(widget, nullptr);
    widget->setParent(parent, Qt::Widget);
    widget->move(pos);
    widget->show();
    if (owner_) {
        // Without this no window is active once the detached one is gone.
        owner_->activateWindow();
        // The system may already have handed the focus to the owner's window while the widget
        // toolkit still knows no active window; the activation above then changes nothing.
        QTimer::singleShot(0, owner_, [owner = owner_] {
            if (owner && owner->isVisible() && !QApplication::activeWindow() &&
                QGuiApplication::focusWindow() == owner->windowHandle())
                QApplication::setActiveWindow(owner);
        });
    }
}

bool TFullScreenPlacement::eventFilter(QObject* watched, QEvent* event) {
    if (watched == widget_ && owner_ &&
        (event->type() == QEvent::KeyPress || event->type() == QEvent::KeyRelease)) {
        auto* key = static_cast<QKeyEvent*>(event);
        QKeyEvent copy(key->type(), key->key(), key->modifiers(), key->text(), key->isAutoRepeat(),
                       static_cast<ushort>(key->count()));
        QCoreApplication::sendEvent(owner_, &copy);
        return copy.isAccepted();
    }
    return QObject::eventFilter(watched, event);
}
