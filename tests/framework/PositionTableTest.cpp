// test-kind: threaded
#include <gtest/gtest.h>

#include "framework/PositionTable.h"
#include "tests/support/PopulateAdvice.h"

#include <chrono>
#include <fstream>
#include <thread>

namespace {
constexpr uint32_t DefaultMemory = 1048576;
// Rounded up, so the table may pass its limit by less than one entry: 74899 * 14 is 1048586, ten
// bytes over.
constexpr uint32_t WholeLimit = (DefaultMemory + 13) / 14; // 74899 entries

int64_t KeyOf(uint32_t hi, uint32_t lo) {
    return static_cast<int64_t>((uint64_t{hi} << 32) | lo);
}
} // namespace

// A started entry counts as a whole one: 15 bytes give 2 entries, and GetSize then reports 28
// rather than 15. Zero still gives one entry, which keeps the modulo by the count defined.
TEST(PositionTableTest, SizeRoundsUpAndKeepsOneEntry) {
    struct Case {
        uint32_t bytes;
        uint32_t count;
    };
    for (Case c : {Case{15, 2}, Case{14, 1}, Case{1, 1}, Case{0, 1}, Case{28, 2}, Case{29, 3},
                   Case{DefaultMemory, WholeLimit}}) {
        TPositionTable table;
        table.SetSize(c.bytes);
        EXPECT_EQ(table.Count(), c.count) << c.bytes;
        EXPECT_EQ(table.GetSize(), c.count * 14) << c.bytes;
    }
    TPositionTable table;
    table.SetCount(0);
    EXPECT_EQ(table.Count(), 1u);
}

// The estimate is branching to the power of depth, held to the byte limit. 10^4 gives 10000
// entries, while 10^5 exceeds 74899 and is capped. 4^16 is 2^32, which would wrap to 0 in 32 bits,
// and 10^31 does not fit 64 bits either, so the cap has to act before the product overflows. Zero
// branching, a depth of zero or less and a zero limit all end at one entry.
TEST(PositionTableTest, AllocateEstimatesWithoutOverflow) {
    struct Case {
        int branching;
        int depth;
        uint32_t maxBytes;
        uint32_t count;
    };
    for (Case c :
         {Case{10, 4, DefaultMemory, 10000}, Case{4, 8, DefaultMemory, 65536},
          Case{10, 5, DefaultMemory, WholeLimit}, Case{4, 16, DefaultMemory, WholeLimit},
          Case{10, 31, DefaultMemory, WholeLimit}, Case{10, 0, DefaultMemory, 1},
          Case{10, -3, DefaultMemory, 1}, Case{10, 4, 0, 1}, Case{0, 4, DefaultMemory, 1}}) {
        TPositionTable table;
        table.Allocate(c.branching, c.depth, c.maxBytes);
        EXPECT_EQ(table.Count(), c.count) << c.branching << "^" << c.depth << " in " << c.maxBytes;
    }
}

TEST(PositionTableTest, AllocateKeepsContentsOnlyForTheSameSize) {
    TPositionTable table;
    table.Allocate(10, 4, DefaultMemory);
    table.Store(3, bkExact, 12345, 77, 2);
    table.Allocate(10, 4, DefaultMemory);
    int score = 0, move = -1;
    ASSERT_TRUE(table.Lookup(3, -100, 100, 12345, score, move));
    EXPECT_EQ(score, 77);
    EXPECT_EQ(move, 2);

    // The estimate is now capped at 74899 entries instead of 10000, and the changed count empties
    // the table.
    table.Allocate(10, 5, DefaultMemory);
    move = -1;
    // Depth 0 asks for the least, so the stored depth cannot be what makes this lookup miss.
    EXPECT_FALSE(table.Lookup(0, -100, 100, 12345, score, move));
    EXPECT_EQ(move, -1);
    for (uint32_t i = 0; i < table.Count(); ++i)
        ASSERT_EQ(+table.Entries()[i].DepthBound, 0);
}

// An upper bound of 40 settles a window whose Alpha is 40 or more, and a lower bound of 60 settles
// one whose Beta is 50; the score given back is that edge, not the stored value. With Alpha 30 the
// true score could still lie inside the window, so there is no answer and score keeps its 0. An
// exact value answers for any of the windows tried.
TEST(PositionTableTest, BoundsAnswerOnlyOutsideTheWindowWithTheWindowEdge) {
    struct Case {
        TBoundKind bound;
        int value;
        int alpha, beta;
        bool answers;
        int score;
    };
    for (Case c : {Case{bkUpper, 40, 50, 100, true, 50}, Case{bkUpper, 40, 40, 100, true, 40},
                   Case{bkUpper, 40, 30, 100, false, 0}, Case{bkLower, 60, -100, 50, true, 50},
                   Case{bkLower, 60, -100, 70, false, 0}, Case{bkExact, 60, -100, 50, true, 60},
                   Case{bkExact, -5, 10, 20, true, -5}}) {
        TPositionTable table;
        table.SetCount(16);
        table.Store(4, c.bound, 99, c.value, 1);
        int score = 0, move = -1;
        EXPECT_EQ(table.Lookup(4, c.alpha, c.beta, 99, score, move), c.answers)
            << int(c.bound) << " " << c.value << " (" << c.alpha << ", " << c.beta << ")";
        EXPECT_EQ(score, c.score);
        // The move is handed out even when the bound gives no answer, since it still helps to
        // order the moves.
        EXPECT_EQ(move, 1);
    }
}

