#pragma once
// The 32 playable squares of the Checkers board and their bits.
//
// Position p (P01 = 0 .. P32 = 31) is the bit 0x80000000 >> p, so P01 is the most significant
// bit and "down" (toward row 7, higher numbers) is a right shift:
//
//   row 0:    P01   P02   P03   P04      bits 31..28   (columns 1, 3, 5, 7)
//   row 1: P05   P06   P07   P08         bits 27..24   (columns 0, 2, 4, 6)
//   ...
//   row 7: P29   P30   P31   P32         bits  3..0
#include <bit>
#include <cassert>
#include <cstdint>
#include <string>

namespace checkers {

// clang-format off
enum TPosition : uint8_t {
    P01, P02, P03, P04, P05, P06, P07, P08, P09, P10, P11, P12, P13, P14, P15, P16,
    P17, P18, P19, P20, P21, P22, P23, P24, P25, P26, P27, P28, P29, P30, P31, P32,
};
// clang-format on
constexpr int PositionCount = 32;

// Rows 0, 2, 4, 6 and rows 1, 3, 5, 7.
constexpr uint32_t EvenRows = 0xF0F0F0F0u;
constexpr uint32_t OddRows = 0x0F0F0F0Fu;
// Red's far row (row 7) and White's (row 0).
constexpr uint32_t RedCrownRow = 0x0000000Fu;
constexpr uint32_t WhiteCrownRow = 0xF0000000u;

constexpr uint32_t PositionBit(int pos) {
    assert(pos >= 0 && pos < PositionCount);
    return 0x80000000u >> pos;
}

// The position of the least significant set bit (the highest-numbered position in mask).
constexpr TPosition LowestPosition(uint32_t mask) {
    assert(mask != 0);
    return static_cast<TPosition>(31 - std::countr_zero(mask));
}

constexpr int PositionRow(int pos) {
    return pos / 4;
}
constexpr int PositionCol(int pos) {
    return 2 * (pos % 4) + 1 - (pos / 4) % 2;
}

// "%2.2u" (01 .. 32) with TwoDigits, "%u" (1 .. 32) without.
std::string PositionToStr(TPosition pos, bool twoDigits);

void PositionToRowCol(TPosition pos, int& row, int& col);

// False for a square off the board or a light square; pos is then left unchanged.
bool RowColToPosition(int row, int col, TPosition& pos);

// True when Src and Dst are two rows and two columns apart; Jmp is the square between.
bool GetJumpedPosition(TPosition src, TPosition dst, TPosition& jmp);

// Some piece of pieces has an opponent piece on a diagonal neighbour with an empty square
// right behind it; looking down for direction >= 0, up for direction <= 0.
constexpr bool CanCapture(uint32_t pieces, uint32_t opponent, uint32_t empty, int direction) {
    // A jump is over a square of the other row parity onto one of the start's parity; the
    // parity masks drop the shifts that would wrap across the left or right edge.
    const uint32_t even = pieces & EvenRows, odd = pieces & OddRows;
    uint32_t landing = 0;
    if (direction >= 0) {
        landing |= (((even >> 4) & OddRows & opponent) >> 3) & EvenRows;
        landing |= (((even >> 5) & OddRows & opponent) >> 4) & EvenRows;
        landing |= (((odd >> 3) & EvenRows & opponent) >> 4) & OddRows;
        landing |= (((odd >> 4) & EvenRows & opponent) >> 5) & OddRows;
    }
    if (direction <= 0) {
        landing |= (((even << 4) & OddRows & opponent) << 5) & EvenRows;
        landing |= (((even << 3) & OddRows & opponent) << 4) & EvenRows;
        landing |= (((odd << 5) & EvenRows & opponent) << 4) & OddRows;
        landing |= (((odd << 4) & EvenRows & opponent) << 3) & OddRows;
    }
    return (landing & empty) != 0;
}

} // namespace checkers
