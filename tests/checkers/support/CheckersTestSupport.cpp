/*
 * Turns short piece lists into boards and move lists back into text, so that tests can state
 * positions and expected moves literally. BoardText fills a blank string indexed by square, Place
 * loads that string and then sets the side to move, and MovesText joins the moves in list order.
 */
#include "CheckersTestSupport.h"

namespace checkers::test {

std::string BoardText(std::initializer_list<std::pair<TPosition, char>> pieces) {
    std::string text(PositionCount, ' ');
    for (auto [pos, piece] : pieces)
        text[pos] = piece;
    return text;
}

void Place(TCheckersBoard& board, std::initializer_list<std::pair<TPosition, char>> pieces,
           TPlayer player) {
    board.SetAsText(BoardText(pieces));
    board.SetTurn(player);
}

std::string KingBeforeNineMenText() {
    return BoardText({{P01, 'W'},
                      {P06, 'b'},
                      {P07, 'b'},
                      {P08, 'b'},
                      {P14, 'b'},
                      {P15, 'b'},
                      {P16, 'b'},
                      {P22, 'b'},
                      {P23, 'b'},
                      {P24, 'b'}});
}

std::string MovesText(const TMoveList& list) {
    std::string text;
    for (int i = 0; i < list.Count(); ++i)
        text += (i > 0 ? ", " : "") + MoveToStr(list[i], true);
    return text;
}

// Naming a square twice changes nothing, since the bits are combined with OR.
uint32_t Bits(std::initializer_list<TPosition> positions) {
    uint32_t bits = 0;
    for (TPosition pos : positions)
        bits |= PositionBit(pos);
    return bits;
}

} // namespace checkers::test
