/*
 * Exercises the change signalling, loading, copying and game state of a board that stands on a
 * node of a small tree. Two callbacks append to one list of events, so comparing that list checks
 * both how many signals came and in which order. Set-up steps signal as well, so a test that
 * prepares the board first clears the list before the step it measures.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/Stream.h"
#include "tests/framework/support/TreeBoard.h"

namespace {
// A tree of four nodes; the board records its callbacks in order.
class GameBoardTest : public ::testing::Test {
protected:
    GameBoardTest() {
        int a = tree.Add(0);
        tree.Add(a);
        tree.Add(0);
        board = tree.NewBoard();
        board->OnChange = [this](TGameBoard* sender) {
            EXPECT_EQ(sender, board.get());
            events.push_back("change");
        };
        board->OnTurnChange = [this](TGameBoard*) { events.push_back("turn"); };
    }

    // Declared before the board, so it is destroyed after it.
    TGameTree tree;
    std::unique_ptr<TTreeBoard> board;
    std::vector<std::string> events;
    using Events = std::vector<std::string>;
};

// Something a position knows nothing of; it cannot assign itself either.
class TStranger : public TPersistent {
public:
    std::string ClassName() const override { return "TStranger"; }
};

// Like a history record: not a position, but it can assign itself to one.
class TImage : public TPersistent {
public:
    explicit TImage(TMemoryStream& stream) : stream_(stream) {}
    std::string ClassName() const override { return "TImage"; }
    // Rewinds first, so the same image can be read again wherever the last read stopped. The cast
    // is unchecked: the target must be a TGameBoard. The stream is only referenced and must
    // outlive this object.
    void AssignTo(TPersistent& target) const override {
        stream_.SetPosition(0);
        static_cast<TGameBoard&>(target).LoadFromStream(stream_);
    }

private:
    TMemoryStream& stream_;
};
} // namespace

TEST_F(GameBoardTest, UpdateBracketDefersChangesToTheOutermostEnd) {
    board->BeginUpdate();
    board->BeginUpdate();
    // Two brackets are open here. The first EndUpdate leaves one open, so the third Changed is
    // held back too, and all three calls come out as a single event.
    board->Changed();
    board->Changed();
    board->EndUpdate();
    board->Changed();
    EXPECT_TRUE(events.empty());
    EXPECT_TRUE(board->ChangePending());
    board->EndUpdate();
    EXPECT_EQ(events, Events{"change"});
    EXPECT_FALSE(board->ChangePending());
    EXPECT_EQ(board->UpdateCount(), 0);

    events.clear();
    // A bracket without a change inside signals nothing.
    board->BeginUpdate();
    board->EndUpdate();
    EXPECT_TRUE(events.empty());
}

TEST_F(GameBoardTest, TurnSetterSignalsOnlyRealChanges) {
    // A fresh board already has plFirst to move, so this sets the value it holds.
    board->SetTurn(plFirst);
    EXPECT_TRUE(events.empty());
    board->SetTurn(plSecond);
    EXPECT_EQ(board->Turn(), plSecond);
    EXPECT_EQ(events, Events{"change"});
}

TEST_F(GameBoardTest, NextTurnChangesThenSignalsTheTurn) {
    board->NextTurn();
    EXPECT_EQ(board->Turn(), plSecond);
    EXPECT_EQ(events, (Events{"change", "turn"}));

    events.clear();
    // Inside a bracket the order turns round: "turn" comes at once, while "change" waits for
    // EndUpdate.
    board->BeginUpdate();
    board->NextTurn();
    EXPECT_EQ(events, Events{"turn"}) << "the turn change is never deferred";
    board->EndUpdate();
    EXPECT_EQ(events, (Events{"turn", "change"}));
    EXPECT_EQ(board->Turn(), plFirst);
}

TEST_F(GameBoardTest, LoadingSignalsAChangeButNoTurnChange) {
    TMemoryStream image;
    board->SaveToStream(image);
    // The turn is the first byte of the image. The images written by hand below rely on that.
    ASSERT_EQ(image.Bytes().front(), plFirst);
    image.SetPosition(0);
    board->LoadFromStream(image);
    EXPECT_EQ(events, Events{"change"}) << "even when nothing differs";

    events.clear();
    // Byte 0 is the turn and byte 1 the low byte of the node number, so this image means plSecond
    // at node 3.
    image.Assign({plSecond, 3, 0, 0, 0, 0, 0, 0, 0});
    board->LoadFromStream(image);
    EXPECT_EQ(board->Turn(), plSecond);
    EXPECT_EQ(board->NodeId(), 3);
    EXPECT_EQ(events, Events{"change"});
}

TEST_F(GameBoardTest, DamagedImagesRaiseAndLeaveTheTurn) {
    // The cases are an empty image, a full-length one whose turn byte 3 names no player, and one
    // that stops after a bad turn byte. In the second the node stays 0 although the image says 1,
    // so nothing is taken over before the turn is checked.
    for (std::vector<uint8_t> bytes :
         {std::vector<uint8_t>{}, std::vector<uint8_t>{3, 1, 0, 0, 0, 0, 0, 0, 0},
          std::vector<uint8_t>{0xFF}}) {
        TMemoryStream image;
        image.Assign(bytes);
        EXPECT_THROW(board->LoadFromStream(image), EReadError);
        EXPECT_EQ(board->Turn(), plFirst);
        EXPECT_EQ(board->NodeId(), 0);
        EXPECT_EQ(board->UpdateCount(), 0);
    }
    EXPECT_TRUE(events.empty());
}

TEST_F(GameBoardTest, ClearEmptiesWithOneChange) {
    board->SetNode(3);
    board->SetTurn(plSecond);
    events.clear();
    // Node and turn both change here, 3 to 0 and plSecond to plNobody, yet one event results.
    board->Clear();
    EXPECT_EQ(board->NodeId(), 0);
    EXPECT_EQ(board->Turn(), plNobody);
    EXPECT_EQ(events, Events{"change"});

    // Makes a step inside Clear throw. A bracket left open by that would hold back later change
    // signals.
    tree.FailSetAsText = true;
    EXPECT_THROW(board->Clear(), EConvertError);
    EXPECT_EQ(board->UpdateCount(), 0) << "the bracket is closed when a step fails";
}

TEST_F(GameBoardTest, AssignCopiesThroughTheImage) {
    auto source = tree.NewBoard();
    source->SetNode(2);
    source->SetTurn(plSecond);
    int sourceEvents = 0;
    // Attached after the source is set up, so the counter sees only what Assign does to the
    // source.
    source->OnChange = [&](TGameBoard*) { ++sourceEvents; };
    board->Assign(*source);
    EXPECT_EQ(board->NodeId(), 2);
    EXPECT_EQ(board->Turn(), plSecond);
    EXPECT_EQ(events, Events{"change"});
    EXPECT_EQ(source->NodeId(), 2);
    EXPECT_EQ(sourceEvents, 0);

    TMemoryStream image;
    image.Assign({plFirst, 1, 0, 0, 0, 0, 0, 0, 0});
    // TImage is no board and offers only AssignTo, so Assign has to hand the work over to it.
    board->Assign(TImage(image));
    EXPECT_EQ(board->NodeId(), 1);
    EXPECT_EQ(board->Turn(), plFirst);
}

TEST_F(GameBoardTest, AssignFromAStrangerRaisesAndChangesNothing) {
    TStranger stranger;
    // TStranger has no AssignTo of its own, so handing the work over ends in EConvertError.
    EXPECT_THROW(board->Assign(stranger), EConvertError);
    EXPECT_EQ(board->NodeId(), 0);
    EXPECT_EQ(board->Turn(), plFirst);
    EXPECT_TRUE(events.empty());
}

TEST_F(GameBoardTest, BaseGameStateLosesTheSideThatCannotMove) {
    struct Case {
        int node;
        TPlayer turn;
        TGameState state;
        TPlayer winner, loser;
    };
    // Node 0 has moves; node 3 has none.
    for (Case c : {Case{0, plFirst, gsPlaying, plNobody, plNobody},
                   Case{3, plFirst, gsSecondWon, plSecond, plFirst},
                   Case{3, plSecond, gsFirstWon, plFirst, plSecond},
                   Case{3, plNobody, gsPlaying, plNobody, plNobody}}) {
        board->SetNode(c.node);
        board->SetTurn(c.turn);
        // The side to move loses when its node has no moves: node 3 with plFirst gives
        // gsSecondWon. With plNobody to move no side is stuck, so the game counts as still
        // playing.
        EXPECT_EQ(board->GetGameState(), c.state) << c.node << "/" << int(c.turn);
        EXPECT_EQ(board->GetWinner(), c.winner);
        EXPECT_EQ(board->GetLoser(), c.loser);
    }
}
