// The move generator: mandatory captures, multi-jumps depth first, simple moves otherwise.
// Groups of pieces are found with one mask operation each; their bits are visited from the
// least significant upward, which is the descending order of positions.
#include <array>
#include <bit>

#include "games/checkers/CheckersMoveList.h"

namespace checkers {

namespace {

// A jump from a square: over Over onto Land (both bits), or none (zero bits).
struct TJump {
    uint32_t Over = 0;
    uint32_t Land = 0;
};

// Directions in the order a sequence tries them: down-left, down-right, up-left, up-right.
using TJumpTable = std::array<std::array<TJump, 4>, PositionCount>;

// Works in rows and columns, where the board edge is a plain range test. From P01 (row 0, column
// 1) down-right lands on row 2, column 3: over = 2 / 2 + 4 = 5 (P06), land = (3 - 1) / 2 + 8 = 9
// (P10).
constexpr TJumpTable MakeJumpTable() {
    TJumpTable table{};
    constexpr int rowSteps[4] = {1, 1, -1, -1};
    constexpr int colSteps[4] = {-1, 1, -1, 1};
    for (int pos = 0; pos < PositionCount; ++pos)
        for (int d = 0; d < 4; ++d) {
            int row = PositionRow(pos) + 2 * rowSteps[d], col = PositionCol(pos) + 2 * colSteps[d];
            // The entry stays zero, which ContinueJump rejects because no opponent bit matches. A
            // landing square on the board implies that the jumped one is too.
            if (row < 0 || row > 7 || col < 0 || col > 7)
                continue;
            int overRow = PositionRow(pos) + rowSteps[d], overCol = PositionCol(pos) + colSteps[d];
            int over = (overCol - ((overRow % 2) ^ 1)) / 2 + 4 * overRow;
            int land = (col - ((row % 2) ^ 1)) / 2 + 4 * row;
            table[pos][d] = TJump{0x80000000u >> over, 0x80000000u >> land};
        }
    return table;
}

constexpr TJumpTable JumpTable = MakeJumpTable();

} // namespace

// Walks capture sequences depth first with one shared path, move_, which is extended on the way
// down and restored on the way back. The list receives a copy at each dead end.
class TMoveGenerator {
public:
    explicit TMoveGenerator(TMoveList& list) : list_(list) {}

    void Generate(uint32_t own, uint32_t opponent, uint32_t kings, int forward) {
        const uint32_t empty = ~(own | opponent), ownKings = own & kings;
        Generate(own, opponent, kings, forward,
                 CanCapture(own, opponent, empty, forward) ||
                     (ownKings != 0 && CanCapture(ownKings, opponent, empty, -forward)));
    }

    void Generate(uint32_t own, uint32_t opponent, uint32_t kings, int forward, bool capture) {
        const uint32_t empty = ~(own | opponent);
        const uint32_t ownKings = own & kings, ownMen = own & ~kings;
        if (capture) {
            // Kings go first: AddJump keeps equal lengths in arrival order, so this puts their
            // sequences ahead of the men's. Direction 0 lets them jump both ways.
            if (ownKings != 0)
                GenerateJumps(ownKings, opponent, empty, 0);
            if (ownMen != 0)
                GenerateJumps(ownMen, opponent, empty, forward);
        } else {
            ForEachSimpleMove(own, ownKings, empty, forward, [this](TPosition from, TPosition to) {
                list_.AddSimpleMove(from, to);
            });
        }
    }

private:
    TMoveList& list_;
    TCheckersMove move_;
    // Positive for down, negative for up, 0 for both; set by GenerateJumps and read at each depth
    // of ContinueJump.
    int direction_ = 0;

    // landings are the empty squares reached by one group of first jumps; the source lies
    // delta positions before each, the jumped square overToLand before it.
    void AddFirstJumps(uint32_t landings, int delta, int overToLand, uint32_t opponent,
                       uint32_t empty) {
        for (; landings != 0; landings &= landings - 1) {
            TPosition to = LowestPosition(landings);
            // With delta 9 and overToLand 4, a landing on P10 (9) gives source 0 (P01) and jumped
            // square 5 (P06).
            TPosition from = static_cast<TPosition>(to - delta);
            const uint32_t toBit = PositionBit(to);
            const uint32_t overBit = PositionBit(to - overToLand);
            move_.Count = 2;
            move_.Path[0] = from;
            move_.Path[1] = to;
            move_.Captured = overBit;
            // The source becomes empty, so a king can return to it in a circular capture. The
            // jumped piece leaves opponent, so it cannot be taken twice.
            ContinueJump(to, opponent & ~overBit, (empty | PositionBit(from) | overBit) & ~toBit);
        }
    }

