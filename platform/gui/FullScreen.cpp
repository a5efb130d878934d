#include "platform/gui/FullScreen.h"

#include "platform/gui/Application.h"

#include <QApplication>
#include <QKeyEvent>
#include <QScreen>
#include <QTimer>

void TFullScreenPlacement::Enter(QWidget* widget, QWidget* owner) {
    if (widget_)
        return;
    if (!window_ || window_->parentWidget() != owner) {
        // A window of the owner's: it stays above it and goes with it.
        window_ =
            new QWidget(owner, Qt::Window | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint);
        window_->setObjectName(QStringLiteral("FullScreenWindow"));
        window_->installEventFilter(this);
        // Still the owner's part: its activation must not count as another window's.
        Application().SetFormOf(window_, owner);
    }
    widget_ = widget;
    owner_ = owner;
    QScreen* screen = owner->screen() ? owner->screen() : QGuiApplication::primaryScreen();
    // The full bounds, not the available area: the board covers the task bar too.
    window_->setGeometry(screen->geometry());
    widget->setParent(window_);
    widget->setGeometry(window_->rect());
    widget->installEventFilter(this);
    widget->show();
    window_->show();
    window_->raise();
    window_->activateWindow();
}

void TFullScreenPlacement::Leave(QWidget* parent, QPoint pos) {
    if (!widget_)
        return;
    QWidget* widget = widget_;
    widget_ = nullptr;
    // Only a focus the full-screen window had goes back to the owner.
    const bool hadFocus = window_ && window_->isActiveWindow();
    widget->removeEventFilter(this);
    widget->setParent(parent);
    widget->move(pos);
    widget->show();
    if (window_)
        window_->hide();
    if (hadFocus && owner_) {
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
    if (!widget_ || !owner_)
        return QObject::eventFilter(watched, event);
    if (watched == window_ && event->type() == QEvent::Close) {
        // Hiding would leave the owner without its board; the owner decides, afterwards.
        event->ignore();
        QTimer::singleShot(0, this, [this] {
            if (widget_ && CloseRequested)
                CloseRequested();
        });
        return true;
    }
    if (watched == window_ && event->type() == QEvent::Resize)
        widget_->setGeometry(window_->rect());
    const bool key = event->type() == QEvent::KeyPress || event->type() == QEvent::KeyRelease;
    // A key that the widget ignored comes on to the window: it has reached the owner already.
    const QWidget* focus = QApplication::focusWidget();
    const bool passedWidget = focus && (focus == widget_ || widget_->isAncestorOf(focus));
    if (key && (watched == widget_ || (watched == window_ && !passedWidget))) {
        auto* original = static_cast<QKeyEvent*>(event);
        QKeyEvent copy(original->type(), original->key(), original->modifiers(), original->text(),
                       original->isAutoRepeat(), static_cast<ushort>(original->count()));
        QCoreApplication::sendEvent(owner_, &copy);
        return copy.isAccepted();
    }
    return QObject::eventFilter(watched, event);
}
