#pragma once
// Full-screen placement: a child widget taken out of its window and shown topmost over the
// whole monitor of that window (the task bar's part included), then put back.
#include <QObject>
#include <QPoint>
#include <QPointer>
#include <QWidget>

class TFullScreenPlacement : public QObject {
public:
    // Detaches widget and covers the monitor that holds owner. Keys reach owner first, as if
    // they had reached it; the detached window's activation counts as owner's.
    void Enter(QWidget* widget, QWidget* owner);
    // Puts the widget back into parent at pos and gives owner the focus again.
    void Leave(QWidget* parent, QPoint pos);
    bool Active() const { return widget_ != nullptr; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QPointer<QWidget> widget_;
    QPointer<QWidget> owner_;
};
