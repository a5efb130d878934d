#pragma once
// What the parts of the board control's implementation share; not for users of the control.
#include <mutex>

#include <QCoreApplication>
#include <QMetaObject>

#include "framework/AnimationHost.h"
#include "framework/control/GameBoardControl.h"
#include "platform/core/Finally.h"
#include "platform/gui/PostedMessages.h"
#include "platform/gui/PumpingWait.h"

// The moving piece of an animation, as the animation thread hands it over.
struct TAnimationOverlay {
    bool Visible = false;
    int Square = -1;
    int Piece = -1;
    TPoint HotSpot;
    TPoint Position;
};

class TGameBoardControl::TAnimationHostAdapter : public TAnimationHost {
public:
    explicit TAnimationHostAdapter(TGameBoardControl& control) : control_(control) {}

    // GUI thread.
    int GetSquarePiece(int square) override { return control_.GetSquarePiece(square); }
    TRect GetSquareRect(int square) override { return control_.GetSquareRect(square); }
    int GetSquareSize() override { return control_.SquareSize(); }
    TPoint GetPieceImageSize() override {
        return {control_.pieceImages_.Width(), control_.pieceImages_.Height()};
    }
    uint32_t WaitPumping(TEvent& event, bool ignoreInput) override {
        const uint32_t result = WaitPumpingMessages(event, INFINITE, ignoreInput);
        // The animator never waits for this thread, so it may be done before the wait begins,
        // and the wait then returns at once. What it posted is still due before the wait
        // returns (a move handles its animation's messages inside the move).
        if (result == WAIT_OBJECT_0)
            QCoreApplication::sendPostedEvents(&control_, TWindowMessageEvent::EventType());
        return result;
    }
    TAnimationOverlay Overlay() {
        std::lock_guard lock(mutex_);
        return overlay_;
    }

    // Animation thread: hand over and ask the GUI thread to paint.
    void PieceLifted(int square, int piece, TPoint hotSpot, TPoint position) override {
        Change([&](TAnimationOverlay& o) {
            o = TAnimationOverlay{true, square, piece, hotSpot, position};
        });
    }
    void ImageMovedTo(TPoint position) override {
        Change([&](TAnimationOverlay& o) { o.Position = position; });
    }
    void PieceDropped(int, int) override {
        Change([](TAnimationOverlay& o) { o.Visible = false; });
    }

private:
    template <typename F> void Change(F&& change) {
        {
            std::lock_guard lock(mutex_);
            change(overlay_);
        }
        QMetaObject::invokeMethod(
            &control_, [this] { control_.update(); }, Qt::QueuedConnection);
    }

    TGameBoardControl& control_;
    std::mutex mutex_;
    TAnimationOverlay overlay_;
};
