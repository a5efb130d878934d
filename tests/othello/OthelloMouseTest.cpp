// test-kind: gui
// Clicks on the shown board: play mode, rotation, the setup cycle and the position click.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <QTest>

#include "tests/othello/support/gui/OthelloTesting.h"

using namespace othello;
using namespace othello::test;

namespace {

class OthelloMouse : public ::testing::Test {
protected:
    void SetUp() override { game = MakeShownOthello(); }
    std::unique_ptr<TOthello> game;
};

TEST_F(OthelloMouse, ClickOnLegalSquarePlaysIt) {
    StartNewGame(*game, 0);
    const std::vector<std::string>& events = LogMoveEvents(*game);
    // The board text is kept so that an ignored click can be shown to have changed no disc at all.
    const std::string before = game->BoardAsText();

    // A square that is no legal placement: nothing happens.
    QTest::mouseClick(game.get(), Qt::LeftButton, {}, SquareCenter(*game, A1));
    // The messages must be delivered before the checks; otherwise an empty log could just mean
    // that the click was still waiting.
    DeliverPostedMessages();
    EXPECT_TRUE(events.empty());
    EXPECT_EQ(game->BoardAsText(), before);
    EXPECT_TRUE(game->Selection().empty());

    QTest::mouseClick(game.get(), Qt::LeftButton, {}, SquareCenter(*game, D3));
    DeliverPostedMessages();
    // D3 closes D4 against Black's disc on D5, so exactly one capture is reported.
    EXPECT_EQ(events, (std::vector<std::string>{"begin", "move D3", "capture D4", "end"}));
    EXPECT_EQ(game->GetTurn(), plFirst);
    ASSERT_EQ(game->GameHistory().Count(), 1);
    EXPECT_EQ(game->GameHistory()[0].Path, TMovementPath{D3});
}

TEST_F(OthelloMouse, ClickHitsRotatedSquares) {
    StartNewGame(*game, 0);
    game->SetBoardAngle(90);
    DeliverPostedMessages();
    // The centre is asked for after the turn, so the click lands where F5 is now drawn. A hit test
    // that ignored the angle would find another square.
    QTest::mouseClick(game.get(), Qt::LeftButton, {}, SquareCenter(*game, F5));
    DeliverPostedMessages();
    EXPECT_EQ(game->GetPiece(F5), pvBlack);
    // E5 lies between F5 and D5; its flip shows that a move was played.
    EXPECT_EQ(game->GetPiece(E5), pvBlack);
}

TEST_F(OthelloMouse, SetupClicksCycleEmptyBlackWhite) {
    game->SetBoardMode(gbmSetup);
    game->SetBoardAsText("");
    DeliverPostedMessages();
    std::vector<uint8_t> seen;
    // Three clicks close the cycle; the fourth shows that it starts over with Black.
    for (int i = 0; i < 4; ++i) {
        QTest::mouseClick(game.get(), Qt::LeftButton, {}, SquareCenter(*game, C6));
        seen.push_back(game->GetPiece(C6));
    }
    EXPECT_EQ(seen, (std::vector<uint8_t>{pvBlack, pvWhite, pvEmpty, pvBlack}));
}

TEST_F(OthelloMouse, PositionClickHandlerStopsTheFrameworksClick) {
    game->SetBoardMode(gbmSetup);
    game->SetBoardAsText("");
    std::vector<int> clicked;
    game->OnPositionClick = [&](TOthello*, int pos, bool& handled) {
        clicked.push_back(pos);
        handled = true;
    };
    QTest::mouseClick(game.get(), Qt::LeftButton, {}, SquareCenter(*game, B7));
    EXPECT_EQ(clicked, std::vector<int>{B7});
    // Unhandled, this first setup click would have put a black disc here, so the empty square
    // proves that the flag stopped it.
    EXPECT_EQ(game->GetPiece(B7), pvEmpty);
}

} // namespace
