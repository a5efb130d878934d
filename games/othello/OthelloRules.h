#pragma once
// Othello rules on bitboards: the 64 positions, the eight walking directions, legal
// placements, the flip walk and the list of legal moves that every position keeps.
//
// Bit n stands for position n = row * 8 + column, A1 = 0 at the top left:
//
//   A1 B1 C1 D1 E1 F1 G1 H1   bits  0 ..  7
//   A2 ...                H2   bits  8 .. 15
//   ...
//   A8 ...                H8   bits 56 .. 63
#include <array>
#include <bit>
#include <cassert>
#include <cstdint>
#include <memory>
#include <string>
// Targets and flips take vector instructions where the target machine has them.
#if defined(__AVX512VL__) && defined(__AVX512CD__)
#define OTHELLO_VECTORS 1
#include <immintrin.h>
#endif

#include "framework/Primitives.h"

namespace othello {

enum TPosition : uint8_t {
    A1,
    B1,
    C1,
    D1,
    E1,
    F1,
    G1,
    H1,
    A2,
    B2,
    C2,
    D2,
    E2,
    F2,
    G2,
    H2,
    A3,
    B3,
    C3,
    D3,
    E3,
    F3,
    G3,
    H3,
    A4,
    B4,
    C4,
    D4,
    E4,
    F4,
    G4,
    H4,
    A5,
    B5,
    C5,
    D5,
    E5,
    F5,
    G5,
    H5,
    A6,
    B6,
    C6,
    D6,
    E6,
    F6,
    G6,
    H6,
    A7,
    B7,
    C7,
    D7,
    E7,
    F7,
    G7,
    H7,
    A8,
    B8,
    C8,
    D8,
    E8,
    F8,
    G8,
    H8,
};

constexpr uint64_t PositionBit(int pos) {
    assert(pos >= 0 && pos < 64);
    return uint64_t{1} << pos;
}

// A position's two bitboards, Black's first; a bit is set in at most one of them.
struct TPieces {
    uint64_t BlackPieces = 0;
    uint64_t WhitePieces = 0;
};

// Two bytes: the null-move flag (non-zero for a pass), then the placed position.
struct TOthelloMove {
    uint8_t NullMove = 1;
    uint8_t Pos = 0;

    static constexpr TOthelloMove Placement(int pos) {
        return TOthelloMove{0, static_cast<uint8_t>(pos)};
    }
    static constexpr TOthelloMove Pass() { return TOthelloMove{1, 0}; }
    constexpr bool IsNull() const { return NullMove != 0; }

