#pragma once
// Full-screen placement: a child widget taken out of its window and shown topmost over the
// whole monitor of that window (the task bar's part included), then put back.
//
// The widget goes into a frameless window made once and kept: moving it never creates or
// destroys a native window, so the placement may end from inside any event the toolkit is
// still handling for that window (a key, a shortcut, a close request, an activation).
#include <QObject>
#include <QPoint>
#include <QPointer>
#include <QWidget>
#include <functional>

class TFullScreenPlacement : public QObject {
public:
    // Detaches widget and covers the monitor that holds owner. Keys reach owner first, as if
    // they had reached it; the full-screen window's activation counts as owner's.
    void Enter(QWidget* widget, QWidget* owner);
    // Puts the widget back into parent at pos. Owner gets the focus again only where the
    // full-screen window had it: another program or window keeps a focus it took.
    void Leave(QWidget* parent, QPoint pos);
    bool Active() const { return widget_ != nullptr; }
    // The window that holds the widget while full screen; none before the first Enter.
    QWidget* Window() const { return window_; }

    // The system's close request on the full-screen window (its close box or Alt+F4): the
    // window stays, and this runs once the request has been handled.
    std::function<void()> CloseRequested;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QPointer<QWidget> widget_;
    QPointer<QWidget> owner_;
    QPointer<QWidget> window_;
};
