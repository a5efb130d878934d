// test-kind: gui threaded
// The player's move suggestion in both programs' forms: the search of the shown position, run
// while the window goes on answering; whatever stops it meanwhile leaves nothing selected.
#include <gtest/gtest.h>

#include <QTest>
#include <QTimer>
#include <functional>

#include "framework/PositionTable.h"
#include "platform/core/Exceptions.h"
#include "platform/core/TickSource.h"
#include "tests/framework/support/SearchSignature.h"
#include "tests/framework/support/gui/ControlTesting.h"
#include "tests/framework/support/gui/GridControl.h"

namespace {

// A grid search this deep takes seconds; the tests stop it long before.
constexpr uint8_t DeepDepth = 13;

// gtest builds a new fixture for each test and each parameter, so the control never carries state
// from one test to the next. The tick source and TGridBoard::FailSearches lie outside the fixture
// and outlive it, which is why they are put back by hand.
class BoardSuggestionTest : public ::testing::TestWithParam<TBoardBehaviour> {
protected:
    void SetUp() override {
        // An even tick count keeps the first of equally scored moves.
        SetTickSource([] { return 1000u; });
        control.SetSquareSize(40);
        control.show();
        Restart();
    }
    void TearDown() override { SetTickSource(nullptr); }

    // A new game after player 2's first move: player 1 is to move.
    void Restart() {
        // The pause case of the change loop leaves the control paused, so Restart has to work from
        // there as well as from a new window.
        control.SetPaused(false);
        control.NewGame();
        DeliverPostedMessages();
        ASSERT_TRUE(control.PlayPath(TMovementPath{1, 9}, 1));
        DeliverPostedMessages();
    }

    // SuggestMove(depth), with during run from inside its wait.
    int SuggestWhile(uint8_t depth, const std::function<void()>& during) {
        bool ran = false;
        // The timeout can only arrive if SuggestMove handles events while it waits. If it returns
        // within 20 ms, or blocks without answering, the timer dies with this function, ran stays
        // false and the check below fails.
        QTimer timer;
        timer.setSingleShot(true);
        QObject::connect(&timer, &QTimer::timeout, [&] {
            ran = true;
            during();
        });
        timer.start(20);
        const int index = control.SuggestMove(depth);
        EXPECT_TRUE(ran) << "the window did not answer while the suggestion searched";
        return index;
    }

    TGridControl control{GetParam()};
};

} // namespace

TEST_P(BoardSuggestionTest, IsTheSearchOfTheShownPosition) {
    TPositionTable& table = control.Board().GetPositionTable();
    const std::string shown = control.BoardAsText();
    // Both searches follow the same SetCount(1), so that the move and the table hash of one can be
    // held against the other's. The first hash has to be taken before the second reset.
    table.SetCount(1);
    const int suggested = control.SuggestMove(9);
    const uint64_t tableAfter = TableHash(table);

    std::unique_ptr<TGameBoard> copy = control.Board().Create();
    copy->Assign(control.Board());
    table.SetCount(1);
    EXPECT_EQ(copy->FindBestMove(9, control.MaxMemory(), nullptr), suggested);
    EXPECT_EQ(TableHash(table), tableAfter);
    EXPECT_EQ(control.BoardAsText(), shown);
    EXPECT_TRUE(control.Selection().empty()); // the caller shows it
    EXPECT_FALSE(control.Suggesting());
    EXPECT_FALSE(control.Solver().Busy());
}

TEST_P(BoardSuggestionTest, AFailingSearchRaisesFromTheSuggestion) {
    // The flag is static and would reach the boards of later tests, so it is cleared right after
    // the throw. The last call then shows that a failed search leaves the control able to suggest
    // again: 0 or more is a move, -1 is none.
    TGridBoard::FailSearches = true;
    EXPECT_THROW(control.SuggestMove(3), Exception);
    TGridBoard::FailSearches = false;
    EXPECT_FALSE(control.Suggesting());
    EXPECT_GE(control.SuggestMove(3), 0);
}

TEST_P(BoardSuggestionTest, EndedWhileItSearchesItSelectsNothingAndLeavesTheGameAsItWas) {
    const std::string shown = control.BoardAsText();
    const int records = control.GameHistory().Count();
    const bool modified = control.Modified();
    TEventLog log(control);
    // This runs inside the outer SuggestMove's wait. The nested call therefore meets a running
    // suggestion and gets -1 without ending it, and EndSuggestion still finds one to end.
    const int index = SuggestWhile(DeepDepth, [&] {
        EXPECT_TRUE(control.Suggesting());
        EXPECT_EQ(control.SuggestMove(3), -1); // one at a time
        EXPECT_TRUE(control.EndSuggestion());
        EXPECT_FALSE(control.Solver().Busy()); // abandoned at once
    });
    EXPECT_EQ(index, -1);
    EXPECT_FALSE(control.Suggesting());
    EXPECT_FALSE(control.EndSuggestion());
    // Anything the ended search posted is delivered first, so that a late selection, move or event
    // would show in the checks below.
    DeliverPostedMessages();
    EXPECT_EQ(control.BoardAsText(), shown);
    EXPECT_EQ(control.GameHistory().Count(), records);
    EXPECT_EQ(control.Modified(), modified);
    EXPECT_TRUE(control.Playing());
    EXPECT_TRUE(control.Selection().empty());
    EXPECT_TRUE(log.names.empty());
}

TEST_P(BoardSuggestionTest, WhatChangesTheGameMeanwhileEndsIt) {
    const std::pair<const char*, std::function<void()>> changes[] = {
        {"pause", [&] { control.SetPaused(true); }},
        {"new game", [&] { control.NewGame(); }},
        {"undo", [&] { control.Undo(); }},
        {"the player's move",
         [&] {
             control.PlayPath(TMovementPath{57, 49}, 1);
         }},
        {"board setup", [&] { control.SetBoardMode(gbmSetup); }},
        {"the window going", [&] { control.DestroyWnd(); }}, // last: no window after it
    };
    for (const auto& [name, change] : changes) {
        // Each change needs a running game with player 1 to move, which the change before it has
        // spoiled.
        Restart();
        EXPECT_EQ(SuggestWhile(DeepDepth, change), -1) << name;
        EXPECT_FALSE(control.Suggesting()) << name;
        EXPECT_FALSE(control.Solver().Busy()) << name;
        DeliverPostedMessages();
        EXPECT_TRUE(control.Selection().empty()) << name;
    }
}

TEST_P(BoardSuggestionTest, TheComputerTakingTheTurnEndsItAndSearchesItself) {
    control.SetSearchDepth(3);
    EXPECT_EQ(SuggestWhile(DeepDepth, [&] { control.SetComputerPlayer(1); }), -1);
    DeliverPostedMessages();
    // Restart's opening move is record 1, so a count of 2 means that the computer has moved. The
    // wait handles events and returns as soon as the count is reached, or gives up after 10
    // seconds.
    EXPECT_TRUE(QTest::qWaitFor([&] { return control.GameHistory().Count() == 2; }, 10000))
        << "the computer never moved";
    EXPECT_EQ(control.GetTurn(), plSecond);
}

INSTANTIATE_TEST_SUITE_P(BothPrograms, BoardSuggestionTest,
                         ::testing::Values(CheckersBoardBehaviour, OthelloBoardBehaviour),
                         [](const auto& info) {
                             // gtest puts this text into the test names, so the two must differ
                             // and hold only letters, digits or underscores.
                             return info.param == CheckersBoardBehaviour ? std::string("Hopstone")
                                                                         : std::string("Flipstone");
                         });