TEST(PositionTableTest, DeeperEntriesAnswerShallowerLookupsAndAlwaysYieldTheirMove) {
    TPositionTable table;
    table.SetCount(16);
    table.Store(6, bkExact, 42, 9, 5);
    for (int depth = 1; depth <= 6; ++depth) {
        int score = 0, move = -1;
        EXPECT_TRUE(table.Lookup(depth, -100, 100, 42, score, move)) << depth;
        EXPECT_EQ(score, 9);
    }
    int score = 0, move = -1;
    // Depth 7 asks for more than the stored 6, so the score stays untouched while the move is
    // still filled in.
    EXPECT_FALSE(table.Lookup(7, -100, 100, 42, score, move));
    EXPECT_EQ(score, 0);
    EXPECT_EQ(move, 5);

    // A move of -1 comes back sign-extended.
    table.Store(2, bkUpper, 43, 0, -1);
    // A start value other than -1 shows that Lookup wrote the result.
    move = 7;
    table.Lookup(3, 0, 1, 43, score, move);
    EXPECT_EQ(move, -1);
}

TEST(PositionTableTest, KeysSharingASlotReplaceEachOther) {
    TPositionTable table;
    table.SetCount(10);
    // hi xor lo is 3 and 13: both land in slot 3.
    int64_t first = KeyOf(1, 2), second = KeyOf(0, 13);
    ASSERT_EQ(table.SlotIndex(first), table.SlotIndex(second));
    table.Store(5, bkExact, first, 1, 1);
    // The newcomer takes the slot although it was searched to depth 1 and the old entry to depth
    // 5: depth gives no protection.
    table.Store(1, bkExact, second, 2, 2);
    int score = 0, move = -1;
    EXPECT_FALSE(table.Lookup(1, -100, 100, first, score, move));
    EXPECT_EQ(move, -1) << "a miss touches nothing";
    EXPECT_TRUE(table.Lookup(1, -100, 100, second, score, move));
    EXPECT_EQ(score, 2);
    // The halves are compared, not their xor.
    EXPECT_FALSE(table.Lookup(1, -100, 100, KeyOf(13, 0), score, move));
    // The stored move is told for the key that holds the slot only.
    EXPECT_EQ(table.StoredMove(second), 2);
    EXPECT_EQ(table.StoredMove(first), -1);
    EXPECT_EQ(table.StoredMove(KeyOf(13, 0)), -1);
}

TEST(PositionTableTest, SlotsUseUnsignedArithmetic) {
    TPositionTable table;
    table.SetCount(3);
    // 0x80000001 is 2147483649, 0 mod 3 unsigned; as a signed value it would be negative.
    for (int64_t key :
         {KeyOf(0x80000000u, 1), KeyOf(0xFFFFFFFFu, 0), int64_t{-1}, KeyOf(0, 0x80000000u)}) {
        uint32_t mixed = static_cast<uint32_t>(static_cast<uint64_t>(key) >> 32) ^
                         static_cast<uint32_t>(static_cast<uint64_t>(key));
        EXPECT_EQ(table.SlotIndex(key), mixed % 3u);
        // Beta is -50 in the lookup below, so the lower bound of -7 is high enough to answer.
        table.Store(2, bkLower, key, -7, 0);
        int score = 0, move = -1;
        EXPECT_TRUE(table.Lookup(2, -100, -50, key, score, move));
        EXPECT_EQ(&table.EntryOf(key), &table.Entries()[mixed % 3u]);
    }
}

TEST(PositionTableTest, SameCountKeepsAnotherEmpties) {
    TPositionTable table;
    table.SetCount(8);
    table.Store(1, bkExact, 5, 3, 0);
    table.SetCount(8);
    EXPECT_EQ(+table.EntryOf(5).Value, 3);
    table.SetCount(9);
    // Key 5 falls in slot 5 with 8 entries and with 9, so the zero shows that the entry was
    // cleared, not that another slot was read.
    EXPECT_EQ(+table.EntryOf(5).Value, 0);
    EXPECT_EQ(+table.EntryOf(5).KeyLo, 0u);
}

