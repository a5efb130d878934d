/*
 * Checks where finished games are logged and what follows the end of a game. The log goes beside
 * the program if it can be written there, otherwise into the user's data folder, and an open error
 * is raised when both fail. The last test replaces logging, error report, dialog and new game with
 * recorders, and compares the order in which they run.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "apps/shell/GameLog.h"
#include "platform/core/Exceptions.h"

namespace fs = std::filesystem;

namespace {

// Gives each test a folder of its own under the temporary directory, with a writable bin folder
// standing for the program's place.
class GameLogTest : public ::testing::Test {
protected:
    void SetUp() override {
        root =
            fs::temp_directory_path() /
            ("flipstone-log-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) +
             "-" + ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // Lines left by an interrupted run would otherwise show up in the log, as games are
        // appended to it.
        fs::remove_all(root);
        fs::create_directories(root / "bin");
    }
    void TearDown() override { fs::remove_all(root); }

    static std::string Read(const fs::path& path) {
        // Binary mode keeps the CR LF pairs as they are on disk, so the line ends can be compared
        // exactly.
        std::ifstream in(path, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), {}};
    }

    // A folder nobody can write into, whoever runs the tests (root included): a path
    // below a regular file.
    fs::path Unwritable() {
        // The temporary stream closes at the end of this statement, so the regular file exists
        // before the path below it is used.
        std::ofstream(root / "plain").put('x');
        return root / "plain" / "bin";
    }

    fs::path root;
};

} // namespace

TEST_F(GameLogTest, LogIsNamedAfterTheProgram) {
    EXPECT_EQ(LogFileNameFor("/opt/games/bin/flipstone"), "/opt/games/bin/flipstone.log");
    EXPECT_EQ(LogFileNameFor("/x/Flipstone.exe"), "/x/Flipstone.log");
}

TEST_F(GameLogTest, AppendsOneCrLfLinePerGameAndKeepsEarlierLines) {
    const fs::path program = root / "bin" / "flipstone";
    EXPECT_EQ(
        AppendGameLogWithFallback(program.string(), (root / "data").string(), "BLACK (40-24): F5"),
        (root / "bin" / "flipstone.log").string());
    AppendGameLogWithFallback(program.string(), (root / "data").string(), "DRAW  (32-32): F5 D6");
    EXPECT_EQ(Read(root / "bin" / "flipstone.log"),
              "BLACK (40-24): F5\r\nDRAW  (32-32): F5 D6\r\n");
    // The fallback folder is not even created while the first place can be written.
    EXPECT_FALSE(fs::exists(root / "data"));
}

TEST_F(GameLogTest, FallsBackToTheUserFolderWhereTheProgramFolderIsNotWritable) {
    const fs::path program = Unwritable() / "flipstone";
    // Neither of these two folders exists yet, so the fallback has to create both before it can
    // open the log.
    const fs::path data = root / "data" / "QUELLWICK";
    EXPECT_EQ(AppendGameLogWithFallback(program.string(), data.string(), "NOT FINISHED:"),
              (data / "flipstone.log").string());
    EXPECT_EQ(Read(data / "flipstone.log"), "NOT FINISHED:\r\n");
}

TEST_F(GameLogTest, NowhereToWriteRaisesTheOpenError) {
    const fs::path program = Unwritable() / "flipstone";
    EXPECT_THROW(AppendGameLogWithFallback(program.string(), (Unwritable() / "data").string(),
                                           "NOT FINISHED:"),
                 EFOpenError);
    EXPECT_THROW(AppendGameLog((Unwritable() / "x.log").string(), "x"), EFOpenError);
}

TEST(GameEnded, LogErrorIsReportedAndTheFinishDialogStillComes) {
    std::vector<std::string> steps;
    // Plays one end of a game with a chosen log outcome and dialog answer, and returns the steps
    // in the order they ran.
    auto run = [&](bool logFails, bool yes) {
        steps.clear();
        RunGameEnded({[&] {
                          // Noted before the throw, so a failed attempt still appears in the list.
                          steps.push_back("log");
                          if (logFails)
                              throw EFOpenError("Cannot open file");
                      },
                      [&](std::exception_ptr error) {
                          try {
                              // The error arrives as an exception_ptr, whose message can be read
                              // only by throwing it again.
                              std::rethrow_exception(error);
                          } catch (const std::exception& e) {
                              steps.push_back(std::string("error: ") + e.what());
                          }
                      },
                      [&] {
                          steps.push_back("dialog");
                          return yes;
                      },
                      [&] { steps.push_back("new game"); }});
        return steps;
    };
    EXPECT_EQ(run(false, true), (std::vector<std::string>{"log", "dialog", "new game"}));
    // Answering no to the dialog ends the sequence without a new game.
    EXPECT_EQ(run(false, false), (std::vector<std::string>{"log", "dialog"}));
    EXPECT_EQ(run(true, true),
              (std::vector<std::string>{"log", "error: Cannot open file", "dialog", "new game"}));
}
