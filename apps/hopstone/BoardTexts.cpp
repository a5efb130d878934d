/*
 * Chooses label and animation sizes for a square size, and lists the moves that a square can
 * belong to.
 */
#include "apps/hopstone/BoardTexts.h"

#include "apps/hopstone/Profile.h"
#include "games/checkers/CheckersBoard.h"

using namespace checkers;

TSquareSizeStyle SquareSizeStyle(int squareSize) {
    // The bounds are inclusive: a size just above MediumSquareSize already gets the Large style,
    // {7, 3}.
    if (squareSize <= SmallSquareSize)
        return {5, 2};
    if (squareSize <= MediumSquareSize)
        return {6, 2};
    if (squareSize <= LargeSquareSize)
        return {7, 3};
    return {8, 3};
}

std::string PossibleMovesTip(const TMoveList& moves, TCheckersMove prefix, TPosition pos,
                             bool posSelected, bool twoDigits) {
    if (posSelected) {
        // With 9, 14, 18 selected and pos 14, the prefix shrinks to 9, 14. It is a copy, so the
        // board's selection is untouched.
        while (prefix.Count > 0 && prefix.Last() != pos)
            --prefix.Count;
    } else {
        // A move holds at most ten squares: nothing continues a full selection.
        if (prefix.Count >= MaxPathLength)
            return {};
        prefix.Path[prefix.Count++] = static_cast<uint8_t>(pos);
    }
    std::string tip;
    for (int i = moves.FindNext(prefix, -1); i >= 0; i = moves.FindNext(prefix, i)) {
        if (!tip.empty())
            tip += "\r\n";
        TCheckersMove move;
        moves.GetMove(i, move);
        tip += MoveToStr(move, twoDigits);
    }
    return tip;
}
