/*
 * Checks the Othello board through its public calls, first on small drawn positions and then along
 * random games. The drawn positions fix the legal moves, the order of events, the result, the
 * evaluation, the text form and the saved image. Saved images also serve to show that two boards
 * are equal or that a refused load changed nothing. The random games compare the two ways of
 * playing a move, CopyAndPlay for the search and MakeMove with events, and compare each carried
 * hash key with one computed in full. A game's root needs BeginSearch before its children are
 * made, because their keys build on its key.
 */
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "framework/PositionTable.h"
#include "games/othello/OthelloBoard.h"
#include "platform/core/Stream.h"
#include "tests/othello/support/Diagram.h"

using namespace othello;
using namespace othello::test;

namespace {

// The saved bytes hold the turn, both sets of discs and both counts, so comparing two images
// compares all of these at once.
std::vector<uint8_t> ImageOf(TOthelloBoard& board) {
    TMemoryStream stream;
    board.SaveToStream(stream);
    return stream.Bytes();
}

// Takes the bytes by value, so a test's own image stays intact while this copy moves into the
// stream. An error thrown while loading passes through to the caller.
void Load(TOthelloBoard& board, std::vector<uint8_t> bytes) {
    TMemoryStream stream;
    stream.Assign(std::move(bytes));
    board.LoadFromStream(stream);
}

// Records the position's callbacks in the order they fire.
struct TRecorder {
    std::vector<std::string> events;

    // The handlers keep a pointer to this recorder, so it must stay where it is, neither copied
    // nor destroyed, as long as the board can fire. A test makes it after setting the position up,
    // which keeps the setup out of the list.
    explicit TRecorder(TOthelloBoard& board) {
        board.OnMove = [this](TOthelloBoard* b, int pos) {
            // The suffix appears if the square is already occupied. A plain "move D3" thus also
            // shows that the event comes before the disc is placed.
            events.push_back("move " + PositionToStr(pos) +
                             (b->GetPiece(pos) == pvEmpty ? "" : " (set)"));
        };
        board.OnCapture = [this](TOthelloBoard* b, int pos) {
            // Here a plain entry means the disc already has the mover's colour and the turn has
            // not passed yet.
            events.push_back("capture " + PositionToStr(pos) +
                             (b->GetPiece(pos) == b->Turn() ? "" : " (unturned)"));
        };
        board.OnNullMove = [this](TOthelloBoard*) { events.push_back("null"); };
        board.OnChange = [this](TGameBoard*) { events.push_back("change"); };
        board.OnTurnChange = [this](TGameBoard*) { events.push_back("turn"); };
    }
};

using TEvents = std::vector<std::string>;

const char* const Empty = "........";

// The evaluation as one pass over the squares with two mask tests each.
int EvaluateSquareBySquare(const TOthelloBoard& board) {
    int score = 0;
    for (int p = 0; p < 64; ++p) {
        uint64_t bit = PositionBit(p);
        int weight = 1;
        // The first mask is rows 1 and 8, the second is columns A and H. A corner lies in both and
        // weighs 4 * 4 = 16, another edge square weighs 4 and an inner square 1.
        if (bit & 0xFF000000000000FFull)
            weight *= 4;
        if (bit & 0x8181818181818181ull)
            weight *= 4;
        score += board.GetPiece(p) == pvBlack ? weight : board.GetPiece(p) == pvWhite ? -weight : 0;
    }
    // The sum is from Black's side, so it is negated when White is to move: positive is good for
    // the mover.
    return board.Turn() == plFirst ? -score : score;
}

} // namespace