    // Every pass equals every other, whatever its position byte holds.
    friend constexpr bool operator==(TOthelloMove a, TOthelloMove b) {
        if (a.IsNull() || b.IsNull())
            return a.IsNull() == b.IsNull();
        return a.Pos == b.Pos;
    }
};
static_assert(sizeof(TOthelloMove) == 2);

struct TDirection {
    bool ShiftLeft;    // toward higher ordinals
    uint8_t Shift;     // 1, 7, 8 or 9
    uint64_t StepMask; // positions from which one more step stays on the board
};

// The order of this table is the order of every walk, and so of flips and capture events.
inline constexpr TDirection Directions[8] = {
    {true, 1, 0x7F7F7F7F7F7F7F7Full},  // toward column H
    {false, 1, 0xFEFEFEFEFEFEFEFEull}, // toward column A
    {true, 8, 0x00FFFFFFFFFFFFFFull},  // toward row 8
    {false, 8, 0xFFFFFFFFFFFFFF00ull}, // toward row 1
    {true, 9, 0x007F7F7F7F7F7F7Full},  // toward H8
    {false, 9, 0xFEFEFEFEFEFEFE00ull}, // toward A1
    {true, 7, 0x00FEFEFEFEFEFEFEull},  // toward A8
    {false, 7, 0x7F7F7F7F7F7F7F00ull}, // toward H1
};

constexpr uint64_t ShiftBy(const TDirection& d, uint64_t bits) {
    return d.ShiftLeft ? bits << d.Shift : bits >> d.Shift;
}
// One step that never wraps from one edge of the board to the other.
constexpr uint64_t SafeShift(const TDirection& d, uint64_t bits) {
    return ShiftBy(d, bits & d.StepMask);
}
constexpr int StepOf(const TDirection& d) {
    return d.ShiftLeft ? d.Shift : -d.Shift;
}

std::string PositionToStr(int pos);
std::string MoveToStr(TOthelloMove move);
void PositionToRowCol(int pos, int& row, int& col);
// False, with pos untouched, when row or column lies outside 0 .. 7.
bool RowColToPosition(int row, int col, int& pos);

namespace othello_detail {

// The targets along one line direction and its opposite at once, by doubling: after the
// first two steps a run is extended by two discs a step, so six discs take four steps.
// Inner keeps the discs that may lie inside a run (columns B to G where a step changes the
// column), so that no shift carries a run across an edge.
template <int Shift>
constexpr uint64_t PairTargets(uint64_t own, uint64_t opponent, uint64_t inner) {
    const uint64_t over = opponent & inner;
    uint64_t up = over & (own << Shift);
    uint64_t down = over & (own >> Shift);
    up |= over & (up << Shift);
    down |= over & (down >> Shift);
    const uint64_t pairUp = over & (over << Shift);
    const uint64_t pairDown = pairUp >> Shift;
    up |= pairUp & (up << 2 * Shift);
    down |= pairDown & (down >> 2 * Shift);
    up |= pairUp & (up << 2 * Shift);
    down |= pairDown & (down >> 2 * Shift);
    return (up << Shift) | (down >> Shift);
}

constexpr uint64_t InnerColumns = 0x7E7E7E7E7E7E7E7Eull;

} // namespace othello_detail

// The empty positions where the owner of Own may place against Opponent.
constexpr uint64_t LegalMoveTargetsScalar(uint64_t own, uint64_t opponent) {
    using namespace othello_detail;
    const uint64_t targets =
        PairTargets<1>(own, opponent, InnerColumns) | PairTargets<8>(own, opponent, ~uint64_t{0}) |
        PairTargets<7>(own, opponent, InnerColumns) | PairTargets<9>(own, opponent, InnerColumns);
    return targets & ~(own | opponent);
}

#ifdef OTHELLO_VECTORS
// LegalMoveTargetsScalar with the four line directions in the lanes of one vector.
inline uint64_t LegalMoveTargets(uint64_t own, uint64_t opponent) {
    using othello_detail::InnerColumns;
    const __m256i shift = _mm256_setr_epi64x(1, 8, 7, 9);
    const __m256i shift2 = _mm256_add_epi64(shift, shift);
    const __m256i mine = _mm256_set1_epi64x(static_cast<int64_t>(own));
    const __m256i over = _mm256_and_si256(_mm256_set1_epi64x(static_cast<int64_t>(opponent)),
                                          _mm256_setr_epi64x(static_cast<int64_t>(InnerColumns), -1,
                                                             static_cast<int64_t>(InnerColumns),
                                                             static_cast<int64_t>(InnerColumns)));
    __m256i up = _mm256_and_si256(over, _mm256_sllv_epi64(mine, shift));
    __m256i down = _mm256_and_si256(over, _mm256_srlv_epi64(mine, shift));
    up = _mm256_or_si256(up, _mm256_and_si256(over, _mm256_sllv_epi64(up, shift)));
    down = _mm256_or_si256(down, _mm256_and_si256(over, _mm256_srlv_epi64(down, shift)));
    const __m256i pairUp = _mm256_and_si256(over, _mm256_sllv_epi64(over, shift));
    const __m256i pairDown = _mm256_srlv_epi64(pairUp, shift);
    up = _mm256_or_si256(up, _mm256_and_si256(pairUp, _mm256_sllv_epi64(up, shift2)));
    down = _mm256_or_si256(down, _mm256_and_si256(pairDown, _mm256_srlv_epi64(down, shift2)));
    up = _mm256_or_si256(up, _mm256_and_si256(pairUp, _mm256_sllv_epi64(up, shift2)));
    down = _mm256_or_si256(down, _mm256_and_si256(pairDown, _mm256_srlv_epi64(down, shift2)));
    const __m256i targets =
        _mm256_or_si256(_mm256_sllv_epi64(up, shift), _mm256_srlv_epi64(down, shift));
    const __m128i half =
        _mm_or_si128(_mm256_castsi256_si128(targets), _mm256_extracti128_si256(targets, 1));
    const auto all = static_cast<uint64_t>(
        _mm_cvtsi128_si64(_mm_or_si128(half, _mm_unpackhi_epi64(half, half))));
    return all & ~(own | opponent);
}
#else
inline uint64_t LegalMoveTargets(uint64_t own, uint64_t opponent) {
    return LegalMoveTargetsScalar(own, opponent);
}
#endif
inline bool HasLegalMove(uint64_t own, uint64_t opponent) {
    return LegalMoveTargets(own, opponent) != 0;
}
// Player 1 is White, player 2 Black; anybody else cannot move.
bool PlayerCanMove(const TPieces& pieces, TPlayer player);

// Calls flip(q) for every disc that a placement at pos turns, in the order of the flip walk:
// direction by direction, each run from the far end back toward pos. Reads the bitboards
// as they were before the placement only.
template <typename Flip>
inline void ForEachFlip(int pos, uint64_t mover, uint64_t opponent, Flip&& flip) {
    for (const TDirection& d : Directions) {
        uint64_t cursor = ShiftBy(d, PositionBit(pos) & d.StepMask);
        int last = pos;
        while ((cursor & opponent & d.StepMask) != 0) {
            cursor = ShiftBy(d, cursor);
            last += StepOf(d);
        }
        if (last != pos && (cursor & mover) != 0)
            for (int q = last; q != pos; q -= StepOf(d))
                flip(q);
    }
}

namespace othello_detail {

// Rays[p][d]: the positions from p outward in direction d, p itself left out.
using TRays = std::array<std::array<uint64_t, 8>, 64>;
constexpr TRays MakeRays() {
    TRays rays{};
    for (int p = 0; p < 64; ++p)
        for (size_t d = 0; d < 8; ++d)
            for (uint64_t bit = uint64_t{1} << p; (bit = SafeShift(Directions[d], bit)) != 0;)
                rays[static_cast<size_t>(p)][d] |= bit;
    return rays;
}
inline constexpr TRays Rays = MakeRays();

} // namespace othello_detail

// The set of discs a placement at pos turns: the flip walk's set without its order, read from
// the ray of each direction: the ray's first position that is not an opponent disc must hold
// a mover's disc, and the positions before it flip. Rays toward higher ordinals meet that
// position at their lowest bit, the others at their highest.
inline uint64_t FlippedByScalar(int pos, uint64_t mover, uint64_t opponent) {
    const auto& rays = othello_detail::Rays[static_cast<size_t>(pos)];
    static_assert(Directions[0].ShiftLeft && !Directions[1].ShiftLeft,
                  "directions come in pairs, up first");
    uint64_t flipped = 0;
#pragma GCC unroll 4
    for (size_t d = 0; d < 8; d += 2) {
        const uint64_t up = rays[d], down = rays[d + 1];
        const uint64_t upStops = up & ~opponent, downStops = down & ~opponent;
        const uint64_t upFirst = upStops & (0 - upStops);
        // With no stop downward, bit 0 stands in; it is either off the ray or an opponent disc.
        const uint64_t downFirst = (uint64_t{1} << 63 >> std::countl_zero(downStops | 1)) & down;
        // Masks, not branches: whether a run is bracketed cannot be predicted.
        flipped |= (upFirst - 1) & up & (0 - static_cast<uint64_t>((upFirst & mover) != 0));
        flipped |=
            (0 - (downFirst << 1)) & down & (0 - static_cast<uint64_t>((downFirst & mover) != 0));
    }
    return flipped;
}

#ifdef OTHELLO_VECTORS
namespace othello_detail {

// The rays of a position as two rows of four lanes: the upward directions, then the downward.
struct alignas(64) TRayLanes {
    uint64_t Up[4];
    uint64_t Down[4];
};
constexpr std::array<TRayLanes, 64> MakeRayLanes() {
    std::array<TRayLanes, 64> lanes{};
    for (size_t p = 0; p < 64; ++p)
        for (size_t d = 0; d < 4; ++d) {
            lanes[p].Up[d] = Rays[p][2 * d];
            lanes[p].Down[d] = Rays[p][2 * d + 1];
        }
    return lanes;
}
inline constexpr std::array<TRayLanes, 64> RayLanes = MakeRayLanes();

} // namespace othello_detail

// FlippedByScalar with the four upward and the four downward directions one vector each.
inline uint64_t FlippedBy(int pos, uint64_t mover, uint64_t opponent) {
    const auto& lanes = othello_detail::RayLanes[static_cast<size_t>(pos)];
    const __m256i up = _mm256_load_si256(reinterpret_cast<const __m256i*>(lanes.Up));
    const __m256i down = _mm256_load_si256(reinterpret_cast<const __m256i*>(lanes.Down));
    const __m256i own = _mm256_set1_epi64x(static_cast<int64_t>(mover));
    const __m256i opp = _mm256_set1_epi64x(static_cast<int64_t>(opponent));
    const __m256i zero = _mm256_setzero_si256();
    const __m256i upStops = _mm256_andnot_si256(opp, up);
    const __m256i upFirst = _mm256_and_si256(upStops, _mm256_sub_epi64(zero, upStops));
    const __m256i upRun = _mm256_and_si256(_mm256_add_epi64(upFirst, _mm256_set1_epi64x(-1)), up);
    const __m256i downStops =
        _mm256_or_si256(_mm256_andnot_si256(opp, down), _mm256_set1_epi64x(1));
    const __m256i downFirst = _mm256_and_si256(
        _mm256_srlv_epi64(_mm256_set1_epi64x(INT64_MIN), _mm256_lzcnt_epi64(downStops)), down);
    const __m256i downRun =
        _mm256_and_si256(_mm256_sub_epi64(zero, _mm256_add_epi64(downFirst, downFirst)), down);
    const __m256i flipped =
        _mm256_or_si256(_mm256_maskz_mov_epi64(_mm256_test_epi64_mask(upFirst, own), upRun),
                        _mm256_maskz_mov_epi64(_mm256_test_epi64_mask(downFirst, own), downRun));
    const __m128i half =
        _mm_or_si128(_mm256_castsi256_si128(flipped), _mm256_extracti128_si256(flipped, 1));
    return static_cast<uint64_t>(
        _mm_cvtsi128_si64(_mm_or_si128(half, _mm_unpackhi_epi64(half, half))));
}
#else
inline uint64_t FlippedBy(int pos, uint64_t mover, uint64_t opponent) {
    return FlippedByScalar(pos, mover, opponent);
}
#endif

// The legal moves of one position. Keeps its buffer between generations and grows it by
// 32 entries at a time, so a position object nearly never allocates.
class TMoveList {
public:
    static constexpr int GrowBy = 32;

