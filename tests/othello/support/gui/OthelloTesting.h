#pragma once
// What the Othello control tests share besides the board control tests' helpers: a shown
// control, positions to play from, and where a square lies on the screen.
#include <memory>
#include <string>
#include <vector>

#include "games/othello/control/Othello.h"
#include "tests/framework/support/gui/ControlTesting.h"

namespace othello::test {

// A control shown offscreen (so it has its window) with a fixed square size.
std::unique_ptr<TOthello> MakeShownOthello(int squareSize = 40);

// Places text (Diagram) with turn to move and enters play mode, the computer playing nobody.
void PlayFrom(TOthello& game, const std::string& text, TPlayer turn);

// The start position in play mode with the computer playing the given sides.
void StartNewGame(TOthello& game, uint8_t computerPlayer);

// Hooks the move events ("begin", "move D3", "capture D4", "null", "end") into a log that
// lives as long as the control.
const std::vector<std::string>& LogMoveEvents(TOthello& game);

// The centre of a square on the screen, in client coordinates.
QPoint SquareCenter(TOthello& game, int square);

} // namespace othello::test