TEST(OthelloBoard, StartPosition) {
    TOthelloBoard board;
    board.Reset();
    EXPECT_EQ(board.Turn(), plSecond);
    EXPECT_EQ(board.BlackCount(), 2);
    EXPECT_EQ(board.WhiteCount(), 2);
    EXPECT_EQ(board.Evaluate(), 0);
    EXPECT_EQ(board.GetGameState(), gsPlaying);
    // An index is row * 8 + column, counted from 0. So 27 and 36 are D4 and E5, and 28 and 35 are
    // E4 and D5.
    std::string text(64, ' ');
    text[27] = text[36] = 'W';
    text[28] = text[35] = 'B';
    EXPECT_EQ(board.GetAsText(), text);

    // Both strings start with text in them, to show that Describe replaces the content and does
    // not append to it.
    std::string boardText = "old", movesText = "old";
    board.Describe(boardText, movesText);
    EXPECT_EQ(boardText, "  A B C D E F G H\r\n"
                         "1 - - - - - - - -\r\n2 - - - - - - - -\r\n3 - - - - - - - -\r\n"
                         "4 - - - W B - - -\r\n5 - - - B W - - -\r\n6 - - - - - - - -\r\n"
                         "7 - - - - - - - -\r\n8 - - - - - - - -");
    // Moves are listed by rising position: D3 is 19, C4 is 26, F5 is 37 and E6 is 44.
    EXPECT_EQ(movesText, " 1) D3\r\n 2) C4\r\n 3) F5\r\n 4) E6");

    // Byte 0 is the turn, bytes 1 to 8 are Black's discs, 9 to 16 White's, and the last two are
    // the counts. Each row is one byte with column A in the lowest bit, so 0x10 at byte 4 is E4.
    EXPECT_EQ(ImageOf(board),
              (std::vector<uint8_t>{0x02, 0x00, 0x00, 0x00, 0x10, 0x08, 0x00, 0x00, 0x00, 0x00,
                                    0x00, 0x00, 0x08, 0x10, 0x00, 0x00, 0x00, 0x02, 0x02}));
}

TEST(OthelloBoard, ResetFiresOneChange) {
    TOthelloBoard board;
    TRecorder recorder(board);
    board.Reset();
    EXPECT_EQ(recorder.events, TEvents{"change"});
}

TEST(OthelloBoard, PlacementFiresMoveCapturesTurnThenOneChange) {
    TOthelloBoard board;
    board.Reset();
    TRecorder recorder(board);
    EXPECT_TRUE(board.PlayPosition(D3));
    // The turn passes before the single change event, so a change handler already sees the next
    // player. Black goes from 2 discs to 4, by the new one and the flipped one, and White drops to
    // 1.
    EXPECT_EQ(recorder.events, (TEvents{"move D3", "capture D4", "turn", "change"}));
    EXPECT_EQ(board.BlackCount(), 4);
    EXPECT_EQ(board.WhiteCount(), 1);
    EXPECT_EQ(board.Turn(), plFirst);
    EXPECT_EQ(board.GetPiece(D3), pvBlack);
    EXPECT_EQ(board.GetPiece(D4), pvBlack);

    recorder.events.clear();
    // Four refusals: a square that flips nothing, a pass while placements exist, and move indexes
    // just below and just past the list. None of them may fire an event.
    EXPECT_FALSE(board.PlayPosition(A1));
    EXPECT_FALSE(board.PlayNullMove());
    EXPECT_FALSE(board.MakeMove(-1));
    EXPECT_FALSE(board.MakeMove(board.GetMoveCount()));
    EXPECT_TRUE(recorder.events.empty());
}

TEST(OthelloBoard, SeveralFlipsCaptureInWalkOrder) {
    TOthelloBoard board;
    Place(board, Diagram({"BWWW....", Empty, Empty, Empty, Empty, Empty, Empty, Empty}), plSecond);
    TRecorder recorder(board);
    EXPECT_TRUE(board.PlayPosition(E1));
    // The captures start beside the far disc on A1 and run towards the new one on E1.
    EXPECT_EQ(recorder.events,
              (TEvents{"move E1", "capture B1", "capture C1", "capture D1", "turn", "change"}));
}

TEST(OthelloBoard, ForcedPassIsOneNullMove) {
    // White to move has no placement; Black can place on C1.
    TOthelloBoard board;
    Place(board, Diagram({"BW......", Empty, Empty, Empty, Empty, Empty, Empty, Empty}), plFirst);
    ASSERT_EQ(board.GetMoveCount(), 1);
    EXPECT_EQ(MoveToStr(board.GetMoves()[0]), "--");
    EXPECT_EQ(board.GetGameState(), gsPlaying);
    // The pass cannot be reached by naming a square; it is played as move 0 of the list.
    for (int pos = 0; pos < 64; ++pos)
        EXPECT_FALSE(board.PlayPosition(pos));

    TRecorder recorder(board);
    EXPECT_TRUE(board.MakeMove(0));
    // For a pass the change comes before the turn event, the reverse of a placement.
    EXPECT_EQ(recorder.events, (TEvents{"null", "change", "turn"}));
    EXPECT_EQ(board.Turn(), plSecond);
    EXPECT_EQ(board.GetAsText(), Diagram({"BW      ", "        ", "        ", "        ",
                                          "        ", "        ", "        ", "        "}));
    EXPECT_EQ(MoveToStr(board.GetMoves()[0]), "C1");
}

