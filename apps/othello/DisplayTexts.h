#pragma once
// The texts the main window shows around the board: caption, state line, piece counter and
// the cells of the history list. Pure functions of the board's state, so the window only
// reads the control and hands the values in.
#include <cstdint>
#include <string>

#include "framework/Primitives.h"

// "Computer (Medium)" for a named level, "Computer [10]" for any other depth.
std::string ComputerName(int searchDepth);

// "<title> - Black's name vs. White's name" in play mode, "<title> - Board Setup" in setup.
// computerPlayer: 0 nobody, 1 White, 2 Black, 3 both.
std::string CaptionText(const std::string& title, bool setupMode, int computerPlayer,
                        int searchDepth);

// Who won once the game is over, else whose turn it is (empty when nobody is to move).
std::string StateText(bool gameOver, TPlayer winner, TPlayer turn);

std::string PiecesCountText(uint32_t blackCount, uint32_t whiteCount);

// A move cell of the history list: the move text, with its time appended while times are
// shown; an empty move stays empty.
std::string HistoryCellText(const std::string& moveText, uint32_t moveTime, bool showTimes);

// The frame of the thinking animation for a tick counter: the frames run forward, then
// backward (0, 1, .., C-1, C-1, .., 1, 0, 0, 1, ..).
int ThinkFrameIndex(int thinkFrame, int frameCount);
