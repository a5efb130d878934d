/*
 * Puts handlers on a board control's events that append the event's name to one list, so that a
 * test can compare the firing order or count one event. The handlers keep the log's address, so
 * the log must stay in place and live as long as the control may fire.
 */
#include "tests/framework/support/gui/ControlTesting.h"

#include <algorithm>

#include "framework/control/GameBoardControl.h"
#include "platform/gui/Application.h"

TEventLog::TEventLog(TGameBoardControl& c) {
    const auto hook = [this](TNotifyEvent& event, const char* name) {
        event = [this, name](TGameBoardControl*) { names.emplace_back(name); };
    };
    hook(c.OnHistoryChange, "HistoryChange");
    hook(c.OnTurnChange, "TurnChange");
    hook(c.OnBoardChange, "BoardChange");
    hook(c.OnGameEnded, "GameEnded");
    hook(c.OnAnimateBegin, "AnimateBegin");
    hook(c.OnAnimateEnd, "AnimateEnd");
    hook(c.OnThinkBegin, "ThinkBegin");
    hook(c.OnThinkEnd, "ThinkEnd");
    hook(c.OnMoveBegin, "MoveBegin");
    hook(c.OnMoveEnd, "MoveEnd");
    hook(c.OnSelectionChange, "SelectionChange");
    hook(c.OnPlayingStateChange, "PlayingStateChange");
    hook(c.OnBoardModeChange, "BoardModeChange");
    hook(c.OnPauseStateChange, "PauseStateChange");
    hook(c.OnSquareResize, "SquareResize");
    // Has an extra int& parameter, so hook cannot set it; the value is left unchanged.
    c.OnComputerMove = [this](TGameBoardControl*, int&) { names.emplace_back("ComputerMove"); };
}

int TEventLog::Count(const std::string& name) const {
    return static_cast<int>(std::count(names.begin(), names.end(), name));
}
