#pragma once
// What a board control does its own way. Each game control hands the framework one set of
// these values; the framework reads them and never asks which program it runs in.
#include "framework/Animator.h"
#include "framework/BoardMessages.h"
#include "framework/Primitives.h"

struct TBoardBehaviour {
    TBoardMessages Messages;
    TCharWidth GameFileCharWidth;
    // awNone: a move's animation runs while the GUI thread waits for it without delivering
    // anything, and a change of the layout, the history or the window first stops a running
    // one. awPumping: the animation delivers messages while it runs, and those changes only
    // tell it to stop.
    TAnimationWait AnimationWait;
    // History navigation is posted to the window, and a target out of range is refused
    // before posting; otherwise it runs at once.
    bool PostsNavigation;
    // The playing state stops before the window goes (otherwise after, with the window gone).
    bool StopsPlayingBeforeWindowGoes;

    bool operator==(const TBoardBehaviour&) const = default;
};
