/*
 * Glides a piece image along a path on a worker thread. On the GUI thread, Animate copies the
 * squares' pieces and rectangles into path_ and hands the job over; RunJob then plays that copy
 * between a begin and an end message. The threads share path_, the abort event and the atomic
 * Delay and Step. An abort skips the gliding, but the drops and lifts along the path still take
 * place.
 */
#include "framework/Animator.h"

#include <algorithm>
#include <cstdlib>

#include "framework/BoardMessages.h"
#include "platform/core/Finally.h"
#include "platform/core/TickSource.h"

TAnimator::TAnimator(TAnimationWait wait, TAnimationHost& host, TMessageSink* sink)
    : TWorkerThread(sink), wait_(wait), host_(host) {
    // Started in the body, when the event and path_ that the thread uses already exist.
    Start();
}

TAnimator::~TAnimator() {
    // The thread must end here: RunJob uses members that are gone by the time the base destructor
    // runs.
    Shutdown();
    WaitFor();
}

TAnimationPath TAnimator::TakePath(const TMovementPath& path, int high, bool reverse) {
    TAnimationPath result;
    high = std::min(high, static_cast<int>(path.size()) - 1);
    for (int i = 0; i <= high; ++i) {
        TAnimationSquare place;
        place.Entry = path[static_cast<size_t>(reverse ? high - i : i)];
        // Entry -1 names square 0 and -13 names square 12, so square 0 can carry a break too.
        place.Square = place.Entry >= 0 ? place.Entry : -place.Entry - 1;
        place.Piece = host_.GetSquarePiece(place.Square);
        place.Rect = host_.GetSquareRect(place.Square);
        result.Squares.push_back(place);
    }
    const TPoint image = host_.GetPieceImageSize();
    const int squareSize = host_.GetSquareSize();
    // A 40-pixel image on 32-pixel squares gives 4, so it overhangs the cell equally on both
    // sides.
    result.HotSpot = TPoint{(image.X - squareSize) / 2, (image.Y - squareSize) / 2};
    return result;
}

void TAnimator::Abort() {
    abortEvent_.SetEvent();
}

void TAnimator::StartJob(const TMovementPath& path, int high, bool reverse) {
    // The thread is idle: nobody waits on the event.
    abortEvent_.ResetEvent();
    // The host's square queries belong to the GUI thread, so they are made now and the worker sees
    // only the copy.
    path_ = TakePath(path, high, reverse);
    HandOver();
}

bool TAnimator::Animate(const TMovementPath& path, int high, bool reverse) {
    high = std::min(high, static_cast<int>(path.size()) - 1);
    if (high + 1 < 2)
        return false;
    if (wait_ == TAnimationWait::awNone) {
        if (Busy())
            return false;
        StartJob(path, high, reverse);
        return true;
    }
    // Input is dropped during this wait, and any result but a signalled idle event gives up
    // without starting a job.
    if (Busy() && host_.WaitPumping(IdleEvent(), true) != WAIT_OBJECT_0)
        return false;
    StartJob(path, high, reverse);
    host_.WaitPumping(IdleEvent(), false);
    return true;
}

bool TAnimator::WaitForIdle(bool pump) {
    if (pump)
        return host_.WaitPumping(IdleEvent(), true) == WAIT_OBJECT_0;
    return WaitForIdle();
}

void TAnimator::RunJob() {
    Post(GBM_ANIMATEBEGIN, 0, 0);
    // On this way out a begin message has no matching end message.
    if (Terminated())
        return;
    try {
        AnimatePath(path_, static_cast<int>(path_.Squares.size()) - 1);
    } catch (...) {
        // A failed animation ends quietly; the piece is already down.
    }
    // The last parameter is 1 after an abort, even one that came when the piece had already
    // landed.
    Post(GBM_ANIMATEEND, 0, Aborted() ? 1 : 0);
}