// Before the first sizing there is no slot to use: Store drops its data and the lookups report a
// miss instead of dividing by a zero count.
TEST(PositionTableTest, UnsizedTableAnswersNothing) {
    TPositionTable table;
    int score = 0, move = -1;
    table.Store(1, bkExact, 5, 3, 0);
    EXPECT_FALSE(table.Lookup(0, -1, 1, 5, score, move));
    EXPECT_EQ(table.StoredMove(5), -1);
    EXPECT_EQ(table.Count(), 0u);
}

TEST(PositionTableTest, SlotIsTheFoldedKeyModuloTheCount) {
    // From one entry to the programs' default (30678338 entries, left untouched).
    for (uint32_t count : {1u, 2u, 3u, 7u, 16u, 65536u, WholeLimit, 30678337u, 30678338u}) {
        TPositionTable table;
        table.SetCount(count);
        // A fixed start value and recurrence give the same 10000 keys in each run, so a failure
        // can be repeated.
        uint64_t x = 0x9E3779B97F4A7C15ull;
        // With a high half of 0 the fold is the low half itself, which places the values exactly
        // at the edges of the count and of the 32-bit range.
        for (uint32_t folded : {0u, 1u, count - 1, count, count + 1, 0xFFFFFFFFu, 0xFFFFFFFEu}) {
            const int64_t key = KeyOf(0, folded);
            ASSERT_EQ(table.SlotIndex(key), folded % count) << folded << " mod " << count;
        }
        for (int i = 0; i < 10000; ++i) {
            x = x * 6364136223846793005ull + 1442695040888963407ull;
            const auto hi = static_cast<uint32_t>(x >> 32), lo = static_cast<uint32_t>(x);
            ASSERT_EQ(table.SlotIndex(KeyOf(hi, lo)), (hi ^ lo) % count) << hi << " " << lo;
        }
    }
}

namespace {
// Resident bytes of this process, from the system's page count; signed, as it may also fall.
int64_t ResidentBytes() {
    std::ifstream statm("/proc/self/statm");
    int64_t size = 0, resident = 0;
    statm >> size >> resident;
    return resident * 4096;
}
} // namespace

TEST(PositionTableTest, SizingTouchesNoPageOfTheBlock) {
    // The programs' default: 429 MB of empty entries, which must cost no loop over them
    // (the window waits for the sizing), so none of its pages is resident yet.
    TPositionTable table;
    const int64_t before = ResidentBytes();
    table.SetSize(429496730);
    EXPECT_LT(ResidentBytes() - before, int64_t{16} << 20);
    int score = 0, move = -1;
    EXPECT_FALSE(table.Lookup(0, -100, 100, KeyOf(123, 456), score, move));
    EXPECT_EQ(+table.EntryOf(KeyOf(7, 9)).DepthBound, 0);
}

TEST(PositionTableTest, ReserveSizesOnlyATableNoSearchHasSized) {
    TPositionTable table;
    table.Reserve(10, 4, DefaultMemory);
    EXPECT_EQ(table.Count(), 10000u);
    // Settings changed before any search: the table follows them, or gives its memory back.
    table.ReleaseReserve();
    EXPECT_EQ(table.Count(), 0u);
    table.Reserve(10, 5, DefaultMemory);
    EXPECT_EQ(table.Count(), WholeLimit);
    table.Store(3, bkExact, 12345, 77, 2);
    // The first search asks for the size reserved: nothing is made again, nothing emptied.
    table.Allocate(10, 5, DefaultMemory);
    int score = 0, move = -1;
    ASSERT_TRUE(table.Lookup(3, -100, 100, 12345, score, move));
    EXPECT_EQ(score, 77);
    // From then on the size is the searches' to change: their contents are kept.
    table.Reserve(10, 4, DefaultMemory);
    table.ReleaseReserve();
    EXPECT_EQ(table.Count(), WholeLimit);
    ASSERT_TRUE(table.Lookup(3, -100, 100, 12345, score, move));
    EXPECT_EQ(score, 77);
}

TEST(PositionTableTest, AReservedTableHasItsMemoryBroughtInBeforeItsFirstSearch) {
    // The first search of a large table waited for its memory, up to a second for a fresh
    // 410 MB block; a reserved one gets it meanwhile, and stays empty.
    if (!SystemPopulates())
        GTEST_SKIP() << "this system has no populate advice";
    constexpr uint32_t Bytes = 64u << 20;
    TPositionTable table;
    const int64_t before = ResidentBytes();
    table.Reserve(10, 8, Bytes);
    ASSERT_EQ(table.Count(), (Bytes + 13) / 14);
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    while (ResidentBytes() - before < Bytes && std::chrono::steady_clock::now() < end)
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    EXPECT_GE(ResidentBytes() - before, Bytes);
    uint32_t filled = 0;
    for (uint32_t i = 0; i < table.Count(); ++i)
        filled += table.Entries()[i].DepthBound != 0 || table.Entries()[i].KeyLo != 0;
    EXPECT_EQ(filled, 0u);
}
