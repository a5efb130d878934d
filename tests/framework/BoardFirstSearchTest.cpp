// test-kind: gui threaded
// The board control sizes the game's table for its first search ahead of it, and leaves the
// table to the searches once one has run. Its own program: the grid game's table is shared by
// every test of a process, and here no search may have sized it yet.
#include <gtest/gtest.h>

#include <QTest>

#include "framework/PositionTable.h"
#include "tests/framework/support/gui/ControlTesting.h"
#include "tests/framework/support/gui/GridControl.h"

namespace {
constexpr uint32_t EntriesOf(uint32_t bytes) {
    return (bytes + 13) / 14;
}
} // namespace

// First in the file: the table is still unsized.
TEST(BoardFirstSearchTest, TheTableIsSizedOnlyOnceTheComputerPlaysASide) {
    TGridControl control;
    const TPositionTable& table = control.Board().GetPositionTable();
    // Two humans may never search: the settings alone bring in no memory.
    control.SetSearchDepth(12);
    control.SetMaxMemory(64u << 20);
    EXPECT_EQ(table.Count(), 0u);
    control.SetComputerPlayer(1);
    EXPECT_EQ(table.Count(), EntriesOf(64u << 20));
    // The programs' default player is the computer until the stored settings say otherwise.
    control.SetComputerPlayer(0);
    EXPECT_EQ(table.Count(), 0u);
}

TEST(BoardFirstSearchTest, TheTableIsSizedBeforeTheFirstSearchAndThenLeftToTheSearches) {
    TGridControl control;
    control.resize(500, 500);
    const TPositionTable& table = control.Board().GetPositionTable();
    // The first player, who does not move first here.
    control.SetComputerPlayer(1);
    // The grid game branches 4 ways: 4^12 entries take more than either limit.
    control.SetSearchDepth(12);
    EXPECT_EQ(table.Count(), EntriesOf(1048576));
    control.SetMaxMemory(64u << 20);
    EXPECT_EQ(table.Count(), EntriesOf(64u << 20));

    control.show();
    DeliverPostedMessages();
    control.Grid().Reset();
    control.SetBoardMode(gbmPlay);
    DeliverPostedMessages();
    ASSERT_TRUE(control.Playing());
    control.SetSearchDepth(64);
    control.SetComputerPlayer(2);
    ASSERT_TRUE(QTest::qWaitFor([&] { return control.Thinking(); }, 10000));
    // The running search owns the table; the new limit is for the next search.
    control.SetMaxMemory(32u << 20);
    EXPECT_TRUE(control.CancelThinking());
    DeliverPostedMessages();
    EXPECT_EQ(table.Count(), EntriesOf(64u << 20));
    control.SetMaxMemory(16u << 20);
    EXPECT_EQ(table.Count(), EntriesOf(64u << 20));
    control.SetComputerPlayer(0);
}
