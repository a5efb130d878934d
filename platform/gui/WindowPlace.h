#pragma once
// Where a top-level window stands: its frame's top-left corner. On a desktop the window
// manager frames a window some time after the toolkit created it; until then the toolkit
// takes the client area for the whole window, and a place read or applied then is off by
// the frame. This keeps the place that was asked for until the frame is known, then puts
// the frame there, and from then on reads the window's own frame.
#include <QObject>
#include <QPoint>
#include <functional>

class QWidget;

class TWindowPlace : public QObject {
public:
    explicit TWindowPlace(QWidget* window);

    // Puts the frame's top-left corner at topLeft, now or once the frame is known.
    void Apply(QPoint topLeft);
    // The frame's top-left corner; the place applied while the frame is not known yet.
    QPoint Read() const;

    // Whether the window manager has framed the window (or there is none); tests replace it.
    std::function<bool(const QWidget& window)> FrameKnown;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void Settle();

    QWidget* window_;
    QPoint wanted_;
    // The frame is known and was put where it was wanted.
    bool settled_ = false;
};
