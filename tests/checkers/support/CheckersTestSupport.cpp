#include "CheckersTestSupport.h"

#include <memory>
#include <vector>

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

std::string MovesText(const TMoveList& list) {
    std::string text;
    for (int i = 0; i < list.Count(); ++i)
        text += (i > 0 ? ", " : "") + MoveToStr(list[i], true);
    return text;
}

uint32_t Bits(std::initializer_list<TPosition> positions) {
    uint32_t bits = 0;
    for (TPosition pos : positions)
        bits |= PositionBit(pos);
    return bits;
}

namespace {
uint64_t PerftPly(std::vector<std::unique_ptr<TCheckersBoard>>& plies, TCheckersBoard& node,
                  int depth, bool bulk) {
    int count = node.GetMoveCount();
    if (bulk && depth == 1)
        return static_cast<uint64_t>(count);
    TCheckersBoard& child = *plies[static_cast<size_t>(depth - 1)];
    uint64_t total = 0;
    for (int i = 0; i < count; ++i) {
        child.CopyAndPlay(node, i);
        total += depth == 1 ? 1 : PerftPly(plies, child, depth - 1, bulk);
    }
    return total;
}
} // namespace

uint64_t Perft(TCheckersBoard& board, int depth, bool bulk) {
    if (depth <= 0)
        return 1;
    std::vector<std::unique_ptr<TCheckersBoard>> plies;
    for (int i = 0; i < depth; ++i)
        plies.push_back(std::make_unique<TCheckersBoard>());
    board.BeginSearch();
    return PerftPly(plies, board, depth, bulk);
}

} // namespace checkers::test
