#include "games/checkers/CheckersGenerator.h"

namespace checkers {

namespace {

// The simple moves of pieces in direction, counted as GenerateSimpleMoves lists them.
constexpr int SimpleMoveCountOf(uint32_t pieces, uint32_t empty, int direction) {
    const uint32_t even = pieces & EvenRows, odd = pieces & OddRows;
    int count = 0;
    if (direction >= 0)
        count += std::popcount((pieces >> 4) & empty) +
                 std::popcount((even >> 5) & OddRows & empty) +
                 std::popcount((odd >> 3) & EvenRows & empty);
    if (direction <= 0)
        count += std::popcount((pieces << 4) & empty) +
                 std::popcount((even << 3) & OddRows & empty) +
                 std::popcount((odd << 5) & EvenRows & empty);
    return count;
}

} // namespace

int TMoveList::SimpleMoveCount(const TPieces& pieces, TPlayer player) {
    if (player != plSecond && player != plFirst)
        return 0;
    const bool red = player == plSecond;
    const uint32_t own = red ? pieces.RedPieces : pieces.WhitePieces;
    const uint32_t opponent = red ? pieces.WhitePieces : pieces.RedPieces;
    const uint32_t empty = ~(own | opponent), ownKings = own & pieces.Kings;
    const int forward = red ? 1 : -1;
    if (CanCapture(own, opponent, empty, forward) ||
        (ownKings != 0 && CanCapture(ownKings, opponent, empty, -forward)))
        return -1;
    return SimpleMoveCountOf(own, empty, forward) +
           (ownKings != 0 ? SimpleMoveCountOf(ownKings, empty, -forward) : 0);
}

void TMoveList::Generate(const TPieces& pieces, TPlayer player) {
    Clear();
    TMoveGenerator<TMoveList>::Run(*this, pieces, player);
}

void TMoveList::Generate(const TPieces& pieces, TPlayer player, bool capture) {
    Clear();
    TMoveGenerator<TMoveList>::Run(*this, pieces, player, capture);
}

} // namespace checkers