// Arrival is tested by equality, so the distance on each moving axis must be a whole number of
// steps, or the image would run past the target for good. AnimatePath sees to that before calling.
void TAnimator::StepTowards(TPoint& current, TPoint target, TPoint step, bool horizontal,
                            bool vertical, uint32_t& lastStep) {
    for (;;) {
        const bool reached =
            (!horizontal || current.X == target.X) && (!vertical || current.Y == target.Y);
        if (reached || Aborted())
            return;
        if (horizontal && current.X != target.X)
            current.X += step.X;
        if (vertical && current.Y != target.Y)
            current.Y += step.Y;
        host_.ImageMovedTo(current);
        WaitForNextStep(lastStep);
        lastStep = GetTickCount();
    }
}

void TAnimator::WaitForNextStep(uint32_t lastStep) {
    const uint32_t delay = Delay.load(std::memory_order_relaxed);
    // The unsigned difference survives the tick counter's wrap: from 0xFFFFFFFA to 4 is 10. The
    // loop sleeps again if the wait ends early, and a Delay of 0 does not sleep at all.
    for (uint32_t elapsed; (elapsed = GetTickCount() - lastStep) < delay;)
        if (abortEvent_.WaitFor(delay - elapsed) == WAIT_OBJECT_0)
            return;
}

void TAnimator::AnimatePath(const TAnimationPath& path, int high) {
    high = std::min(high, static_cast<int>(path.Squares.size()) - 1);
    if (high + 1 < 2)
        return;
    const auto& squares = path.Squares;
    int moving = -1;
    TPoint current;
    auto lift = [&](const TAnimationSquare& place) {
        moving = place.Piece;
        current = TPoint{place.Rect.Left, place.Rect.Top};
        host_.PieceLifted(place.Square, moving, path.HotSpot, current);
    };
    lift(squares[0]);
    uint32_t lastStep = GetTickCount();
    WithFinally(
        [&] {
            for (int i = 1; i <= high; ++i) {
                const TAnimationSquare& place = squares[static_cast<size_t>(i)];
                // A break puts the piece down on the previous square and lifts the one here;
                // current then equals the target, so no step follows.
                if (place.Entry < 0) {
                    host_.PieceDropped(squares[static_cast<size_t>(i - 1)].Square, moving);
                    lift(place);
                }
                const TPoint target{place.Rect.Left, place.Rect.Top};
                if (!Aborted()) {
                    // A step of 0 would never arrive (and the correction would divide by it).
                    const int step = std::max<int>(1, Step.load(std::memory_order_relaxed));
                    const int dx = target.X - current.X;
                    const int dy = target.Y - current.Y;
                    const TPoint delta{dx < 0 ? -step : step, dy < 0 ? -step : step};
                    // The rest is then a whole number of steps.
                    current.X += dx % delta.X;
                    // With dy -10 and a step of 3, delta.Y is -3 and the remainder -1: the image
                    // jumps one pixel and leaves -9, three steps.
                    current.Y += dy % delta.Y;
                    if (std::abs(dx) == std::abs(dy))
                        StepTowards(current, target, delta, true, true, lastStep);
                    else if (dx == 0)
                        StepTowards(current, target, delta, false, true, lastStep);
                    else if (dy == 0)
                        StepTowards(current, target, delta, true, false, lastStep);
                    else {
                        // An uneven distance is covered one axis after the other; the tick count's
                        // low bit picks which goes first.
                        const bool horizontalFirst = (GetTickCount() & 1) != 0;
                        StepTowards(current, target, delta, horizontalFirst, !horizontalFirst,
                                    lastStep);
                        StepTowards(current, target, delta, !horizontalFirst, horizontalFirst,
                                    lastStep);
                    }
                }
                // After an abort the glide stopped short or never began, so the position is set by
                // hand.
                current = target;
            }
        },
        [&] { host_.PieceDropped(squares[static_cast<size_t>(high)].Square, moving); });
}
