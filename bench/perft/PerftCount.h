#pragma once
// Counts the move paths of a position the way the search walks the tree: through TGameBoard
// only, one position per ply made once, CopyAndPlay into it. A finished game has no moves,
// so its paths end before they reach the depth.
#include <cstdint>
#include <memory>
#include <vector>

#include "framework/GameBoard.h"

class TPerft {
public:
    // Root must have had BeginSearch, so that the plies carry exact keys.
    TPerft(TGameBoard& root, int maxDepth) : root_(root) {
        for (int i = 0; i < maxDepth; ++i)
            plies_.push_back(root.Create());
    }

    // With bulk, the last ply is counted with GetMoveCount instead of being played.
    uint64_t Count(int depth, bool bulk) { return depth <= 0 ? 1 : Count(root_, depth, bulk); }

private:
    uint64_t Count(TGameBoard& node, int depth, bool bulk) {
        int count = node.GetMoveCount();
        if (bulk && depth == 1)
            return static_cast<uint64_t>(count);
        TGameBoard& child = *plies_[static_cast<size_t>(depth - 1)];
        uint64_t paths = 0;
        for (int i = 0; i < count; ++i) {
            child.CopyAndPlay(node, i);
            paths += depth == 1 ? 1 : Count(child, depth - 1, bulk);
        }
        return paths;
    }

    TGameBoard& root_;
    std::vector<std::unique_ptr<TGameBoard>> plies_;
};
