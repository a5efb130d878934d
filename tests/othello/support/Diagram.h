#pragma once
// Positions for tests, drawn as eight rows of eight characters ("B", "W", anything else empty),
// row 1 first.
#include <initializer_list>
#include <string>

#include "games/othello/OthelloBoard.h"

namespace othello::test {

inline std::string Diagram(std::initializer_list<const char*> rows) {
    std::string text;
    for (const char* row : rows)
        text += row;
    return text;
}

inline void Place(TOthelloBoard& board, const std::string& text, TPlayer turn) {
    board.SetAsText(text);
    board.SetTurn(turn);
}

} // namespace othello::test
