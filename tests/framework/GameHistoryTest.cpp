/*
 * Checks the game history against the sample board: adding and taking back moves, numbering them
 * by player, signalling changes, and saving and loading. A position passes from a board into a
 * record's image and back again, so the board's Value serves to tell records apart. Three helpers
 * give independent answers: one writes a history stream by hand so that single fields can be
 * damaged, one works out move numbers by walking the records, and one counts the calls made on a
 * stream. Loading is expected to be all or nothing, with one change signal when it succeeds.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "framework/GameHistory.h"
#include "tests/framework/support/SampleBoard.h"

namespace {

// The value ends up inside the record's position image, so a test reads it back through AssignTo.
// The default path is empty, which makes IsEmpty true even though the record holds a position.
std::unique_ptr<TGameHistoryRec> Record(int32_t value, bool turnEnded, uint32_t time = 0,
                                        TMovementPath path = {}) {
    TSampleBoard board;
    board.Reset();
    board.Value = value;
    auto record = std::make_unique<TGameHistoryRec>();
    record->Assign(board);
    record->TurnEnded = turnEnded;
    record->Time = time;
    record->SetPath(path);
    return record;
}

struct GameHistoryTest : ::testing::Test {
    TGameHistory history{GameBoardClassOf<TSampleBoard>()};
    int changes = 0;

    void SetUp() override {
        // The counter also sees the changes a test makes while preparing, so a test that prepares
        // through the history sets it to 0 before the step it measures.
        history.OnChange = [this](TGameHistory* sender) {
            EXPECT_EQ(sender, &history);
            ++changes;
        };
    }

    // Second player first, three records that each end a turn.
    void SecondPlayerFirst() {
        // The turn has to be set before the moves are added, because changing the initial board
        // empties the history.
        history.InitialBoard().SetTurn(plSecond);
        history.AddMove(Record(1, true, 1000));
        history.AddMove(Record(2, true, 2000));
        history.AddMove(Record(3, true, 4000));
    }

    std::vector<int32_t> Values() {
        std::vector<int32_t> values;
        TSampleBoard board;
        for (int i = 0; i < history.Count(); ++i) {
            history[i].AssignTo(board);
            values.push_back(board.Value);
        }
        return values;
    }
};

} // namespace

TEST_F(GameHistoryTest, AddMoveForgetsTheMovesTakenBack) {
    for (int i = 1; i <= 5; ++i)
        history.AddMove(Record(i, true));
    // Going back to 3 of 5 keeps all the records for the moment. It is the next AddMove that drops
    // 4 and 5, puts 9 in fourth place and clears finished, all within one signal.
    history.SetCurrent(3);
    history.SetFinished(true);
    changes = 0;
    history.AddMove(Record(9, true));
    EXPECT_EQ(history.Count(), 4);
    EXPECT_EQ(history.Current(), 4);
    EXPECT_EQ(Values(), (std::vector<int32_t>{1, 2, 3, 9}));
    EXPECT_FALSE(history.Finished());
    EXPECT_EQ(changes, 1);
}

TEST_F(GameHistoryTest, NumbersMovesOfASecondPlayerFirstGame) {
    SecondPlayerFirst();
    // Records 0, 1 and 2 are player 2's move 1, player 1's move 1 and player 2's move 2. Player 1
    // has no second move yet, hence -1, while MoveNumber gives the move each player would make
    // next.
    EXPECT_EQ(history.IndexOfMove(2, 1), 0);
    EXPECT_EQ(history.IndexOfMove(1, 1), 1);
    EXPECT_EQ(history.IndexOfMove(2, 2), 2);
    EXPECT_EQ(history.IndexOfMove(1, 2), -1);
    EXPECT_EQ(history.MoveNumber(2), 3);
    EXPECT_EQ(history.MoveNumber(1), 2);
    EXPECT_EQ(history.MoveNumberAt(2, 0), 1);
    EXPECT_EQ(history.MoveNumberAt(1, 1), 1);
    EXPECT_EQ(history.PlayerTime(2, 1), 1000u);
    // Times add up over the player's own moves only: 1000 + 4000, without the 2000 of player 1 in
    // between.
    EXPECT_EQ(history.PlayerTime(2, 2), 5000u);
    EXPECT_EQ(history.PlayerTime(1, 1), 2000u);
}

TEST_F(GameHistoryTest, TurnsSpanRecordsUntilOneEndsThem) {
    history.InitialBoard().SetTurn(plFirst);
    history.AddMove(Record(1, false, 100)); // a hop recorded in two parts
    history.AddMove(Record(2, true, 200));
    history.AddMove(Record(3, true, 400));
    // Records 0 and 1 form one turn, so player 1's move 1 starts at record 0 and takes 100 + 200 =
    // 300. At index 1 that move is still going on; at index 2 it has ended and the next would be
    // move 2.
    EXPECT_EQ(history.IndexOfMove(1, 1), 0);
    EXPECT_EQ(history.IndexOfMove(2, 1), 2);
    EXPECT_EQ(history.PlayerTime(1, 1), 300u);
    EXPECT_EQ(history.MoveNumberAt(1, 1), 1);
    EXPECT_EQ(history.MoveNumberAt(1, 2), 2);
    // Nobody to move at the start: both players' move k is turn 2k.
    history.InitialBoard().SetTurn(plNobody);
    // Setting another initial turn has dropped the three records, so the two below start the
    // numbering afresh.
    EXPECT_EQ(history.Count(), 0);
    history.AddMove(Record(1, true));
    history.AddMove(Record(2, true));
    EXPECT_EQ(history.IndexOfMove(1, 1), 1);
    EXPECT_EQ(history.IndexOfMove(2, 1), 1);
}

TEST(GameHistoryRecTest, AppendPathJoinsOnTheSharedSquare) {
    struct Case {
        TMovementPath start, added;
        // high is the last index of the added path to take: 0 takes one square, -1 takes none, and
        // 5 stops at the end of the path. A square that ends one path and starts the other is kept
        // once.
        int high;
        TMovementPath expected;
    } cases[] = {
        {{10, 19}, {19, 28}, 1, {10, 19, 28}},
        {{10}, {19, 28}, 1, {10, 19, 28}},
        {{}, {19, 28}, 1, {19, 28}},
        {{10}, {19, 28}, 0, {10, 19}},
        {{10}, {19, 28}, -1, {10}},
        {{10}, {19, 28}, 5, {10, 19, 28}},
    };
    for (const auto& c : cases) {
        TGameHistoryRec record;
        record.SetPath(c.start);
        record.AppendPath(c.added, c.high);
        EXPECT_EQ(record.Path, c.expected) << c.high;
    }
}

TEST(GameHistoryRecTest, AssignCopiesAndEmptinessFollowsThePath) {
    auto record = Record(42, true, 77, {});
    EXPECT_TRUE(record->IsEmpty());
    EXPECT_EQ(record->Position.Size(), TSampleBoard::ImageSize);
    record->SetPath({1, 10});
    EXPECT_FALSE(record->IsEmpty());

    TGameHistoryRec copy;
    copy.Assign(*record);
    EXPECT_EQ(copy.Position.Bytes(), record->Position.Bytes());
    // After Assign the copy's image stands at its end, whereas a loaded record's image stands at
    // 0, as the round trip test checks.
    EXPECT_EQ(copy.Position.Position(), copy.Position.Size());
    EXPECT_EQ(copy.Path, record->Path);
    EXPECT_EQ(copy.Time, 77u);
    EXPECT_TRUE(copy.TurnEnded);

    TSampleBoard board;
    copy.AssignTo(board);
    EXPECT_EQ(board.Value, 42);
    EXPECT_EQ(board.Turn(), plFirst);

    // A shorter image replaces a longer one completely.
    copy.Position.WriteU64(0);
    // The eight bytes just written must not survive this, since loading refuses a record whose
    // image is longer than the board's.
    copy.Assign(board);
    EXPECT_EQ(copy.Position.Size(), TSampleBoard::ImageSize);

    copy.Clear();
    EXPECT_EQ(copy.Position.Size(), 0);
    EXPECT_TRUE(copy.IsEmpty());
    EXPECT_EQ(copy.Time, 0u);
    EXPECT_FALSE(copy.TurnEnded);

    // A class that is neither a board nor a record, to show that both directions of assignment
    // refuse what they cannot convert.
    struct TOther : TPersistent {
        std::string ClassName() const override { return "TOther"; }
    } other;
    EXPECT_THROW(copy.Assign(other), EConvertError);
    EXPECT_THROW(copy.AssignTo(other), EConvertError);
}

TEST_F(GameHistoryTest, RoundTripFiresOneChange) {
    SecondPlayerFirst();
    history[1].SetPath({12, 21, 30});
    history.SetCurrent(2);
    history.SetFinished(true);
    TMemoryStream stream;
    history.SaveToStream(stream);

    TGameHistory loaded(GameBoardClassOf<TSampleBoard>());
    // This record has to be gone after the load, which replaces the contents and does not add to
    // them. The handler is attached only afterwards, so that just the load is counted.
    loaded.AddMove(Record(5, true));
    int loadedChanges = 0;
    loaded.OnChange = [&](TGameHistory*) { ++loadedChanges; };
    stream.SetPosition(0);
    loaded.LoadFromStream(stream);
    EXPECT_EQ(loadedChanges, 1);
    EXPECT_EQ(stream.Remaining(), 0);
    ASSERT_EQ(loaded.Count(), 3);
    EXPECT_EQ(loaded.Current(), 2);
    EXPECT_TRUE(loaded.Finished());
    EXPECT_EQ(loaded.InitialBoard().Turn(), plSecond);
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(loaded[i].Position.Bytes(), history[i].Position.Bytes());
        EXPECT_EQ(loaded[i].Position.Position(), 0);
        EXPECT_EQ(loaded[i].Path, history[i].Path);
        EXPECT_EQ(loaded[i].Time, history[i].Time);
        EXPECT_EQ(loaded[i].TurnEnded, history[i].TurnEnded);
    }
    TMemoryStream again;
    loaded.SaveToStream(again);
    // Saving again compares the whole format at once, including anything the checks above do not
    // look at.
    EXPECT_EQ(again.Bytes(), stream.Bytes());
}

TEST_F(GameHistoryTest, ClearKeepsFinishedAndInitialChangeEmpties) {
    SecondPlayerFirst();
    history.SetFinished(true);
    history.Clear();
    EXPECT_EQ(history.Count(), 0);
    EXPECT_EQ(history.Current(), 0);
    // Clear leaves finished alone, unlike AddMove, which resets it.
    EXPECT_TRUE(history.Finished());

    SecondPlayerFirst();
    TSampleBoard other;
    other.Reset();
    // The records follow from the initial position, so a different one leaves them without meaning
    // and they are dropped.
    history.InitialBoard().Assign(other);
    EXPECT_EQ(history.Count(), 0);
    EXPECT_EQ(history.Current(), 0);
}

TEST_F(GameHistoryTest, UpdateBracketSignalsOnceWhenItCloses) {
    history.BeginUpdate();
    history.AddMove(Record(1, true));
    history.AddMove(Record(2, true));
    history.SetCurrent(1);
    // Nothing is signalled inside the bracket, however many changes are made. Closing it signals
    // once, and does so even when nothing changed in between, which makes the second count 2.
    EXPECT_EQ(changes, 0);
    history.EndUpdate();
    EXPECT_EQ(changes, 1);
    history.BeginUpdate();
    history.EndUpdate();
    EXPECT_EQ(changes, 2);
}

TEST(GameHistoryLifeTest, DestructionFiresNothing) {
    int changes = 0;
    {
        TGameHistory history(GameBoardClassOf<TSampleBoard>());
        history.AddMove(Record(1, true));
        // Attached after the move was added, so only the destructor could raise the count. The
        // counter is declared outside the block because the handler refers to it until the history
        // is gone.
        history.OnChange = [&](TGameHistory*) { ++changes; };
    }
    EXPECT_EQ(changes, 0);
}

namespace {

// A valid stream of two records, built field by field so that a case can damage one field.
struct TStreamFields {
    uint8_t turn = plFirst;
    uint8_t initialFlags = 0;
    int32_t count = 2;
    int32_t imageSize = TSampleBoard::ImageSize;
    uint8_t recordTurn = plSecond;
    uint8_t recordFlags = 0;
    int32_t pathLength = 2;
    int32_t square = 19;
    uint8_t turnEnded = 1;
    int32_t current = 2;
    uint8_t finished = 0;
    int64_t cut = -1; // keep only this many bytes

    // The order of the writes is the stream format: the initial image without a size, the count,
    // the records, current and finished. Two records are written whatever count says, so a count
    // of 3 promises one that is not there.
    std::vector<uint8_t> Bytes() const {
        TMemoryStream s;
        s.WriteU8(turn);
        s.WriteI32(5);
        s.WriteU8(initialFlags);
        s.WriteI32(count);
        for (int r = 0; r < 2; ++r) {
            s.WriteI32(imageSize);
            // Byte 0 of an image is the turn and byte 5 the flags, matching the 1 + 4 + 1 bytes
            // written for the initial position. A negative size writes no bytes at all, and a size
            // of 5 leaves the flags out.
            for (int i = 0; i < imageSize; ++i)
                s.WriteU8(i == 0 ? recordTurn : i == 5 ? recordFlags : 0);
            s.WriteI32(pathLength);
            // At most two squares are written even when the length claims far more, so a huge path
            // length costs no memory here.
            for (int i = 0; i < std::max(pathLength, 0) && i < 2; ++i)
                s.WriteI32(i == 0 ? 10 : square);
            s.WriteU32(1234);
            s.WriteU8(turnEnded);
        }
        s.WriteI32(current);
        s.WriteU8(finished);
        std::vector<uint8_t> bytes = s.Bytes();
        // 0 is a real cut that leaves an empty stream, so "no cut" has to be negative.
        if (cut >= 0)
            bytes.resize(static_cast<size_t>(cut));
        return bytes;
    }
};

} // namespace

TEST_F(GameHistoryTest, DamagedStreamsRaiseAndChangeNothing) {
    {
        // The undamaged stream must load first; otherwise the cases below could fail for a reason
        // they share and prove nothing.
        TMemoryStream valid;
        valid.Assign(TStreamFields{}.Bytes());
        TGameHistory check(GameBoardClassOf<TSampleBoard>());
        check.LoadFromStream(valid);
        ASSERT_EQ(check.Count(), 2);
        EXPECT_EQ(check[0].Path, (TMovementPath{10, 19}));
    }
    // The whole stream is 10 + 2 * 27 + 5 = 69 bytes. Half of that, 34, falls in the time field of
    // the first record.
    const int64_t fullSize = static_cast<int64_t>(TStreamFields{}.Bytes().size());
    struct Case {
        const char* name;
        std::function<void(TStreamFields&)> damage;
    } cases[] = {
        {"negative count", [](auto& f) { f.count = -1; }},
        {"count the stream cannot hold", [](auto& f) { f.count = 0x7FFFFFFF; }},
        {"count of one record more", [](auto& f) { f.count = 3; }},
        {"negative image size", [](auto& f) { f.imageSize = -1; }},
        {"empty image", [](auto& f) { f.imageSize = 0; }},
        {"short image", [](auto& f) { f.imageSize = 5; }},
        {"long image", [](auto& f) { f.imageSize = 7; }},
        {"turn above 2 at the start", [](auto& f) { f.turn = 3; }},
        {"turn above 2 in a record", [](auto& f) { f.recordTurn = 7; }},
        {"game's own check in a record", [](auto& f) { f.recordFlags = 2; }},
        {"negative path length", [](auto& f) { f.pathLength = -2; }},
        {"huge path length", [](auto& f) { f.pathLength = 0x40000000; }},
        {"square 64", [](auto& f) { f.square = 64; }},
        {"square 99", [](auto& f) { f.square = 99; }},
        {"square -2", [](auto& f) { f.square = -2; }},
        {"turn-ended byte 2", [](auto& f) { f.turnEnded = 2; }},
        {"current -1", [](auto& f) { f.current = -1; }},
        {"current above count", [](auto& f) { f.current = 3; }},
        {"finished byte 255", [](auto& f) { f.finished = 255; }},
        {"empty stream", [](auto& f) { f.cut = 0; }},
        {"cut inside the initial position", [](auto& f) { f.cut = 3; }},
        {"cut inside a record", [=](auto& f) { f.cut = fullSize / 2; }},
        {"cut before finished", [=](auto& f) { f.cut = fullSize - 1; }},
    };
    // The history holds a game of its own before the loads, and its saved bytes are the measure:
    // after each refused load it must save the same bytes again.
    SecondPlayerFirst();
    history.SetCurrent(2);
    TMemoryStream before;
    history.SaveToStream(before);
    for (const auto& c : cases) {
        TStreamFields fields;
        c.damage(fields);
        TMemoryStream stream;
        stream.Assign(fields.Bytes());
        EXPECT_THROW(history.LoadFromStream(stream), EReadError) << c.name;
        TMemoryStream after;
        history.SaveToStream(after);
        EXPECT_EQ(after.Bytes(), before.Bytes()) << c.name;
        // An update bracket left open by the exception would hold back later change signals, so
        // the count has to be back at 0.
        EXPECT_EQ(history.UpdateCount(), 0) << c.name;
    }
}

// The numbering as the history's rules define it, by walking the records.
struct TWalkedNumbering {
    const TGameHistory& history;
    int IndexOfMove(TPlayer player, int moveNo) const {
        // Turns count from 1. The player who starts makes move k in turn 2k - 1 and the other in
        // turn 2k, so the starter's move 2 is turn 3. If nobody is to move at the start, both
        // players get 2k.
        const int target = player == history.InitialBoard().Turn() ? 2 * moveNo - 1 : 2 * moveNo;
        for (int i = 0, turn = 1; i < history.Count(); ++i) {
            if (target == turn)
                return i;
            // Only reached for move numbers below 1, whose target lies before the first turn.
            if (target < turn)
                return -1;
            turn += history[i].TurnEnded;
        }
        return -1;
    }
    int MoveNumberAt(TPlayer player, int index) const {
        int number = 1;
        bool own = player == history.InitialBoard().Turn();
        // Only ended turns before index count, so a move recorded in parts keeps its number until
        // its last part. A negative index gives 1, and one past the end counts as the end.
        for (int i = 0; i < std::min(index, history.Count()); ++i)
            if (history[i].TurnEnded) {
                number += own;
                own = !own;
            }
        return number;
    }
    uint32_t PlayerTime(TPlayer player, int maxMove) const {
        uint32_t sum = 0;
        bool own = player == history.InitialBoard().Turn();
        // number is the player's move under way, or 0 while the other player makes the opening
        // turn. It grows when the turn comes back to the player, and the walk stops once it passes
        // maxMove, so a limit of 0 or less sums nothing.
        for (int i = 0, number = own ? 1 : 0; i < history.Count() && number <= maxMove; ++i) {
            sum += own ? history[i].Time : 0;
            if (history[i].TurnEnded) {
                own = !own;
                number += own;
            }
        }
        return sum;
    }
};

// The lookups answer from an index kept up to date as records come and go, so that their cost
// does not grow with the game; they answer what walking the records answers.
TEST_F(GameHistoryTest, LookupsAnswerAsWalkingTheRecordsDoes) {
    // The fixed seed lets a failure be repeated by running the test again.
    std::mt19937 random(2473);
    const TWalkedNumbering walked{history};
    for (TPlayer initial : {plSecond, plFirst, plNobody}) {
        history.InitialBoard().SetTurn(initial);
        for (int step = 0; step < 300; ++step) {
            const int action = static_cast<int>(random() % 10);
            if (action == 0 && history.Count() > 0) {
                // Back somewhere, then a new move there.
                history.SetCurrent(static_cast<int>(random() % history.Count()));
            } else if (action == 1) {
                TMemoryStream stream;
                // Loading its own saved bytes makes the history build its lookup index from a
                // stream and not move by move; the answers must be the same.
                history.SaveToStream(stream);
                stream.SetPosition(0);
                history.LoadFromStream(stream);
            }
            // About a third of the records leave the turn open. The times use the full 32 bits, so
            // their sums wrap around, and the history has to wrap just as the walk does.
            history.AddMove(Record(step, random() % 3 != 0, static_cast<uint32_t>(random())));
            const int moves = history.Count() + 2;
            for (TPlayer player : {plFirst, plSecond}) {
                // The ranges reach past both ends on purpose, since numbers below 1 and beyond the
                // last move have defined answers too.
                for (int n = -1; n <= moves; ++n) {
                    ASSERT_EQ(history.IndexOfMove(player, n), walked.IndexOfMove(player, n));
                    ASSERT_EQ(history.PlayerTime(player, n), walked.PlayerTime(player, n));
                }
                for (int i = -1; i <= history.Count() + 1; ++i)
                    ASSERT_EQ(history.MoveNumberAt(player, i), walked.MoveNumberAt(player, i));
            }
            for (int i = 0; i < history.Count(); ++i)
                ASSERT_EQ(history.IndexOf(&history[i]), i);
        }
        history.Clear();
    }
    const TGameHistoryRec stranger;
    EXPECT_EQ(history.IndexOf(&stranger), -1);
}

// A stream that counts what its reader asks of it, as a file would have to answer.
class TCountingStream final : public TStream {
public:
    // The source is only referred to and must outlive this stream. Position and Seek pass straight
    // through, so the source shows afterwards where the reader stopped.
    explicit TCountingStream(TStream& source) : source_(source) {}
    int64_t Read(void* buffer, int64_t count) override {
        ++reads;
        return source_.Read(buffer, count);
    }
    void Write(const void* buffer, int64_t count) override { source_.Write(buffer, count); }
    int64_t Seek(int64_t offset, TSeekOrigin origin) override {
        return source_.Seek(offset, origin);
    }
    int64_t Size() const override {
        // Size is const in the base class, so the counter has to be mutable.
        ++sizes;
        return source_.Size();
    }
    int64_t Position() const override { return source_.Position(); }
    int reads = 0;
    mutable int sizes = 0;

private:
    TStream& source_;
};

// A long game is read from its stream in blocks, not field by field, and the stream's size is
// asked for once, not per record (each a seek to the end of a file and back); the stream then
// stands right after the history.
TEST_F(GameHistoryTest, ALongGameIsReadInBlocks) {
    constexpr int count = 20000;
    for (int i = 0; i < count; ++i)
        history.AddMove(Record(i, i % 3 != 0, static_cast<uint32_t>(i), {i % 64, (i + 9) % 64}));
    history.SetCurrent(count / 2);
    TMemoryStream saved;
    history.SaveToStream(saved);
    const int64_t size = saved.Size();
    // One byte that does not belong to the history. A reader that fetches blocks may run into it
    // and then has to step back, so that the position ends at size, which was taken before this
    // byte was added.
    saved.WriteU8(0x5A);
    saved.SetPosition(0);

    TGameHistory loaded(GameBoardClassOf<TSampleBoard>());
    TCountingStream stream(saved);
    loaded.LoadFromStream(stream);
    EXPECT_LE(stream.sizes, 2);
    // A record takes 27 bytes here, so the history is 540015 bytes and the limit is 131 + 4 = 135
    // reads. Reading field by field would take several for each of the 20000 records.
    EXPECT_LE(stream.reads, size / 4096 + 4);
    EXPECT_EQ(saved.Position(), size);
    ASSERT_EQ(loaded.Count(), count);
    EXPECT_EQ(loaded.Current(), count / 2);
    for (int i : {0, 1, count / 2, count - 1}) {
        EXPECT_EQ(loaded[i].Path, history[i].Path);
        EXPECT_EQ(loaded[i].Time, history[i].Time);
        EXPECT_EQ(loaded[i].TurnEnded, history[i].TurnEnded);
        EXPECT_EQ(loaded[i].Position.Bytes(), history[i].Position.Bytes());
        EXPECT_EQ(loaded.IndexOf(&loaded[i]), i);
        // IndexOf goes by the record's identity: the saved history's record has the same contents
        // but is not one of the loaded ones.
        EXPECT_EQ(loaded.IndexOf(&history[i]), -1);
    }
}
