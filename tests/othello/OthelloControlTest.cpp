// test-kind: gui threaded
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <QTest>

#include "games/othello/control/OthelloBehaviour.h"
#include "platform/core/Exceptions.h"
#include "tests/othello/support/Diagram.h"
#include "tests/othello/support/gui/OthelloTesting.h"

using namespace othello;
using namespace othello::test;

namespace {

// White must pass: its one disc on C1 has no line to close; Black plays D1 next.
const std::string WhiteMustPass = Diagram({"BBW     ", "        ", "        ", "        ",
                                           "        ", "        ", "        ", "        "});

// gtest builds a new fixture for every test, so the history, selection and event handlers that one
// test leaves on its control cannot reach the next.
class OthelloControl : public ::testing::Test {
protected:
    void SetUp() override { game = MakeShownOthello(); }
    std::unique_ptr<TOthello> game;
};

TEST(OthelloControlDefaults, ConstructorValues) {
    TOthello game;
    EXPECT_EQ(game.ComputerPlayer(), 1);
    EXPECT_EQ(game.SquareColor(), clGreen);
    EXPECT_EQ(game.SquareSelectColor(), clLime);
    EXPECT_EQ(game.SquareMarkColor(), clLime);
    EXPECT_EQ(game.SquareDarkColor(), clGreen);
    EXPECT_EQ(game.BoardMarginLeft(), 20);
    EXPECT_EQ(game.BoardMarginTop(), 20);
    EXPECT_EQ(game.BoardMarginRight(), 20);
    EXPECT_EQ(game.BoardMarginBottom(), 20);
    // The labelled sides form a bit set, which is why two of them are joined with "|" and compared
    // as one value.
    EXPECT_EQ(game.CoordinatesDisplay(), BoardLabelBit(blLeft) | BoardLabelBit(blTop));
    EXPECT_EQ(game.CoordinatesOffset(), 4);
    EXPECT_EQ(game.PositionScoreDisplay(), slNone);
    EXPECT_FALSE(game.AnimateMoves());
    EXPECT_FALSE(game.AutoDragDrop());
    EXPECT_EQ(game.SelectionOptions(), SelectionOptionBit(soAutoPlayStep));
    EXPECT_EQ(game.Behaviour(), OthelloBoardBehaviour);
    // A size of 0 means that no built-in strip is in use; here the control has not been shown yet.
    EXPECT_EQ(game.PiecesSize(), 0);
    // Every square takes the dark colours, whatever InvertSquares says.
    game.SetInvertSquares(true);
    // Squares 0 and 1 are neighbours and would differ on a chequered board, so both have to be
    // asked to show that there is only one kind of square.
    EXPECT_TRUE(game.IsDarkSquareDrawn(0));
    EXPECT_TRUE(game.IsDarkSquareDrawn(1));
}

// Values go in through the control's own setters and are read back through the framework's
// getters. The board has one square colour, which lands in the framework's dark fields, so a
// setter that stored its value elsewhere would fail here.
TEST(OthelloControlDefaults, OwnPropertiesWriteTheFrameworksFields) {
    TOthello game;
    game.SetCoordinatesDisplay(AllBoardLabels);
    game.SetCoordinatesOffset(6);
    game.SetPositionScoreDisplay(slRightBottom);
    game.SetSquareColor(clRed);
    game.SetSquareMarkColor(clBlue);
    game.SetSquareSelectColor(clYellow);
    EXPECT_EQ(game.BoardLabels(), AllBoardLabels);
    EXPECT_EQ(game.BoardLabelOffset(), 6);
    EXPECT_EQ(game.SquareLabel(), slRightBottom);
    EXPECT_EQ(game.SquareDarkColor(), clRed);
    EXPECT_EQ(game.SquareDarkMarkColor(), clBlue);
    EXPECT_EQ(game.SquareDarkSelectColor(), clYellow);
    TPicture pattern;
    pattern.SetGraphic(QImage(4, 4, QImage::Format_RGB32));
    game.SetSquarePattern(pattern);
    EXPECT_TRUE(game.SquareDarkPattern().HasGraphic());
    // The pattern reaches the dark side only; the light one stays empty.
    EXPECT_FALSE(game.SquareLightPattern().HasGraphic());
}

TEST(OthelloControlPaths, PathToMoveAndBack) {
    TOthello game;
    // The move starts as H8 and is set to H8 again before the second call, so that a null result
    // proves PathToMove wrote it. The second argument is the index of the last path entry, hence
    // -1 for the empty path.
    TOthelloMove move = TOthelloMove::Placement(H8);
    EXPECT_TRUE(game.PathToMove({}, -1, move));
    EXPECT_TRUE(move.IsNull());
    move = TOthelloMove::Placement(H8);
    EXPECT_TRUE(game.PathToMove({-1}, 0, move));
    EXPECT_TRUE(move.IsNull());
    // 64 is one past the last square, 63. As a single entry it still succeeds and gives the null
    // move, just as -1 does; callers cannot rely on the return value to catch a bad square.
    EXPECT_TRUE(game.PathToMove({64}, 0, move));
    EXPECT_TRUE(move.IsNull());
    // Squares count row by row from A1: 19 = 2 * 8 + 3, the third row and fourth column, so D3.
    EXPECT_TRUE(game.PathToMove({19}, 0, move));
    EXPECT_EQ(move, TOthelloMove::Placement(D3));
    // Two squares fail and leave the move alone.
    EXPECT_FALSE(game.PathToMove({19, 20}, 1, move));
    EXPECT_EQ(move, TOthelloMove::Placement(D3));

    // The path is filled beforehand to show that MoveToPath replaces the old entries and does not
    // append to them. A pass becomes the single entry -1, never an empty path.
    TMovementPath path{1, 2, 3};
    game.MoveToPath(TOthelloMove::Pass(), path);
    EXPECT_EQ(path, TMovementPath{-1});
    game.MoveToPath(TOthelloMove::Placement(H8), path);
    EXPECT_EQ(path, TMovementPath{63});
    // -5 is a value no conversion yields, so finding it unchanged after -1 and 64 proves that a
    // failed call does not touch its output.
    int pos = -5;
    EXPECT_FALSE(game.SquareToPosition(-1, pos));
    EXPECT_FALSE(game.SquareToPosition(64, pos));
    EXPECT_EQ(pos, -5);
    EXPECT_TRUE(game.SquareToPosition(0, pos));
    EXPECT_EQ(pos, A1);
    EXPECT_EQ(game.PositionToSquare(H1), 7);
}

TEST(OthelloControlPaths, MoveScoreTexts) {
    EXPECT_EQ(FormatMoveScore(16), "+16.00");
    EXPECT_EQ(FormatMoveScore(-4), "-4.00");
    // Zero gets neither a sign nor a digit before the point.
    EXPECT_EQ(FormatMoveScore(0), ".00");
}

TEST_F(OthelloControl, PieceCountsAndPieces) {
    StartNewGame(*game, 0);
    EXPECT_EQ(game->GetPieceCount(plFirst), 2);
    EXPECT_EQ(game->GetPieceCount(plSecond), 2);
    // Only the two players own discs; any other number, here 0 and 3, counts none and is no error.
    EXPECT_EQ(game->GetPieceCount(0), 0);
    EXPECT_EQ(game->GetPieceCount(3), 0);
    // 1 is White's disc and 0 is Black's, so 0 must not be read as "empty". Empty squares and
    // squares off the board both give -1.
    EXPECT_EQ(game->GetSquarePiece(D4), 1);
    EXPECT_EQ(game->GetSquarePiece(E4), 0);
    EXPECT_EQ(game->GetSquarePiece(A1), -1);
    EXPECT_EQ(game->GetSquarePiece(64), -1);
}

// A table of square sizes and the strips they load; staying within a band loads nothing.
class OthelloPieceBands : public ::testing::TestWithParam<std::pair<int, int>> {};

TEST_P(OthelloPieceBands, StripFollowsSquareSize) {
    // The control must start at a size other than the tested one, or SetSquareSize would change
    // nothing. Sizes 36 and 43 stay within the band of the starting 40, while 27 and 90 leave it.
    auto game = MakeShownOthello(GetParam().first == 40 ? 20 : 40);
    game->SetSquareSize(GetParam().first);
    EXPECT_EQ(game->PiecesSize(), GetParam().second);
    EXPECT_EQ(game->PieceImages().Count(), 2);
    EXPECT_EQ(game->PieceImages().Width(), GetParam().second);
    EXPECT_EQ(game->PieceImages().Height(), GetParam().second);
}

// The sizes sit on both sides of every band limit (27/28, 35/36, 43/44, 51/52), so a limit shifted
// by one pixel fails a case. 90 shows that 48 is the largest strip, however big the square gets.
INSTANTIATE_TEST_SUITE_P(Sizes, OthelloPieceBands,
                         ::testing::Values(std::pair{27, 16}, std::pair{28, 24}, std::pair{35, 24},
                                           std::pair{36, 32}, std::pair{43, 32}, std::pair{44, 40},
                                           std::pair{51, 40}, std::pair{52, 48},
                                           std::pair{90, 48}));

// Counts the loads the control makes.
class TCountingOthello : public TOthello {
public:
    int loads = 0;

protected:
    // Only calls that really loaded a strip are counted, since the control may also ask and find
    // the present one still fitting. The base result is passed on unchanged, so counting does not
    // alter what the control does.
    bool UpdatePiecesImages() override {
        const bool loaded = TOthello::UpdatePiecesImages();
        loads += loaded ? 1 : 0;
        return loaded;
    }
};

TEST(OthelloPieceImages, ResizeWithinBandAndCustomPicture) {
    TCountingOthello game;
    // The size is set before the control is shown, and one load in total is expected once the
    // posted messages have run.
    game.SetSquareSize(36);
    game.show();
    DeliverPostedMessages();
    EXPECT_EQ(game.loads, 1);
    EXPECT_EQ(game.PiecesSize(), 32);
    // 43 is the last size of the 32 band that begins at 36, so the squares grow but the count
    // stays at 1.
    game.SetSquareSize(43);
    EXPECT_EQ(game.SquareSize(), 43);
    EXPECT_EQ(game.loads, 1);

    // A custom picture is cut at once and kept over resizes.
    TPicture custom;
    // A strip holds two discs side by side, so a picture of 60 by 30 is cut into two images 30
    // wide.
    QImage strip(2 * 30, 30, QImage::Format_ARGB32);
    strip.fill(Qt::red);
    custom.SetGraphic(strip);
    game.SetPiecesBitmap(custom);
    // With a custom picture the size reads 0, as no built-in strip is in use; the real disc width
    // has to be taken from PieceImages.
    EXPECT_EQ(game.PiecesSize(), 0);
    EXPECT_EQ(game.PieceImages().Width(), 30);
    // By its band a square of 50 would load the 40 strip; the width staying at 30 shows that the
    // custom picture wins.
    game.SetSquareSize(50);
    EXPECT_EQ(game.PieceImages().Width(), 30);

    // Emptying it returns to the built-in strip of the size band.
    game.PiecesBitmap().Clear();
    // The picture was cleared in place through the reference, without a call to SetPiecesBitmap,
    // so the control has to notice the change itself. The squares are still 50 wide, which gives
    // the 40 strip.
    EXPECT_EQ(game.PiecesSize(), 40);
    EXPECT_EQ(game.PieceImages().Width(), 40);
}

TEST_F(OthelloControl, PlayedPathRaisesTheMoveEventsInOrder) {
    StartNewGame(*game, 0);
    // The log is attached after the game has started and is held by reference, so it shows later
    // events without being fetched again.
    const std::vector<std::string>& events = LogMoveEvents(*game);
    // A1 is no legal placement and a path of two squares is no move. Both are refused before
    // "begin", so handlers never see a bracket without a move in it.
    EXPECT_FALSE(game->PlayPath({A1}, 0));
    EXPECT_FALSE(game->PlayPath({D3, C3}, 1));
    EXPECT_TRUE(events.empty());

    // Black F5 turns E5; White F4 answers and turns E4.
    ASSERT_TRUE(game->PlayPath({F5}, 0));
    ASSERT_TRUE(game->PlayPath({F4}, 0));
    // The capture is reported after the placement and inside the same begin/end pair, and each
    // move closes its bracket before the next one opens.
    EXPECT_EQ(events, (std::vector<std::string>{"begin", "move F5", "capture E5", "end", "begin",
                                                "move F4", "capture E4", "end"}));
    ASSERT_EQ(game->GameHistory().Count(), 2);
    EXPECT_EQ(game->GameHistory()[0].Path, TMovementPath{F5});
    EXPECT_TRUE(game->GameHistory()[0].TurnEnded);
    EXPECT_TRUE(game->Selection().empty());
}

// Exposes the click dispatch that the mouse handling calls.
class TClickProbe : public TOthello {
public:
    using TOthello::DoSquareClick;
    using TOthello::DoSquareInfoTip;
};

TEST(OthelloControlEvents, PositionEventsComeBeforeTheSquareEvents) {
    TClickProbe game;
    std::vector<std::string> events;
    game.OnPositionClick = [&](TOthello*, int pos, bool&) {
        events.push_back("position " + PositionToStr(pos));
    };
    game.OnSquareClick = [&](TGameBoardControl*, int square, bool& handled) {
        // The flag is logged as it arrives, which shows what the position step left in it before
        // the square event ran.
        events.push_back("square " + std::to_string(square) + (handled ? " handled" : ""));
    };
    game.OnPositionInfoTip = [&](TOthello*, int pos, std::string& tip) {
        tip = "tip " + PositionToStr(pos);
    };
    // The handler appends instead of assigning, so the final text reveals the order: "tip H8!" can
    // only arise if the position handler ran first.
    game.OnSquareInfoTip = [&](TGameBoardControl*, int, std::string& tip) { tip += "!"; };
    bool handled = false;
    game.DoSquareClick(C2, handled);
    EXPECT_FALSE(handled);
    // A square that is no position counts as handled.
    game.DoSquareClick(64, handled);
    EXPECT_TRUE(handled);
    // C2 is square 1 * 8 + 2 = 10. Square 64 raises no position event, yet the square event still
    // follows, with the flag already set.
    EXPECT_EQ(events, (std::vector<std::string>{"position C2", "square 10", "square 64 handled"}));
    std::string tip;
    game.DoSquareInfoTip(H8, tip);
    EXPECT_EQ(tip, "tip H8!");
    tip.clear();
    // Off the board the position handler is skipped, so only the square handler's "!" is left.
    game.DoSquareInfoTip(-1, tip);
    EXPECT_EQ(tip, "!");
}

TEST_F(OthelloControl, ForcedPassThroughEmptySelectionAndPlayNullMove) {
    PlayFrom(*game, WhiteMustPass, plFirst);
    ASSERT_TRUE(game->Playing());
    EXPECT_TRUE(game->MustPlayNullMove());
    // An empty path means the pass and is complete exactly when the pass is forced.
    EXPECT_TRUE(game->IsCompleteMove({}, -1));
    EXPECT_TRUE(game->IsValidStep({-1}, 0));
    // During a forced pass no square may be selected, so a user cannot start a placement; the
    // empty selection is the only way on.
    for (int square = 0; square < 64; ++square)
        EXPECT_FALSE(game->CanSelectSquare(square)) << square;

    int nullMoves = 0;
    game->OnNullMove = [&](TOthello*) { ++nullMoves; };
    // Nothing is selected, so PlaySelection plays the pass. It is recorded as {-1} and the turn
    // goes to Black.
    EXPECT_TRUE(game->PlaySelection());
    EXPECT_EQ(nullMoves, 1);
    EXPECT_EQ(game->GetTurn(), plSecond);
    ASSERT_EQ(game->GameHistory().Count(), 1);
    EXPECT_EQ(game->GameHistory()[0].Path, TMovementPath{-1});
    EXPECT_EQ(game->GetMoveText(plFirst, 1), "--");
    EXPECT_TRUE(game->Selection().empty());

    // Black is not forced to pass: refused, nothing recorded.
    EXPECT_FALSE(game->MustPlayNullMove());
    // Black can close C1 from D1 against B1, so a pass is illegal. PlaySelection with an empty
    // selection has to be refused as well, or it would pass for him.
    EXPECT_FALSE(game->PlayNullMove());
    EXPECT_FALSE(game->PlaySelection());
    EXPECT_EQ(game->GameHistory().Count(), 1);
}

TEST_F(OthelloControl, PlayNullMoveWhenForced) {
    PlayFrom(*game, WhiteMustPass, plFirst);
    int begins = 0;
    game->OnMoveBegin = [&](TGameBoardControl*) { ++begins; };
    // The direct call takes the same route as a played move: one OnMoveBegin and one record
    // holding -1.
    EXPECT_TRUE(game->PlayNullMove());
    EXPECT_EQ(begins, 1);
    ASSERT_EQ(game->GameHistory().Count(), 1);
    EXPECT_EQ(game->GameHistory()[0].Path, TMovementPath{-1});
    EXPECT_EQ(game->GetMoveText(plFirst, 1), "--");
    // An illegal move opens no bracket.
    EXPECT_FALSE(game->PlayMove(TOthelloMove::Placement(H8)));
    EXPECT_EQ(begins, 1);
}

TEST_F(OthelloControl, MoveTextsOfAShortGame) {
    StartNewGame(*game, 0);
    // Black moves first and the sides alternate, so D3 and C4 are Black's turns 1 and 2, and C3
    // and E3 are White's.
    for (TPosition pos : {D3, C3, C4, E3})
        ASSERT_TRUE(game->PlayMove(TOthelloMove::Placement(pos))) << PositionToStr(pos);
    EXPECT_EQ(game->GetMoveText(plSecond, 1), "D3");
    EXPECT_EQ(game->GetMoveText(plFirst, 1), "C3");
    EXPECT_EQ(game->GetMoveText(plSecond, 2), "C4");
    EXPECT_EQ(game->GetMoveText(plFirst, 2), "E3");
    // Black's third turn has no move yet; its text is empty and asking for it is no error.
    EXPECT_EQ(game->GetMoveText(plSecond, 3), "");
}

// Only a damaged file holds a record of several squares; it gets a text of its own.
TEST_F(OthelloControl, MoveTextOfARecordThatIsNoMove) {
    StartNewGame(*game, 0);
    auto rec = std::make_unique<TGameHistoryRec>();
    rec->SetPath({D3, C3});
    rec->TurnEnded = true;
    // The record goes straight into the history, past the board's legality check, which is how a
    // path that is no move can get there. The history takes over ownership.
    game->GameHistory().AddMove(std::move(rec));
    EXPECT_EQ(game->GetMoveText(plSecond, 1), "??");
}

// Parts of one turn are joined by ",", and an unfinished last part is marked "->".
TEST_F(OthelloControl, MoveTextJoinsThePartsOfATurn) {
    StartNewGame(*game, 0);
    // TurnEnded separates the turns: D3 leaves Black's turn open and C3 closes it, so both form
    // one text. C4 opens the next turn and leaves it unfinished.
    for (auto [square, ends] : {std::pair{D3, false}, std::pair{C3, true}, std::pair{C4, false}}) {
        auto rec = std::make_unique<TGameHistoryRec>();
        rec->SetPath({square});
        rec->TurnEnded = ends;
        game->GameHistory().AddMove(std::move(rec));
    }
    EXPECT_EQ(game->GetMoveText(plSecond, 1), "D3,C3");
    EXPECT_EQ(game->GetMoveText(plFirst, 1), "C4->");
    // The part in progress follows the recorded parts of its turn.
    game->CurrentRec().SetPath({E3});
    EXPECT_EQ(game->GetMoveText(plSecond, 2), "C4,E3->");
}

TEST_F(OthelloControl, SelectMoveShowsALegalMove) {
    StartNewGame(*game, 0);
    // The valid indices run from 0 to count - 1, so -1 and count are the nearest wrong ones on
    // either side; both must leave the selection empty.
    const int count = game->GetMoves().Count();
    EXPECT_FALSE(game->SelectMoveIndex(-1));
    EXPECT_FALSE(game->SelectMoveIndex(count));
    EXPECT_TRUE(game->Selection().empty());
    EXPECT_FALSE(game->SelectMove(TOthelloMove::Placement(A1)));
    ASSERT_TRUE(game->SelectMoveIndex(0));
    TMovementPath expected;
    // The expected path comes from MoveToPath, so the test holds whichever move stands first in
    // the list.
    game->MoveToPath(game->GetMoves()[0], expected);
    EXPECT_EQ(game->Selection(), expected);
}

TEST_F(OthelloControl, ScoreLabelsAndStates) {
    StartNewGame(*game, 0);
    // The text starts as "x", so an empty result proves that the label was cleared and not merely
    // left alone.
    std::string text = "x";
    game->GetSquareLabel(A1, text);
    EXPECT_EQ(text, "");
    // Scores are looked up by index in the move list and not by square, so D3 has to be found
    // there first.
    const int index = game->GetMoves().IndexOf(TOthelloMove::Placement(D3));
    ASSERT_GE(index, 0);
    game->GetSquareLabel(D3, text);
    EXPECT_EQ(text, FormatMoveScore(game->GetMoveScore(index)));

    EXPECT_EQ(game->GetSquareState(D3), ssSelectable);
    EXPECT_EQ(game->GetSquareState(A1), 0);
    game->SetPositionScoreDisplay(slCenter);
    // Once scores are displayed, squares without a legal move carry the redraw flag too, because a
    // score may appear on or vanish from them.
    EXPECT_EQ(game->GetSquareState(D3), ssSelectable | ssAlwaysRedraw);
    EXPECT_EQ(game->GetSquareState(A1), ssAlwaysRedraw);
}

TEST_F(OthelloControl, ComputerPlaysAWholeGameAgainstItself) {
    game->SetSearchDepth(2);
    bool ended = false;
    game->OnGameEnded = [&](TGameBoardControl*) { ended = true; };
    // 3 gives both sides to the computer, whereas the 0 of the other tests leaves both to the
    // test.
    StartNewGame(*game, 3);
    // qWaitFor keeps the event loop running while it waits; a plain sleep would hold up the posted
    // messages the game depends on. The limit is two minutes.
    ASSERT_TRUE(QTest::qWaitFor([&] { return ended; }, 120000));
    EXPECT_TRUE(game->IsGameOver());
    const int white = game->GetPieceCount(plFirst), black = game->GetPieceCount(plSecond);
    // The winner has more discs, and an equal count gives plNobody.
    const TPlayer expected = white > black ? plFirst : black > white ? plSecond : plNobody;
    EXPECT_EQ(game->GetWinner(), expected);

    // Every record is a legal move of its position, and together they lead to the board shown.
    TOthelloBoard replay;
    replay.Reset();
    const TGameHistory& history = game->GameHistory();
    ASSERT_GT(history.Count(), 0);
    for (int i = 0; i < history.Count(); ++i) {
        TOthelloMove move;
        // The index passed is that of the last entry, so a recorded pass {-1} is read with index 0
        // and comes back as the null move.
        ASSERT_TRUE(
            game->PathToMove(history[i].Path, static_cast<int>(history[i].Path.size()) - 1, move));
        ASSERT_TRUE(replay.PlayMove(move)) << "record " << i;
    }
    // Equal discs alone would not be enough; the game state must agree too.
    EXPECT_EQ(replay.GetAsText(), game->BoardAsText());
    EXPECT_EQ(replay.GetGameState(), game->GetBoard().GetGameState());
}

} // namespace
