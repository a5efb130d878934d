#pragma once
// What the Othello board control does its own way: its message numbers,
// UTF-16 file headers, animations that deliver messages while they run, navigation at once,
// and the playing state stopped before its window goes.
#include "framework/BoardBehaviour.h"

inline constexpr TBoardBehaviour OthelloBoardBehaviour{
    .Messages = {.GotoHistory = 0,
                 .BoardChange = 1030,
                 .TurnChange = 1031,
                 .HistoryChange = 1032,
                 .SelectionChange = 1033,
                 .BoardModeChange = 1034,
                 .PauseStateChange = 1035,
                 .PlayingStateChange = 1036,
                 .GameEnded = 1037,
                 .PaintSquare = 1038},
    .GameFileCharWidth = TCharWidth::cwUtf16,
    .AnimationWait = TAnimationWait::awPumping,
    .PostsNavigation = false,
    .StopsPlayingBeforeWindowGoes = true,
};
