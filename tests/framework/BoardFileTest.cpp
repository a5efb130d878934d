// test-kind: gui
// The board control's game files: round trips, refusals and the restore of a failed load.
#include <gtest/gtest.h>

#include <csignal>
#include <filesystem>
#include <fstream>

#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/core/Stream.h"
#include "tests/framework/support/gui/ControlTesting.h"
#include "tests/framework/support/gui/GridControl.h"
#include "tests/support/FifoWatch.h"

namespace {

// Passed to every save and load here. It is written into the file four bytes from the start, a
// load refuses a title that differs only in case, and the refusal's message names it.
const std::string Title = "Hopstone";

// Gives each test a running control and an empty folder of its own. The process id keeps test
// processes running side by side apart. Tests of one process share the name, so the folder must go
// after each test, or a count of its entries would include leftovers.
class BoardFileTest : public ::testing::Test {
protected:
    void SetUp() override {
        dir = std::filesystem::temp_directory_path() /
              ("board-file-test-" + std::to_string(::getpid()));
        std::filesystem::create_directories(dir);
        Start(control);
    }
    void TearDown() override { std::filesystem::remove_all(dir); }

    // Static, so that a test can bring a second control to the same starting state. Posted
    // messages are delivered before it returns, so an event log attached afterwards does not count
    // those of the new game.
    static void Start(TGridControl& c) {
        c.SetSquareSize(40);
        c.show();
        c.NewGame();
        DeliverPostedMessages();
    }
    // Three moves, two of them taken back.
    void PlayThreeUndoTwo() {
        control.PlayPath(TMovementPath{1, 9}, 1);
        control.PlayPath(TMovementPath{57, 49}, 1);
        control.PlayPath(TMovementPath{2, 10}, 1);
        DeliverPostedMessages();
        control.Undo();
        DeliverPostedMessages();
        control.Undo();
        DeliverPostedMessages();
        ASSERT_EQ(control.GameHistory().Current(), 1);
    }
    std::string File(const char* name) const { return (dir / name).string(); }

    std::filesystem::path dir;
    TGridControl control;
};

// A file that cannot be opened reads as empty, so check the size before indexing into the result.
std::vector<char> Bytes(const std::string& fileName) {
    std::ifstream in(fileName, std::ios::binary);
    return std::vector<char>(std::istreambuf_iterator<char>(in), {});
}

} // namespace

TEST_F(BoardFileTest, AGameSavedAfterUndoReopensAtTheSameMove) {
    PlayThreeUndoTwo();
    const std::string shown = control.BoardAsText();
    ASSERT_TRUE(control.Modified());
    control.SaveToFile(File("game.ckr"), Title);
    EXPECT_FALSE(control.Modified());
    const std::vector<char> bytes = Bytes(File("game.ckr"));
    // "Hopstone[3]" is 11 characters after the first 4 bytes; with fewer than 15 bytes the
    // iterators below would run past the end.
    ASSERT_GE(bytes.size(), 4u + 11u);
    EXPECT_EQ(std::string(bytes.begin() + 4, bytes.begin() + 15), "Hopstone[3]");

    TGridControl other;
    Start(other);
    TEventLog log(other);
    other.LoadFromFile(File("game.ckr"), Title);
    DeliverPostedMessages();
    EXPECT_EQ(other.BoardAsText(), shown);
    EXPECT_EQ(other.GameHistory().Count(), 3);
    EXPECT_EQ(other.GameHistory().Current(), 1);
    EXPECT_TRUE(other.CanRedo());
    EXPECT_FALSE(other.Modified());
    EXPECT_FALSE(other.Paused()); // it was running, so it runs on
    // The load announces the history once as a whole, not once for each of its three moves.
    EXPECT_EQ(log.Count("HistoryChange"), 1);
}

TEST_F(BoardFileTest, AnotherProgramsFileOrTitleIsRefused) {
    control.PlayPath(TMovementPath{1, 9}, 1);
    control.SaveToFile(File("game.ckr"), Title);
    // The title matches here, so the refusal must come from the board behaviour the control was
    // built with.
    TGridControl flip(OthelloBoardBehaviour);
    Start(flip);
    const std::string before = flip.BoardAsText();
    EXPECT_THROW(flip.LoadFromFile(File("game.ckr"), Title), EInvalidGameFile);
    EXPECT_THROW(control.LoadFromFile(File("game.ckr"), "hopstone"), EInvalidGameFile);
    EXPECT_EQ(flip.BoardAsText(), before);
    EXPECT_EQ(control.GameHistory().Count(), 1);
    EXPECT_THROW(control.LoadFromFile(File("missing.ckr"), Title), EFOpenError);
}

TEST_F(BoardFileTest, ATruncatedFileRestoresTheGameShown) {
    control.PlayPath(TMovementPath{1, 9}, 1);
    control.PlayPath(TMovementPath{57, 49}, 1);
    control.SaveToFile(File("game.ckr"), Title);
    std::vector<char> bytes = Bytes(File("game.ckr"));
    // Only the end is cut off, so the file still passes as a Hopstone game and the load fails
    // later, while reading: EReadError, not EInvalidGameFile.
    bytes.resize(bytes.size() - 30);
    // The unnamed stream is destroyed at the end of the statement, which flushes and closes the
    // file before the load opens it.
    std::ofstream(File("cut.ckr"), std::ios::binary)
        .write(bytes.data(), static_cast<std::streamsize>(bytes.size()));

    // Two moves are already played, and the first two paths repeat them. The expected 3 moves at
    // position 1 hold only if the repeats add nothing: 2 + 1 = 3, less 2 undone.
    PlayThreeUndoTwo(); // what is shown now: another game, at a past move, modified
    control.SetPaused(true);
    DeliverPostedMessages();
    const std::string shown = control.BoardAsText();
    // Attached after the pause has been delivered, so the single change counted below comes from
    // the failed load.
    TEventLog log(control);
    EXPECT_THROW(control.LoadFromFile(File("cut.ckr"), Title), EReadError);
    DeliverPostedMessages();
    EXPECT_EQ(control.BoardAsText(), shown);
    EXPECT_EQ(control.GameHistory().Count(), 3);
    EXPECT_EQ(control.GameHistory().Current(), 1);
    EXPECT_TRUE(control.Paused());
    EXPECT_TRUE(control.Modified()); // the failed load keeps the mark
    EXPECT_EQ(log.Count("HistoryChange"), 1);
}