    // The same diagonal needs a different shift from even and odd rows, hence the split. The
    // parity masks also stop wrapping: P01 shifted by 4 and then 3 reaches P08, still in row 1,
    // and EvenRows drops it.
    void GenerateJumps(uint32_t pieces, uint32_t opponent, uint32_t empty, int direction) {
        direction_ = direction;
        const uint32_t even = pieces & EvenRows, odd = pieces & OddRows;
        if (direction >= 0) {
            AddFirstJumps((((even >> 4) & OddRows & opponent) >> 3) & EvenRows & empty, 7, 3,
                          opponent, empty);
            AddFirstJumps((((even >> 5) & OddRows & opponent) >> 4) & EvenRows & empty, 9, 4,
                          opponent, empty);
            AddFirstJumps((((odd >> 3) & EvenRows & opponent) >> 4) & OddRows & empty, 7, 4,
                          opponent, empty);
            AddFirstJumps((((odd >> 4) & EvenRows & opponent) >> 5) & OddRows & empty, 9, 5,
                          opponent, empty);
        }
        // Not an else: direction 0 runs both halves. Upward the deltas are negative, so to - delta
        // yields a higher-numbered source.
        if (direction <= 0) {
            AddFirstJumps((((even << 4) & OddRows & opponent) << 5) & EvenRows & empty, -9, -5,
                          opponent, empty);
            AddFirstJumps((((even << 3) & OddRows & opponent) << 4) & EvenRows & empty, -7, -4,
                          opponent, empty);
            AddFirstJumps((((odd << 5) & EvenRows & opponent) << 4) & OddRows & empty, -9, -4,
                          opponent, empty);
            AddFirstJumps((((odd << 4) & EvenRows & opponent) << 3) & OddRows & empty, -7, -3,
                          opponent, empty);
        }
    }

    // Records the path only where no further jump exists, so a capture that can go on is not
    // listed cut short. A man reaching its crown row ends there, as direction_ still allows
    // forward jumps alone.
    void ContinueJump(TPosition square, uint32_t opponent, uint32_t empty) {
        bool jumped = false;
        // Selects table entries 0 and 1 for down, 2 and 3 for up, or all four for direction 0.
        const int first = direction_ >= 0 ? 0 : 2, last = direction_ <= 0 ? 4 : 2;
        for (int d = first; d < last; ++d) {
            const TJump& jump = JumpTable[square][static_cast<size_t>(d)];
            if ((jump.Over & opponent) == 0 || (jump.Land & empty) == 0)
                continue;
            jumped = true;
            JumpStep(square, jump, opponent, empty);
        }
        if (!jumped)
            list_.AddJump(move_);
    }

    void JumpStep(TPosition square, const TJump& jump, uint32_t opponent, uint32_t empty) {
        // Nine squares can be jumped at most, so a sequence never outgrows the record.
        assert(move_.Count < MaxPathLength);
        const TPosition to = LowestPosition(jump.Land);
        move_.Path[move_.Count++] = to;
        move_.Captured |= jump.Over;
        // The masks are passed by value, so each branch has its own board and nothing but move_
        // needs undoing.
        ContinueJump(to, opponent & ~jump.Over,
                     (empty | PositionBit(square) | jump.Over) & ~jump.Land);
        --move_.Count;
        // Removes exactly the bit added above: a piece already captured is no longer in opponent
        // and cannot be jumped again.
        move_.Captured &= ~jump.Over;
    }
};

void TMoveList::Generate(const TPieces& pieces, TPlayer player) {
    Clear();
    TMoveGenerator generator(*this);
    if (player == plSecond)
        generator.Generate(pieces.RedPieces, pieces.WhitePieces, pieces.Kings, 1);
    else if (player == plFirst)
        generator.Generate(pieces.WhitePieces, pieces.RedPieces, pieces.Kings, -1);
}

// capture picks the branch without a check: true with no jump available gives an empty list, and
// false lists simple moves even if a jump exists.
void TMoveList::Generate(const TPieces& pieces, TPlayer player, bool capture) {
    Clear();
    TMoveGenerator generator(*this);
    if (player == plSecond)
        generator.Generate(pieces.RedPieces, pieces.WhitePieces, pieces.Kings, 1, capture);
    else if (player == plFirst)
        generator.Generate(pieces.WhitePieces, pieces.RedPieces, pieces.Kings, -1, capture);
}

} // namespace checkers