TEST(OthelloBoard, FinishedGamesAreScoredByDiscCounts) {
    struct Case {
        const char* row1;
        TPlayer turn;
        TGameState state;
    } cases[] = {
        {"B......W", plSecond, gsDraw},     // equal counts
        {"W.W....B", plSecond, gsFirstWon}, // more White discs
        {"B.B....W", plFirst, gsSecondWon}, // more Black discs
        {"BBBBBBBB", plFirst, gsSecondWon}, // White wiped out
        {"........", plSecond, gsDraw},     // empty board
    };
    for (const Case& c : cases) {
        TOthelloBoard board;
        Place(board, Diagram({c.row1, Empty, Empty, Empty, Empty, Empty, Empty, Empty}), c.turn);
        // When neither side can place, the list is empty. It does not hold a pass, and that is how
        // a finished game differs from a forced pass.
        EXPECT_EQ(board.GetMoveCount(), 0) << c.row1;
        EXPECT_EQ(board.GetGameState(), c.state) << c.row1;
    }

    // Nobody to move: no moves even where both sides could place.
    TOthelloBoard board;
    board.Reset();
    // The start position has two discs each, so scoring by counts gives a draw here.
    board.SetTurn(plNobody);
    EXPECT_EQ(board.GetMoveCount(), 0);
    EXPECT_EQ(board.GetGameState(), gsDraw);
}

TEST(OthelloBoard, EvaluationWeighsCornersEdgesAndInnerSquares) {
    // The last case adds A1 and H1 at 16 each, A2 at 4 and B2 at 1, which makes 37, negated
    // because White is to move. In the case before it, B2 counts 1 and White's H2 counts 4, giving
    // -3.
    struct Case {
        const char* row1;
        const char* row2;
        TPlayer turn;
        int score;
    } cases[] = {
        {"B.......", Empty, plSecond, 16},
        {"B.......", Empty, plFirst, -16},
        {".W......", Empty, plSecond, -4},
        {"........", ".B.....W", plSecond, 1 - 4},
        {"B......B", "BB......", plFirst, -(16 + 16 + 4 + 1)},
    };
    for (const Case& c : cases) {
        TOthelloBoard board;
        Place(board, Diagram({c.row1, c.row2, Empty, Empty, Empty, Empty, Empty, Empty}), c.turn);
        EXPECT_EQ(board.Evaluate(), c.score) << c.row1 << "/" << c.row2;
    }
}

TEST(OthelloBoard, SetPieceAndText) {
    TOthelloBoard board;
    board.Reset();
    TRecorder recorder(board);
    // D4 is White from the start, so nothing changes and no event fires.
    board.SetPiece(D4, pvWhite);
    EXPECT_TRUE(recorder.events.empty());
    board.SetPiece(D4, 7); // any other value empties
    EXPECT_EQ(board.GetPiece(D4), pvEmpty);
    EXPECT_EQ(board.WhiteCount(), 1);
    EXPECT_EQ(recorder.events, TEvents{"change"});

    recorder.events.clear();
    // A text shorter than 64 characters leaves the remaining squares empty, and the turn stays as
    // it was.
    board.SetAsText("");
    EXPECT_EQ(recorder.events, TEvents{"change"});
    EXPECT_EQ(board.GetAsText(), std::string(64, ' '));
    EXPECT_EQ(board.BlackCount() + board.WhiteCount(), 0);
    EXPECT_EQ(board.Turn(), plSecond);

    // Capital letters alone stand for discs; the lower-case b and w leave their squares empty.
    board.SetAsText("BWbw");
    EXPECT_EQ(board.GetAsText(), "BW" + std::string(62, ' '));

    // Clearing also takes the turn away from both players, which setting a text does not.
    board.Clear();
    EXPECT_EQ(board.Turn(), plNobody);
    EXPECT_EQ(board.GetAsText(), std::string(64, ' '));
}

