/*
 * Checks the checkers board through its public calls: a text or a byte image sets up a position,
 * steps or moves are played, and callbacks, texts and images are compared with the expected ones.
 * The image stands for the full state, since it carries the side to move and a capture in
 * progress, which the text does not. The later tests hold the quick paths (incremental keys,
 * prepared children, the evaluation) against direct computation on seeded random positions.
 * Squares are named from 1 but numbered from 0, so P18 is 17.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>
#include <vector>

#include "framework/GameFile.h"
#include "framework/GameHistory.h"
#include "framework/PositionTable.h"
#include "games/checkers/CheckersBoard.h"
#include "games/checkers/control/CheckersBehaviour.h"
#include "platform/core/Exceptions.h"
#include "platform/core/Stream.h"
#include "support/CheckersTestSupport.h"

using namespace checkers;
using namespace checkers::test;

namespace {

std::vector<uint8_t> ImageOf(TCheckersBoard& board) {
    TMemoryStream stream;
    board.SaveToStream(stream);
    return stream.Bytes();
}

void LoadImage(TCheckersBoard& board, const std::vector<uint8_t>& image) {
    TMemoryStream stream;
    stream.Assign(image);
    stream.SetPosition(0);
    board.LoadFromStream(stream);
}

std::string Num(TPosition pos) {
    return PositionToStr(pos, true);
}

// Records the position's callbacks in order, with what the board held when each fired.
struct TRecorder {
    std::vector<std::string> events;

    // The callbacks hold this recorder's address, so it must stay in place while the board plays.
    // Move events append the board's text at that moment, which shows whether they fire before or
    // after the squares change.
    void Hook(TCheckersBoard& board) {
        board.OnChange = [this](TGameBoard*) { events.push_back("change"); };
        board.OnTurnChange = [this](TGameBoard*) { events.push_back("turn"); };
        board.OnSimpleMove = [this](TCheckersBoard* sender, TPosition src, TPosition dst) {
            events.push_back("simple " + Num(src) + "-" + Num(dst) + " " + sender->GetAsText());
        };
        board.OnAttackMove = [this](TCheckersBoard* sender, TPosition src, TPosition dst,
                                    TPosition jmp) {
            events.push_back("attack " + Num(src) + "-" + Num(dst) + " over " + Num(jmp) + " " +
                             sender->GetAsText());
        };
        board.OnPromote = [this](TCheckersBoard*, TPosition pos) {
            events.push_back("promote " + Num(pos));
        };
    }
};

// What a board saves right after Reset(); the tests also use it to prove that a refused load left
// the board alone.
const std::vector<uint8_t> StartImage = {0x02, 0x00, 0x00, 0xF0, 0xFF, 0xFF, 0x0F, 0x00, 0x00,
                                         0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00};

} // namespace

TEST(CheckersBoardTest, StartPosition) {
    TCheckersBoard board;
    EXPECT_EQ(board.Turn(), plNobody);
    EXPECT_EQ(board.GetAsText(), std::string(32, ' '));
    board.Reset();
    EXPECT_EQ(board.Turn(), plRed);
    EXPECT_EQ(board.GetAsText(), std::string(12, 'b') + std::string(8, ' ') + std::string(12, 'w'));
    EXPECT_EQ(board.Evaluate(), 0);
    EXPECT_EQ(ImageOf(board), StartImage);
    EXPECT_EQ(board.GetPieceKinds(), 2);
    EXPECT_EQ(board.GetBranchingFactor(), 4);
    // A temporary second board gives the same address: the table is shared, not held per board.
    EXPECT_EQ(&board.GetPositionTable(), &TCheckersBoard().GetPositionTable());

    std::string boardText, movesText;
    board.Describe(boardText, movesText);
    EXPECT_EQ(boardText.substr(0, boardText.find("\r\n")), ". b . b . b . b\t\t  01  02  03  04");
    EXPECT_EQ(boardText.substr(boardText.rfind("\r\n") + 2), "w . w . w . w .\t\t29  30  31  32  ");
    EXPECT_EQ(std::count(boardText.begin(), boardText.end(), '\n'), 7);
    EXPECT_EQ(movesText.substr(0, movesText.find("\r\n")), "1) 12-16");
    EXPECT_EQ(std::count(movesText.begin(), movesText.end(), '\n'), 6);

    ASSERT_TRUE(board.MakeMove(1)); // 11-15
    EXPECT_EQ(board.Turn(), plWhite);
    // The man went from row 2 to row 3, which raises its bonus from 4 to 8. White is to move, so
    // Red's gain of 4 counts as -4.
    EXPECT_EQ(board.Evaluate(), -4);
    EXPECT_FALSE(board.MakeMove(-1));
    EXPECT_FALSE(board.MakeMove(board.GetMoveCount()));
}

TEST(CheckersBoardTest, TextForm) {
    TCheckersBoard board;
    // A text shorter than the board leaves the squares after it empty.
    board.SetAsText("B");
    EXPECT_EQ(board.GetPiece(P01), pvRedKing);
    EXPECT_EQ(board.GetAsText(), "B" + std::string(31, ' '));
    // The three characters after wW are no pieces and read as empty squares. The zero character
    // ends the text, so the b and B letters after it place nothing, though the string has 50
    // characters.
    board.SetAsText(std::string("wWxX-") + '\0' + "bbbb" + std::string(40, 'B'));
    EXPECT_EQ(board.GetAsText(), "wW" + std::string(30, ' '));
    board.SetPiece(P05, 3); // not a piece value
    EXPECT_EQ(board.GetPiece(P05), pvEmpty);
    board.SetPiece(P05, pvWhiteKing);
    EXPECT_EQ(board.WhitePieces() & board.Kings(), Bits({P02, P05}));
    EXPECT_EQ(board.Turn(), plNobody); // text leaves the side to move alone
}

TEST(CheckersBoardTest, AttackHopKeepsTheTurnAndCarriesItsContinuation) {
    TCheckersBoard board;
    // Two captures in a row for one man: 09 over 14 to 18, then 18 over 23 to 27.
    Place(board, {{P09, 'b'}, {P14, 'w'}, {P23, 'w'}}, plRed);
    const std::string before = board.GetAsText();
    TRecorder recorder;
    recorder.Hook(board);

    ASSERT_TRUE(board.PlayStep(P09, P18));
    // The attack event carries the text from before the hop. Four changes follow and no turn
    // event, because the same man must go on.
    EXPECT_EQ(recorder.events, (std::vector<std::string>{"attack 09-18 over 14 " + before, "change",
                                                         "change", "change", "change"}));
    EXPECT_EQ(board.Turn(), plRed);
    EXPECT_EQ(MovesText(board.GetMoves()), "18-27");
    EXPECT_EQ(uint32_t{board.GetMoves()[0].Captured}, Bits({P23})); // P14 is gone already
    EXPECT_EQ(board.ContinueFrom(), static_cast<uint32_t>(P18));
    std::vector<uint8_t> image = ImageOf(board);
    ASSERT_EQ(image.size(), 17u);
    // The continuation is the last of the image's four 32-bit words, after 1 + 3 * 4 = 13 bytes,
    // low byte first; P18 is 17, or 0x11.
    EXPECT_EQ(std::vector<uint8_t>(image.begin() + 13, image.end()),
              (std::vector<uint8_t>{0x11, 0, 0, 0}));

    TCheckersBoard loaded;
    LoadImage(loaded, image);
    // Checked before GetMoves() is first called: a freshly loaded board holds the continuation as
    // pending, and ContinueFrom() still gives 0.
    EXPECT_EQ(loaded.ContinueFrom(), 0u);
    EXPECT_EQ(loaded.PendingContinue(), static_cast<uint32_t>(P18));
    EXPECT_EQ(MovesText(loaded.GetMoves()), "18-27");

    recorder.events.clear();
    ASSERT_TRUE(board.PlayStep(P18, P27));
    EXPECT_EQ(board.Turn(), plWhite);
    EXPECT_EQ(board.ContinueFrom(), 0u);
    EXPECT_EQ(recorder.events.back(), "turn");
    EXPECT_EQ(recorder.events[recorder.events.size() - 2], "change");
    EXPECT_EQ(board.GetAsText(), BoardText({{P27, 'b'}}));
    EXPECT_EQ(board.GetGameState(), gsSecondWon); // White has nothing left
}

TEST(CheckersBoardTest, CrowningEndsTheMoveAndFiresAfterTheChanges) {
    TCheckersBoard board;
    Place(board, {{P25, 'b'}, {P07, 'w'}}, plRed);
    TRecorder recorder;
    recorder.Hook(board);
    ASSERT_TRUE(board.MakeMove(0)); // 25-29
    // The promotion is reported once the squares have changed, and one more change and the turn
    // come after it. The text in the first event still shows the man on 25.
    EXPECT_EQ(recorder.events, (std::vector<std::string>{
                                   "simple 25-29 " + BoardText({{P25, 'b'}, {P07, 'w'}}), "change",
                                   "change", "change", "promote 29", "change", "turn"}));
    EXPECT_EQ(board.GetPiece(P29), pvRedKing);
    EXPECT_EQ(board.Turn(), plWhite);

    // A king reaching the far row is not crowned again; a white man crowns on row 0.
    Place(board, {{P26, 'B'}, {P07, 'w'}}, plRed);
    recorder.events.clear();
    ASSERT_TRUE(board.PlayMove(MakePath({P26, P30})));
    EXPECT_EQ(std::count(recorder.events.begin(), recorder.events.end(), "promote 30"), 0);
    ASSERT_TRUE(board.PlayMove(MakePath({P07, P03})));
    EXPECT_EQ(board.GetPiece(P03), pvWhiteKing);
    EXPECT_EQ(recorder.events.back(), "turn");
    EXPECT_EQ(recorder.events[recorder.events.size() - 3], "promote 03");
}

TEST(CheckersBoardTest, RefusedStepsChangeNothing) {
    TCheckersBoard board;
    Place(board, {{P09, 'b'}, {P11, 'b'}, {P14, 'w'}, {P20, 'w'}}, plRed);
    TRecorder recorder;
    recorder.Hook(board);
    const std::string before = board.GetAsText();
    EXPECT_FALSE(board.MoveStep(P13, P17)); // empty square
    EXPECT_FALSE(board.MoveStep(P14, P10)); // an opponent's piece
    EXPECT_FALSE(board.MoveStep(P11, P15)); // a simple step while a capture is compulsory
    // One square, or none, holds no hop to play.
    EXPECT_FALSE(board.PlayMove(MakePath({P09})));
    EXPECT_FALSE(board.PlayMove(TCheckersMove{}));
    EXPECT_TRUE(recorder.events.empty());
    EXPECT_EQ(board.GetAsText(), before);
    EXPECT_EQ(board.Turn(), plRed);

    // A move stops at its first refused hop; the hops before it stay played.
    Place(board, {{P09, 'b'}, {P14, 'w'}, {P23, 'w'}}, plRed);
    // 09-18 takes 14 and is played. 18-22 is a simple step while 18 over 23 to 27 is still due, so
    // it is refused and the man stays on 18.
    EXPECT_FALSE(board.PlayMove(MakePath({P09, P18, P22})));
    EXPECT_EQ(board.GetAsText(), BoardText({{P18, 'b'}, {P23, 'w'}}));
    EXPECT_EQ(board.Turn(), plRed);
}

TEST(CheckersBoardTest, LoadedCaptureInProgressSurvivesCopiesAndSaves) {
    TCheckersBoard board;
    // After 09-18 the man on 10 could capture over 15, but the man in mid-capture has to go on, so
    // the list is 18-27 alone.
    Place(board, {{P09, 'b'}, {P10, 'b'}, {P14, 'w'}, {P15, 'w'}, {P23, 'w'}}, plRed);
    ASSERT_TRUE(board.PlayStep(P09, P18));
    const std::vector<uint8_t> midCapture = ImageOf(board);

    for (bool listedFirst : {false, true}) {
        SCOPED_TRACE(listedFirst ? "after its list was generated"
                                 : "before its list was generated");
        TCheckersBoard loaded;
        LoadImage(loaded, midCapture);
        if (listedFirst) {
            ASSERT_EQ(MovesText(loaded.GetMoves()), "18-27");
        }
        EXPECT_EQ(ImageOf(loaded), midCapture);
        TCheckersBoard copy;
        int changes = 0;
        copy.OnChange = [&](TGameBoard*) { ++changes; };
        copy.Assign(loaded);
        EXPECT_EQ(changes, 1);
        EXPECT_EQ(MovesText(copy.GetMoves()), "18-27");
        EXPECT_EQ(ImageOf(loaded), midCapture); // the source is untouched
    }

    // Any edit ends the capture in progress.
    TCheckersBoard edited;
    LoadImage(edited, midCapture);
    edited.GetMoves();
    // The new man on 05 can capture nothing itself. Its arrival ends the capture in progress,
    // which lets the man on 10 take again: over 15 to 19 and over 23 to 26.
    edited.SetPiece(P05, pvRedMan);
    EXPECT_EQ(ImageOf(edited)[13], 0);
    EXPECT_EQ(MovesText(edited.GetMoves()), "10-19-26, 18-27");

    // Also when the edit comes before the loaded list was ever asked for.
    LoadImage(edited, midCapture);
    edited.SetPiece(P05, pvRedMan);
    EXPECT_EQ(ImageOf(edited)[13], 0);
    EXPECT_EQ(MovesText(edited.GetMoves()), "10-19-26, 18-27");

    LoadImage(edited, midCapture);
    edited.SetTurn(plWhite);
    EXPECT_EQ(ImageOf(edited)[13], 0);
    // White's captures are 23 over 18 to 14 and on over 10 to 07, and 15 over 10 to 06.
    EXPECT_EQ(MovesText(edited.GetMoves()), "23-14-07, 15-06");
    edited.SetTurn(plRed); // back to the loaded position, which is no longer mid-capture
    EXPECT_EQ(MovesText(edited.GetMoves()), "10-19-26, 18-27");

    // A new game on a loaded mid-capture position is the start position, not a capture in
    // progress: its image carries no continuation, and copying it works.
    LoadImage(edited, midCapture);
    edited.Reset();
    EXPECT_EQ(ImageOf(edited), StartImage);
    TCheckersBoard copy;
    copy.Assign(edited);
    EXPECT_EQ(copy.GetMoveCount(), 7);
    EXPECT_EQ(edited.GetMoveCount(), 7);
}

TEST(CheckersBoardTest, DamagedImagesAreRefused) {
    // Builds an image field by field, so that a case can spoil one thing: the turn byte, then four
    // words with the low byte first. Turn 2 is Red.
    auto image = [](uint8_t turn, uint32_t red, uint32_t white, uint32_t kings, uint32_t cont) {
        std::vector<uint8_t> bytes{turn};
        for (uint32_t word : {red, white, kings, cont})
            for (int i = 0; i < 4; ++i)
                bytes.push_back(static_cast<uint8_t>(word >> (8 * i)));
        return bytes;
    };
    const uint32_t red = Bits({P09, P10}), white = Bits({P14, P23});
    // The entry with 0x100 | P09 has a valid low byte, 8, and names a red man by it, so the whole
    // word has to be checked and not just its first byte.
    struct {
        const char* name;
        std::vector<uint8_t> bytes;
    } damaged[] = {
        {"empty", {}},
        {"short", std::vector<uint8_t>(StartImage.begin(), StartImage.end() - 1)},
        {"turn 3", image(3, red, white, 0, 0)},
        {"turn 255", image(255, red, white, 0, 0)},
        {"overlapping colours", image(2, red, white | PositionBit(P09), 0, 0)},
        {"king on an empty square", image(2, red, white, PositionBit(P20), 0)},
        {"continuation from an empty square", image(2, red, white, 0, P18)},
        {"continuation from an opponent's piece", image(2, red, white, 0, P14)},
        {"continuation beyond the board", image(2, red, white, 0, 32)},
        {"continuation in the upper bytes", image(2, red, white, 0, 0x100 | P09)},
        {"continuation with nobody to move", image(0, red, white, 0, P09)},
    };
    for (const auto& c : damaged) {
        SCOPED_TRACE(c.name);
        TCheckersBoard board;
        board.Reset();
        int changes = 0;
        board.OnChange = [&](TGameBoard*) { ++changes; };
        // The load has to fail before it touches the board: position, move count and change count
        // stay as they were.
        EXPECT_THROW(LoadImage(board, c.bytes), EReadError);
        EXPECT_EQ(ImageOf(board), StartImage);
        EXPECT_EQ(board.GetMoveCount(), 7);
        EXPECT_EQ(changes, 0);
    }

    // Well-formed images load as they stand: kings, nobody to move, a continuation from the
    // piece of the side to move, and 0 (also what a capture continuing from P01 is saved as).
    const std::vector<uint8_t> sound[] = {image(1, red, white, Bits({P10, P23}), 0),
                                          image(0, red, white, 0, 0), image(2, red, white, 0, P10),
                                          image(1, 0, 0, 0, 0)};
    for (const auto& bytes : sound) {
        TCheckersBoard board;
        int changes = 0, turns = 0;
        board.OnChange = [&](TGameBoard*) { ++changes; };
        board.OnTurnChange = [&](TGameBoard*) { ++turns; };
        // Loading counts as a single change and not as a change of turn, even where the side to
        // move differs from the new board's.
        LoadImage(board, bytes);
        EXPECT_EQ(changes, 1);
        EXPECT_EQ(turns, 0);
        EXPECT_EQ(ImageOf(board), bytes);
    }
    TCheckersBoard board;
    LoadImage(board, image(2, red, white, 0, P10));
    EXPECT_EQ(MovesText(board.GetMoves()), "10-17"); // only the named piece continues
    // Without a continuation both men may capture: 09 over 14 and 23, and 10 over 14 to 17.
    LoadImage(board, image(2, red, white, 0, 0));
    EXPECT_EQ(MovesText(board.GetMoves()), "09-18-27, 10-17");
}

namespace {

// The same moves and the same children, each with its key, in the same order.
void ExpectSameChildren(TCheckersBoard& a, TCheckersBoard& b) {
    // A failed ASSERT leaves only this function, so the caller wraps the call in
    // ASSERT_NO_FATAL_FAILURE to stop as well.
    const int count = b.GetMoveCount();
    ASSERT_EQ(a.GetMoveCount(), count);
    TCheckersBoard childOfA, childOfB;
    for (int j = 0; j < count; ++j) {
        childOfA.CopyAndPlay(a, j);
        childOfB.CopyAndPlay(b, j);
        ASSERT_EQ(childOfA.GetAsText(), childOfB.GetAsText()) << "child " << j;
        ASSERT_EQ(childOfA.Kings(), childOfB.Kings()) << "child " << j;
        ASSERT_EQ(childOfA.GetHashKey(), childOfB.GetHashKey()) << "child " << j;
    }
    for (int j = 0; j < count; ++j)
        ASSERT_EQ(MoveToStr(a.GetMoves()[j], true), MoveToStr(b.GetMoves()[j], true));
}

// Checks every move of board: the incrementally keyed child equals the child's full key,
// copy-and-play leaves the same position as playing the move with events, and a child whose
// moves and children its parent worked out ahead (for a grandchild's prefetch) has the ones it
// would work out itself.
void CheckChildren(TCheckersBoard& board, TCheckersBoard& child) {
    static TPositionTable table;
    table.SetCount(4096);
    // Sets the key that the children's keys are derived from, so it must come before the first
    // CopyAndPlay() here.
    board.BeginSearch();
    ASSERT_EQ(board.GetHashKey(), board.CalcHashKey());
    // Each move is replayed on a board loaded from this image, so that the board under test keeps
    // its position. The image also carries a capture in progress.
    const std::vector<uint8_t> image = ImageOf(board);
    const int count = board.GetMoveCount();
    TCheckersBoard ahead;
    for (int i = 0; i < count; ++i) {
        child.CopyAndPlay(board, i);
        ASSERT_EQ(child.GetHashKey(), child.CalcHashKey())
            << "move " << MoveToStr(board.GetMoves()[i], true);
        TCheckersBoard played;
        LoadImage(played, image);
        ASSERT_TRUE(played.MakeMove(i));
        ASSERT_EQ(played.GetAsText(), child.GetAsText());
        ASSERT_EQ(played.Turn(), child.Turn());
        ASSERT_EQ(played.Kings(), child.Kings());
        // The child was copied before this call and works its moves out itself; the board named
        // ahead is copied after it and may take over what was prepared.
        board.PrefetchFirstGrandchild(table, i);
        ahead.CopyAndPlay(board, i);
        ASSERT_NO_FATAL_FAILURE(ExpectSameChildren(ahead, child))
            << "move " << MoveToStr(board.GetMoves()[i], true);
    }
}

} // namespace

// Along random games, with some captures played hop by hop, and from random positions with
// kings anywhere.
TEST(CheckersBoardTest, IncrementalKeyEqualsFullKey) {
    // A fixed seed gives the same games on each run, so a failure can be repeated.
    std::mt19937 random(2473);
    TCheckersBoard board, child;
    int captures = 0, midCaptures = 0;
    for (int game = 0; game < 60; ++game) {
        board.Reset();
        // The cap ends games in which kings would move about without end.
        for (int ply = 0; ply < 300 && board.GetMoveCount() > 0; ++ply) {
            ASSERT_NO_FATAL_FAILURE(CheckChildren(board, child));
            const int count = board.GetMoveCount();
            TCheckersMove move;
            board.GetMoves().GetMove(static_cast<int>(random() % static_cast<unsigned>(count)),
                                     move);
            if (move.Captured != 0)
                ++captures;
            // More than two squares means at least two hops. About half of these are stopped after
            // the first hop, which leaves the board in mid-capture; the next round then picks from
            // its continuations.
            if (move.Count > 2 && random() % 2 == 0) {
                ASSERT_TRUE(board.PlayStep(move.Square(0), move.Square(1)));
                ++midCaptures;
                ASSERT_NO_FATAL_FAILURE(CheckChildren(board, child));
                continue;
            }
            ASSERT_TRUE(board.PlayMove(move));
        }
    }
    for (int trial = 0; trial < 2000; ++trial) {
        std::string text(32, ' ');
        for (char& square : text)
            square = " bwBW"[random() % 5 == 0 ? 1 + random() % 4 : 0];
        board.SetAsText(text);
        board.SetTurn(random() % 2 == 0 ? plRed : plWhite);
        ASSERT_NO_FATAL_FAILURE(CheckChildren(board, child));
    }
    // Guards against a run that passes without having met enough captures or positions in
    // mid-capture.
    EXPECT_GT(captures, 100);
    EXPECT_GT(midCaptures, 20);
}

// The children a copy was made from before the search keyed the position are not taken for
// the search's.
TEST(CheckersBoardTest, ChildrenTakeTheKeyOfTheSearch) {
    TCheckersBoard board, child;
    board.Reset();
    child.CopyAndPlay(board, 0);
    board.BeginSearch();
    child.CopyAndPlay(board, 0);
    EXPECT_EQ(child.GetHashKey(), child.CalcHashKey());
}

// The evaluation against its definition square by square, on random positions of every
// density up to a full board (rows full of one side's men among them): men 5000 plus 2 to the
// rows they have advanced, kings 7500, Red's counted for Red.
TEST(CheckersBoardTest, EvaluationSumsThePieceValues) {
    std::mt19937 random(5101);
    TCheckersBoard board;
    for (int trial = 0; trial < 2000; ++trial) {
        // Runs 1, 2, 3, 4 and round again. At 4 the comparison below holds for every square, since
        // random() % 4 is at most 3, and the board is full.
        const unsigned density = 1 + trial % 4; // quarters of the squares occupied
        std::string text(32, ' ');
        for (char& square : text)
            square = random() % 4 < density ? "bbbwwwBW"[random() % 8] : ' ';
        board.SetAsText(text);
        const TPlayer turn = random() % 2 == 0 ? plRed : plWhite;
        board.SetTurn(turn);
        int red = 0;
        for (int pos = 0; pos < PositionCount; ++pos) {
            const int row = PositionRow(pos);
            switch (text[static_cast<size_t>(pos)]) {
            case 'b':
                // A man on Red's first row counts 5001 and one on the far row 5128. White's rows
                // count the other way, so its man on row 7 is the one worth 5001.
                red += 5000 + (1 << row);
                break;
            case 'w':
                red -= 5000 + (1 << (7 - row));
                break;
            case 'B':
                red += 7500;
                break;
            case 'W':
                red -= 7500;
                break;
            }
        }
        // The sum is Red's lead; Evaluate() gives it from the view of the side to move.
        ASSERT_EQ(board.Evaluate(), turn == plRed ? red : -red) << text;
    }
}

TEST(CheckersBoardTest, SearchAvoidsLosingItsLastPiece) {
    TCheckersBoard board;
    Place(board, {{P06, 'b'}, {P15, 'w'}}, plRed);
    ASSERT_EQ(MovesText(board.GetMoves()), "06-10, 06-09"); // 06-10 is taken by 15-06
    // The result is an index into the list above, so 1 is 06-09. Playing 06-10 would lose Red's
    // last man to the reply, which depth 2 must already see.
    for (int depth : {2, 3, 6})
        EXPECT_EQ(board.FindBestMove(depth, 1 << 16, nullptr), 1) << "depth " << depth;
}

TEST(CheckersGameFileTest, AnEmptyGameTakesFortyOneBytes) {
    TGameHistory history(GameBoardClassOf<TCheckersBoard>());
    TMemoryStream stream;
    SaveGameFile(stream, "Hopstone", CheckersBoardBehaviour.GameFileCharWidth, history);
    // header 4 + 11, initial position 17, record count 4, current 4, finished 1
    EXPECT_EQ(stream.Size(), 41);
    // Saving leaves the stream at its end, and loading has to start from the first byte.
    stream.SetPosition(0);
    LoadGameFile(stream, "Hopstone", CheckersBoardBehaviour.GameFileCharWidth, history);
    EXPECT_EQ(history.Count(), 0);
}
