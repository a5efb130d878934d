#pragma once
// The thread that shows a move being made: it lifts the moving piece, glides its image in
// small pixel steps along the movement path and puts it down on the last square.
#include <atomic>
#include <cstdint>
#include <mutex>
#include <vector>

#include "framework/AnimationHost.h"
#include "framework/BoardMessages.h"
#include "framework/MessageSink.h"
#include "framework/Primitives.h"
#include "platform/core/Event.h"
#include "platform/core/Thread.h"

// One place of an animated path, with what the control showed there at hand-over, so that
// a position replaced meanwhile cannot race the animation.
struct TAnimationSquare {
    int32_t Entry = 0;  // the path's entry; below 0 breaks the motion (drop, then lift)
    int Square = 0;     // the square the entry names: the entry itself, or -entry - 1 below 0
    int Piece = -1;
    TRect Rect;
};
struct TAnimationPath {
    std::vector<TAnimationSquare> Squares;
    // Centres the piece image on a square: ((image width - SquareSize) div 2, likewise).
    TPoint HotSpot;
};

class TAnimator : public TThread {
public:
    // sink may be null: then nothing is ever posted. The thread starts at once.
    TAnimator(TGameProgram program, TAnimationHost& host, TMessageSink* sink);
    ~TAnimator() override;

    // Animates path[0 .. high], reversed with reverse. False for fewer than two squares.
    // Hopstone: False while busy, otherwise returns at once. Flipstone: waits (pumping,
    // input ignored) for a previous animation, then for its own while pumping.
    bool Animate(const TMovementPath& path, int high, bool reverse);
    // The identity of the animation the last successful Animate started (in its messages).
    uint32_t Job() const { return job_.load(std::memory_order_relaxed); }
    bool Busy() const { return !idleEvent_.IsSet(); }
    // pump: wait through the host's pumping wait, ignoring input.
    bool WaitForIdle(bool pump);
    void Shutdown();
    void SetNotifyWindow(TWindowHandle window);
    TWindowHandle NotifyWindow() const;
    TEvent& IdleEvent() { return idleEvent_; }

    // The motion itself; run by the thread, callable directly (for tests) on a path taken
    // with TakePath.
    virtual void AnimatePath(const TAnimationPath& path, int high);
    TAnimationPath TakePath(const TMovementPath& path, int high, bool reverse);

    // Written directly by the board control. A Step of 0 moves like 1.
    std::atomic<bool> Aborted{false};
    std::atomic<uint8_t> Delay{10};
    std::atomic<uint8_t> Step{1};

protected:
    void Execute() override;

private:
    void Post(uint32_t msg, intptr_t wParam, intptr_t lParam, uint32_t job);
    void StartJob(const TMovementPath& path, int high, bool reverse);
    // Steps the image from current towards target on the axes given; false once aborted.
    void StepTowards(TPoint& current, TPoint target, TPoint step, bool horizontal, bool vertical,
                     uint32_t& lastStep);

    const TGameProgram program_;
    TAnimationHost& host_;
    TMessageSink* const sink_;
    mutable std::mutex notifyLock_;
    TWindowHandle notifyWindow_ = 0;
    TEvent idleEvent_{true, true};
    TEvent goEvent_{false, false};
    // Written by the GUI thread only while idle, emptied by the animation thread.
    TAnimationPath path_;
    std::atomic<uint32_t> job_{0};
    uint32_t animationJob_ = 0;
};
