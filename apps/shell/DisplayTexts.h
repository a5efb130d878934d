#pragma once
// The texts the main window shows around the board: caption, state line and the cells of
// the history list, from the program's texts. Pure functions of the board's state, so the
// window only reads the control and hands the values in.
#include <cstdint>
#include <string>

#include "apps/shell/ProgramProfile.h"
#include "framework/Primitives.h"

// "Computer (Medium)" for a named level, "Computer [10]" for any other depth.
std::string ComputerName(const TProgramTexts& texts, int searchDepth);

// "<title> - player 2's name vs. player 1's name" in play mode, "<title> - Board Setup" in
// setup. computerPlayer: 0 nobody, 1 player 1, 2 player 2, 3 both.
std::string CaptionText(const TProgramTexts& texts, const std::string& title, bool setupMode,
                        int computerPlayer, int searchDepth);

// Who won once the game is over, else whose turn it is (empty when nobody is to move).
std::string StateText(const TProgramTexts& texts, bool gameOver, TPlayer winner, TPlayer turn);

// A move cell of the history list: the move text with its time while times are shown; an
// empty move stays empty.
std::string HistoryCellText(const TProgramTexts& texts, const std::string& moveText,
                            uint32_t moveTime, bool showTimes);

// The frame of the thinking animation for a tick counter: the frames run forward, then
// backward (0, 1, .., C-1, C-1, .., 1, 0, 0, 1, ..).
int ThinkFrameIndex(int thinkFrame, int frameCount);