    TMoveList() = default;
    TMoveList(const TMoveList&) = delete;
    TMoveList& operator=(const TMoveList&) = delete;

    int Count() const { return count_; }
    int Capacity() const { return capacity_; }
    const TOthelloMove& operator[](int index) const {
        assert(index >= 0 && index < count_);
        return items_[static_cast<size_t>(index)];
    }

    // Clear, then the placements of player (1 White, 2 Black) in ascending order; never a pass.
    void Generate(const TPieces& pieces, TPlayer player);
    // One placement per set bit, in ascending order of position.
    void AddPositions(uint64_t mask);
    void AddNullMove() { Append(TOthelloMove::Pass()); }
    // Count is cut to the new capacity when it was larger.
    void SetCapacity(int capacity);
    void Clear() { count_ = 0; }

    // A null move for an index out of range.
    TOthelloMove GetMove(int index) const {
        if (index < 0 || index >= count_)
            return TOthelloMove::Pass();
        return items_[static_cast<size_t>(index)];
    }
    int IndexOf(TOthelloMove move) const;
    bool Contains(TOthelloMove move) const { return IndexOf(move) >= 0; }
    bool ContainsPosition(int pos) const { return Contains(TOthelloMove::Placement(pos)); }

private:
    void Append(TOthelloMove move) {
        if (count_ == capacity_)
            SetCapacity(capacity_ + GrowBy);
        items_[static_cast<size_t>(count_++)] = move;
    }

    std::unique_ptr<TOthelloMove[]> items_;
    int count_ = 0;
    int capacity_ = 0;
};

} // namespace othello
