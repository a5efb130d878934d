#include "framework/Animator.h"

TAnimator::TAnimator(TGameProgram program, TAnimationHost& host, TMessageSink* sink)
    : program_(program), host_(host), sink_(sink) {
    Start();
}

TAnimator::~TAnimator() {
    Shutdown();
    WaitFor();
}

bool TAnimator::Animate(const TMovementPath&, int, bool) { return false; }
bool TAnimator::WaitForIdle(bool) { return idleEvent_.WaitFor(INFINITE) == WAIT_OBJECT_0; }

void TAnimator::Shutdown() {
    Aborted.store(true, std::memory_order_relaxed);
    SetPriority(TThreadPriority::tpTimeCritical);
    Terminate();
    goEvent_.SetEvent();
}

void TAnimator::SetNotifyWindow(TWindowHandle window) {
    std::lock_guard lock(notifyLock_);
    notifyWindow_ = window;
}

TWindowHandle TAnimator::NotifyWindow() const {
    std::lock_guard lock(notifyLock_);
    return notifyWindow_;
}

void TAnimator::AnimatePath(const TAnimationPath&, int) {}
TAnimationPath TAnimator::TakePath(const TMovementPath&, int, bool) { return {}; }

void TAnimator::Post(uint32_t, intptr_t, intptr_t, uint32_t) {}
void TAnimator::StartJob(const TMovementPath&, int, bool) {}

void TAnimator::Execute() {
    while (!Terminated()) {
        goEvent_.WaitFor(INFINITE);
        idleEvent_.SetEvent();
    }
}
