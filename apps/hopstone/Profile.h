#pragma once
// Hopstone's window values (texts, sizes, setup pieces, menus, its six extra commands) and
// what its window computes without Qt: the record, the move-list tip, the label sizes.
#include <string>

#include "apps/shell/GameRecord.h"
#include "apps/shell/ProgramProfile.h"
#include "games/checkers/CheckersMoveList.h"

inline constexpr const char* ApplicationTitle = "Hopstone";
inline constexpr int32_t SmallSquareSize = 45;
inline constexpr int32_t MediumSquareSize = 60;
inline constexpr int32_t LargeSquareSize = 75;
// The suggestion searches one ply deeper than the easy level, whatever the level.
inline constexpr uint8_t SuggestionDepth = 4 + 1;

const TProgramProfile& HopstoneProfile();

// "WHITE:", "BLACK:" (Red won) or "NOT FINISHED:"; a Checkers game has no draw.
std::string GameRecordHeader(IGameRecordSource& game);
// The header, then the moves in playing order.
std::string GetGameRecordText(IGameRecordSource& game);

// The in-square labels' font size (points) and the animation step (pixels) for a square
// size: the board sizes are the bounds of the classes.
struct TSquareSizeStyle {
    int fontPoints;
    int animateStep;
};
TSquareSizeStyle SquareSizeStyle(int squareSize);

// The legal moves through pos, one per line (CR LF between them): with pos selected, the
// moves through the selection up to pos; otherwise the moves that continue the selection
// with pos. Empty when no move matches.
std::string PossibleMovesTip(const checkers::TMoveList& moves, checkers::TCheckersMove prefix,
                             checkers::TPosition pos, bool posSelected, bool twoDigits);