// Only a regular file can hold a game: a FIFO (which would hold the window until something
// wrote to it), a device and a folder are another program's file, and nothing waits on them.
TEST_F(BoardFileTest, WhatIsNotARegularFileIsNoGameFile) {
    PlayThreeUndoTwo();
    const std::string shown = control.BoardAsText();
    std::filesystem::create_directories(dir / "folder.ckr");
    TFifoWatch fifo(File("fifo.ckr"));
    for (const std::string& name : {fifo.Path(), File("folder.ckr"), std::string("/dev/null")}) {
        // A plain EXPECT_THROW would not show the message; an exception of another type leaves the
        // loop and fails the test.
        try {
            control.LoadFromFile(name, Title);
            ADD_FAILURE() << name << " loaded";
        } catch (const EInvalidGameFile& error) {
            EXPECT_STREQ(error.what(), "Invalid Hopstone File") << name;
        }
        EXPECT_EQ(control.BoardAsText(), shown) << name;
        EXPECT_EQ(control.GameHistory().Current(), 1) << name;
        EXPECT_TRUE(control.Modified()) << name;
    }
    // The load must refuse the FIFO without ever opening it for reading.
    EXPECT_EQ(fifo.Readers(), 0);
}

TEST_F(BoardFileTest, NobodyToMoveLoadsIntoSetup) {
    control.ClearBoard();
    control.SetBoardAsText("x");
    control.ResetHistory(); // the history starts from the position set up
    control.SaveToFile(File("setup.ckr"), Title);
    TGridControl other;
    Start(other);
    // Shows that the switch to setup comes from the load, not from the way the control started.
    ASSERT_EQ(other.BoardMode(), gbmPlay);
    other.LoadFromFile(File("setup.ckr"), Title);
    EXPECT_EQ(other.BoardMode(), gbmSetup);
    EXPECT_EQ(other.GetTurn(), plNobody);
}

TEST_F(BoardFileTest, AFailedSaveKeepsTheModifiedMarkAndTheEarlierFile) {
    control.PlayPath(TMovementPath{1, 9}, 1);
    // A folder already holds the file's name, so the save has to fail and leave the folder
    // standing.
    std::filesystem::create_directories(dir / "taken.ckr");
    EXPECT_ANY_THROW(control.SaveToFile(File("taken.ckr"), Title));
    EXPECT_TRUE(control.Modified());
    EXPECT_TRUE(std::filesystem::is_directory(dir / "taken.ckr"));
    EXPECT_ANY_THROW(control.SaveToFile(File("no-such-folder/game.ckr"), Title));
    EXPECT_TRUE(control.Modified());
}

TEST_F(BoardFileTest, ASaveThatCannotWriteLeavesTheEarlierFileWhole) {
    control.PlayPath(TMovementPath{1, 9}, 1);
    control.SaveToFile(File("game.ckr"), Title);
    const std::vector<char> earlier = Bytes(File("game.ckr"));
    control.PlayPath(TMovementPath{57, 49}, 1);
    ASSERT_TRUE(control.Modified());
    // Run after each failed save. Exactly one entry in the folder means that no partly written or
    // temporary file stays beside the earlier one.
    const auto onlyTheEarlierFile = [&] {
        EXPECT_EQ(Bytes(File("game.ckr")), earlier);
        EXPECT_TRUE(control.Modified());
        EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir), {}),
                  1); // nothing left behind
    };

    // The disk fills up part-way: writes beyond 16 bytes fail.
    {
        rlimit old{};
        ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &old), 0);
        // By default a write past the limit raises SIGXFSZ, which ends the process; ignored, it
        // makes the write fail with an error the save can report.
        auto* oldHandler = std::signal(SIGXFSZ, SIG_IGN);
        rlimit small = old;
        // Only the soft limit drops. The hard limit stays, so the process may raise it again
        // without special rights.
        small.rlim_cur = 16;
        ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
        EXPECT_THROW(control.SaveToFile(File("game.ckr"), Title), EWriteError);
        // The limit holds for the whole process, so it is lifted before anything else writes a
        // file.
        setrlimit(RLIMIT_FSIZE, &old);
        std::signal(SIGXFSZ, oldHandler);
    }
    onlyTheEarlierFile();

    // A folder this user may not write into (not enforced for every user).
    ASSERT_EQ(chmod(dir.c_str(), 0555), 0);
    // Root may write despite the mode, and then the save would succeed; the check is skipped in
    // that case.
    if (access(dir.c_str(), W_OK) != 0) {
        EXPECT_THROW(control.SaveToFile(File("game.ckr"), Title), EFOpenError);
        onlyTheEarlierFile();
    }
    // Needed for the save below, and for TearDown to delete what the folder holds.
    chmod(dir.c_str(), 0755);

    control.SaveToFile(File("game.ckr"), Title);
    EXPECT_FALSE(control.Modified());
    // The file now holds the second move too, so its bytes must differ.
    EXPECT_NE(Bytes(File("game.ckr")), earlier);
}
