#pragma once
// The thread that shows a move being made: it lifts the moving piece, glides its image in
// small pixel steps along the movement path and puts it down on the last square.
#include <atomic>
#include <cstdint>
#include <vector>

#include "framework/AnimationHost.h"
#include "framework/Primitives.h"
#include "framework/WorkerThread.h"

// One place of an animated path, with what the control showed there at hand-over, so that
// a position replaced meanwhile cannot race the animation.
struct TAnimationSquare {
    int32_t Entry = 0; // the path's entry; below 0 breaks the motion (drop, then lift)
    int Square = 0;    // the square the entry names: the entry itself, or -entry - 1 below 0
    int Piece = -1;
    TRect Rect;
};
struct TAnimationPath {
    std::vector<TAnimationSquare> Squares;
    // Centres the piece image on a square: ((image width - SquareSize) div 2, likewise).
    TPoint HotSpot;
};

// How Animate waits for the animations it starts.
enum class TAnimationWait : uint8_t {
    awNone,    // it returns at once (False while one runs); a caller that needs it done waits
    awPumping, // it waits, delivering messages, for a running one and then for its own
};

class TAnimator : public TWorkerThread {
public:
    // sink may be null: then nothing is ever posted. The thread starts at once.
    TAnimator(TAnimationWait wait, TAnimationHost& host, TMessageSink* sink);
    ~TAnimator() override;

    // Animates path[0 .. high], reversed with reverse. False for fewer than two squares.
    // awNone: False while busy, otherwise returns at once. awPumping: waits (pumping, input
    // ignored) for a previous animation, then for its own while pumping.
    // GBM_ANIMATEBEGIN and GBM_ANIMATEEND carry the new Job().
    bool Animate(const TMovementPath& path, int high, bool reverse);
    using TWorkerThread::WaitForIdle;
    // pump: wait through the host's pumping wait, ignoring input.
    bool WaitForIdle(bool pump);

    // The motion itself; run by the thread, callable directly (for tests) on a path taken
    // with TakePath.
    virtual void AnimatePath(const TAnimationPath& path, int high);
    // What the control shows on the path's squares now (GUI thread).
    TAnimationPath TakePath(const TMovementPath& path, int high, bool reverse);

    // The stop request (GUI thread): the piece goes straight to its last square, and a wait
    // between two steps ends at once.
    void Abort();
    bool Aborted() const { return abortEvent_.IsSet(); }
    // Written directly by the board control. A Step of 0 moves like 1.
    std::atomic<uint8_t> Delay{10};
    std::atomic<uint8_t> Step{1};

protected:
    void Abandon() override { Abort(); }
    void RunJob() override;
    void EndJob() override { path_.Squares.clear(); }

private:
    void StartJob(const TMovementPath& path, int high, bool reverse);
    // Steps the image from current towards target on the axes given, until it arrives or
    // the animation is aborted.
    void StepTowards(TPoint& current, TPoint target, TPoint step, bool horizontal, bool vertical,
                     uint32_t& lastStep);
    // Sleeps until Delay milliseconds have passed since lastStep, or until an abort.
    void WaitForNextStep(uint32_t lastStep);

    const TAnimationWait wait_;
    TAnimationHost& host_;
    // Signalled by Abort: the stop request itself, and what the sleep between steps wakes for.
    TEvent abortEvent_{true, false};
    // Written by the GUI thread only while idle, emptied by the animation thread.
    TAnimationPath path_;
};
