#pragma once
// What the Checkers board control does its own way: its message numbers,
// 8-bit file headers, animations that run while the GUI thread waits, posted navigation,
// and the playing state stopped once its window has gone.
#include "framework/BoardBehaviour.h"

inline constexpr TBoardBehaviour CheckersBoardBehaviour{
    .Messages = {.GotoHistory = 1030,
                 .BoardChange = 1031,
                 .TurnChange = 1032,
                 .HistoryChange = 1033,
                 .SelectionChange = 1034,
                 .BoardModeChange = 1035,
                 .PauseStateChange = 1036,
                 .PlayingStateChange = 1037,
                 .GameEnded = 1038,
                 .PaintSquare = 0},
    .GameFileCharWidth = TCharWidth::cw8Bit,
    .AnimationWait = TAnimationWait::awNone,
    .PostsNavigation = true,
    .StopsPlayingBeforeWindowGoes = false,
};
