#pragma once
// The frames a glide shows, taken at each of its steps. The clock stands still, so the
// animator waits after every step; each paint of the control, on the GUI thread (also inside
// the wait of a move that only paints), keeps what the window shows once the moving piece has
// reached the next stop, then lets the clock on by one step.
#include <atomic>
#include <cstdint>
#include <utility>
#include <vector>

#include <QColor>
#include <QImage>
#include <QPaintEvent>
#include <QPoint>
#include <QScreen>

#include "platform/core/TickSource.h"

// The tests' tick source. Declare it before the control, so that no thread of the control
// reads it once it is gone.
class THeldClock {
public:
    THeldClock() {
        SetTickSource([this] { return running_ ? now_ += 1000 : now_.load(); });
    }
    ~THeldClock() { SetTickSource(nullptr); }
    THeldClock(const THeldClock&) = delete;
    THeldClock& operator=(const THeldClock&) = delete;

    // Far enough for one more step of any delay.
    void Tick() { now_ += 1000; }
    // From now on the time runs at every reading: nothing waits any longer.
    void Run() { running_ = true; }

private:
    std::atomic<uint32_t> now_{1000};
    std::atomic<bool> running_{false};
};

// Whether any pixel of image has the colour (a mark, say).
inline bool ImageHasColour(const QImage& image, const QColor& colour) {
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (image.pixelColor(x, y) == colour)
                return true;
    return false;
}

template <typename Control> class TGlideFilm : public Control {
public:
    using Control::Control;

    // Films the glides to come: stops are where the centre of the moving piece comes to
    // rest, in order; piece is its colour there.
    void Film(THeldClock& clock, std::vector<QPoint> stops, QColor piece) {
        clock_ = &clock;
        stops_ = std::move(stops);
        piece_ = piece;
        frames.clear();
        lost_ = false;
        paintsSinceStop_ = 0;
    }
    bool Filmed() const { return frames.size() == stops_.size(); }
    const std::vector<QPoint>& Stops() const { return stops_; }

    // One for each stop reached.
    std::vector<QImage> frames;

protected:
    void paintEvent(QPaintEvent* event) override {
        Control::paintEvent(event);
        if (lost_ || Filmed() || !clock_)
            return;
        // What the window shows now; grabbing the widget would paint it once more.
        const QImage frame = this->screen()->grabWindow(this->winId()).toImage();
        if (frame.pixelColor(stops_[frames.size()]) == piece_) {
            frames.push_back(frame);
            paintsSinceStop_ = 0;
            clock_->Tick();
        } else if (++paintsSinceStop_ > 1000) {
            // The piece never came there: let the glides run out instead of waiting for ever.
            lost_ = true;
            clock_->Run();
        }
    }

private:
    THeldClock* clock_ = nullptr;
    std::vector<QPoint> stops_;
    QColor piece_;
    bool lost_ = false;
    int paintsSinceStop_ = 0;
};
