#pragma once
// Building positions from a few pieces, and move lists as text, for the Checkers tests.
#include <cstdint>
#include <initializer_list>
#include <string>
#include <utility>

#include "games/checkers/CheckersBoard.h"

namespace checkers::test {

// The 32-character text form with the given pieces ('b', 'w', 'B', 'W') and the rest empty.
std::string BoardText(std::initializer_list<std::pair<TPosition, char>> pieces);

// The board set to those pieces with player to move.
void Place(TCheckersBoard& board, std::initializer_list<std::pair<TPosition, char>> pieces,
           TPlayer player);

// A white king on 1 before nine red men, all of which it can take: in six ways of ten squares
// and in three shorter ones.
std::string KingBeforeNineMenText();

// The moves in list order as two-digit texts joined by ", ".
std::string MovesText(const TMoveList& list);

uint32_t Bits(std::initializer_list<TPosition> positions);

} // namespace checkers::test