TEST(OthelloBoard, WellFormedImageLoadsExactly) {
    TOthelloBoard source;
    Place(source, Diagram({"BWWW....", Empty, "..BBW...", Empty, Empty, Empty, Empty, ".......W"}),
          plFirst);
    std::vector<uint8_t> image = ImageOf(source);
    ASSERT_EQ(image.size(), 19u);

    TOthelloBoard board;
    board.Reset();
    TRecorder recorder(board);
    Load(board, image);
    EXPECT_EQ(recorder.events, TEvents{"change"});
    EXPECT_EQ(board.GetAsText(), source.GetAsText());
    EXPECT_EQ(board.Turn(), plFirst);
    EXPECT_EQ(board.BlackCount(), 3);
    EXPECT_EQ(board.WhiteCount(), 5);
    EXPECT_EQ(ImageOf(board), image);
    // The image holds no move list, so equal counts show that the list was worked out again from
    // the loaded discs and turn.
    EXPECT_EQ(board.GetMoveCount(), source.GetMoveCount());

    // Assign goes through the same image.
    TOthelloBoard copy;
    copy.Assign(board);
    EXPECT_EQ(ImageOf(copy), image);
}

TEST(OthelloBoard, DamagedImageIsRefusedAndChangesNothing) {
    TOthelloBoard start;
    start.Reset();
    const std::vector<uint8_t> good = ImageOf(start);
    // Builds a damaged image from a good copy by overwriting single bytes, given as offset and
    // value.
    auto with = [&](std::initializer_list<std::pair<int, uint8_t>> edits) {
        std::vector<uint8_t> bytes = good;
        for (auto [offset, value] : edits)
            bytes[static_cast<size_t>(offset)] = value;
        return bytes;
    };
    // Each damage is kept narrow, so that one particular check has to catch it. For E4 in both
    // colours, byte 12 goes from 0x08 to 0x18 and White's count from 2 to 3. The counts then agree
    // with the discs, and the overlap alone is wrong.
    struct Case {
        const char* name;
        std::vector<uint8_t> bytes;
    } cases[] = {
        {"empty", {}},
        {"turn only", {0x02}},
        {"one byte short", std::vector<uint8_t>(good.begin(), good.end() - 1)},
        {"turn 3", with({{0, 3}})},
        {"turn 255", with({{0, 255}})},
        {"E4 in both, counts to match", with({{12, 0x18}, {18, 3}})},
        {"black count high", with({{17, 3}})},
        {"white count low", with({{18, 1}})},
        {"no white discs counted", with({{18, 0}})},
    };
    for (const Case& c : cases) {
        TOthelloBoard board;
        // A position unlike the one in the images, so that even a partly applied load would show
        // in the comparison.
        Place(board, Diagram({"BWWW....", Empty, Empty, Empty, Empty, Empty, Empty, Empty}),
              plFirst);
        std::vector<uint8_t> before = ImageOf(board);
        TRecorder recorder(board);
        EXPECT_THROW(Load(board, c.bytes), EReadError) << c.name;
        EXPECT_EQ(ImageOf(board), before) << c.name;
        EXPECT_TRUE(recorder.events.empty()) << c.name;
        // The error must not leave an update open on the board.
        EXPECT_EQ(board.UpdateCount(), 0) << c.name;
        // White to move has no placement here, so the one move is the pass.
        EXPECT_EQ(board.GetMoveCount(), 1) << c.name; // the move list still fits the position
    }
}

// The incremental key of CopyAndPlay equals the full key of the result, and the copy is the
// position that playing the same move with events gives; the evaluation along the way is the
// square-by-square one.
TEST(OthelloBoard, CopyAndPlayKeepsTheKeyExactAlongRandomGames) {
    // A fixed seed gives the same sequence of games in every run, so a failure can be repeated.
    std::mt19937 random(2473);
    TOthelloBoard node, child, played;
    int checked = 0;
    for (int game = 0; game < 200; ++game) {
        node.Reset();
        // Gives the root its key, from which CopyAndPlay derives the keys of the children.
        node.BeginSearch();
        while (node.GetMoveCount() > 0) {
            ASSERT_EQ(node.GetHashKey(), node.CalcHashKey());
            ASSERT_EQ(node.Evaluate(), EvaluateSquareBySquare(node));
            int count = node.GetMoveCount();
            for (int i = 0; i < count; ++i) {
                child.CopyAndPlay(node, i);
                ASSERT_EQ(child.GetHashKey(), child.CalcHashKey());
                // Plays the same move the slow way on a second copy, to compare discs, turn and
                // counts with the child.
                played.Assign(node);
                ASSERT_TRUE(played.MakeMove(i));
                ASSERT_EQ(child.GetAsText(), played.GetAsText());
                ASSERT_EQ(child.Turn(), played.Turn());
                ASSERT_EQ(child.BlackCount(), played.BlackCount());
                ASSERT_EQ(child.WhiteCount(), played.WhiteCount());
                ++checked;
            }
            // Out of order too, as the search does when the table names a best move.
            int pick = static_cast<int>(random() % static_cast<unsigned>(count));
            child.CopyAndPlay(node, pick);
            node.Assign(child);
            // Assign copies through the image, which holds no key, so the key has to be computed
            // again. It must then equal the one the child carried.
            node.BeginSearch();
            ASSERT_EQ(node.GetHashKey(), child.GetHashKey());
        }
    }
    // Makes sure the loops really compared many moves and did not pass by ending early.
    EXPECT_GT(checked, 10000);
}

