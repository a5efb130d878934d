#pragma once
// Counts the move paths of a position the way the search walks the tree: one position per ply
// made once, CopyAndPlay into it. Board is the positions' class: TGameBoard reaches the game
// through the framework's interface only, a game's own final class has no virtual call in the
// tree, as in the game's own search. A finished game has no moves, so its paths end before they
// reach the depth.
#include <cstdint>
#include <memory>
#include <vector>

#include "framework/GameBoard.h"

template <typename Board = TGameBoard> class TPerft {
public:
    // Root must have had BeginSearch, so that the plies carry exact keys.
    TPerft(Board& root, int maxDepth) : root_(root) {
        for (int i = 0; i < maxDepth; ++i)
            plies_.push_back(root.Create());
    }

    // With bulk, the last ply is counted with GetMoveCount instead of being played.
    uint64_t Count(int depth, bool bulk) {
        if (depth <= 0)
            return 1;
        return bulk ? Count<true>(root_, depth) : Count<false>(root_, depth);
    }

private:
    template <bool Bulk> uint64_t Count(Board& node, int depth) {
        int count = node.GetMoveCount();
        if (Bulk && depth == 1)
            return static_cast<uint64_t>(count);
        auto& child = static_cast<Board&>(*plies_[static_cast<size_t>(depth - 1)]);
        if (depth == 1) {
            for (int i = 0; i < count; ++i)
                child.CopyAndPlay(node, i);
            return static_cast<uint64_t>(count);
        }
        uint64_t paths = 0;
        for (int i = 0; i < count; ++i) {
            child.CopyAndPlay(node, i);
            paths += Count<Bulk>(child, depth - 1);
        }
        return paths;
    }

    Board& root_;
    std::vector<std::unique_ptr<TGameBoard>> plies_;
};