// Copies whose keys nobody reads carry them along a game, mixed with children whose keys a
// prefetch worked out and with grandchildren's prefetches: a key read at any ply, early or
// late, is that position's full key.
TEST(OthelloBoard, KeysCarriedUnreadThroughCopiesComeOutExact) {
    std::mt19937 random(9157);
    TPositionTable table;
    table.SetCount(4096);
    // At most 60 placements, and never two passes running.
    std::vector<TOthelloBoard> plies(121);
    for (int game = 0; game < 200; ++game) {
        plies[0].Reset();
        plies[0].BeginSearch();
        int depth = 0;
        while (plies[static_cast<size_t>(depth)].GetMoveCount() > 0) {
            TOthelloBoard& node = plies[static_cast<size_t>(depth)];
            const auto count = static_cast<unsigned>(node.GetMoveCount());
            // The prefetched move is drawn separately from the one played below, so the child made
            // next is sometimes the prefetched one and often another.
            if (random() % 3 == 0)
                node.PrefetchChild(table, static_cast<int>(random() % count));
            if (random() % 3 == 0)
                node.PrefetchFirstGrandchild(table, static_cast<int>(random() % count));
            TOthelloBoard& child = plies[static_cast<size_t>(++depth)];
            child.CopyAndPlay(node, static_cast<int>(random() % count));
            // About one key in five is read at once, while the others are carried on unread to the
            // end of the game.
            if (random() % 5 == 0) {
                ASSERT_EQ(child.GetHashKey(), child.CalcHashKey()) << "game " << game;
            }
        }
        // Reads from the last ply back to the start, so a position's key is asked for before that
        // of the position it came from.
        for (int ply = depth; ply >= 0; --ply)
            ASSERT_EQ(plies[static_cast<size_t>(ply)].GetHashKey(),
                      plies[static_cast<size_t>(ply)].CalcHashKey())
                << "game " << game << ", ply " << ply;
    }
}

TEST(OthelloBoard, BeginSearchComputesTheKeyFromScratch) {
    TOthelloBoard start, board;
    start.Reset();
    start.BeginSearch();
    // Move 2 of the start position is F5.
    board.CopyAndPlay(start, 2); // a key carried from start
    int64_t carried = board.GetHashKey();
    board.SetPiece(A1, pvWhite); // moves with events do not keep the key
    board.BeginSearch();
    EXPECT_EQ(board.GetHashKey(), board.CalcHashKey());
    EXPECT_NE(board.GetHashKey(), carried);

    // Black to move adds the side key; the disc keys sit at 2p + colour - 1.
    TOthelloBoard one;
    Place(one, Diagram({"B.......", Empty, Empty, Empty, Empty, Empty, Empty, "......W."}),
          plSecond);
    // Black on A1 uses index 2 * 0 + 2 - 1 = 1, and White on G8, position 62, uses 2 * 62 + 1 - 1
    // = 124.
    EXPECT_EQ(static_cast<uint64_t>(one.CalcHashKey()),
              HashKeys()[1] ^ HashKeys()[2 * G8] ^ SideKey);
    TOthelloBoard empty;
    // Without discs, and without Black to move, nothing is mixed into the key and it stays 0.
    EXPECT_EQ(empty.CalcHashKey(), 0);
}

// Boards do not own a position table: each one hands out the same table, so results stored through
// one board can be found through another.
TEST(OthelloBoard, SharesTheGamesPositionTable) {
    TOthelloBoard a, b;
    EXPECT_EQ(&a.GetPositionTable(), &b.GetPositionTable());
    EXPECT_EQ(&a.GetPositionTable(), &OthelloPositionTable());
    EXPECT_EQ(a.GetBranchingFactor(), 10);
    EXPECT_EQ(a.GetPieceKinds(), 1);
    // Create returns a new board through a base pointer, and the cast checks that its real type is
    // the Othello board.
    EXPECT_NE(dynamic_cast<TOthelloBoard*>(a.Create().get()), nullptr);
}
