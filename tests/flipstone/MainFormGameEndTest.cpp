// test-kind: gui
#include <gtest/gtest.h>

#include <QClipboard>
#include <QGuiApplication>
#include <QTemporaryDir>
#include <QToolButton>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "apps/flipstone/MainForm.h"
#include "platform/gui/Application.h"
#include "tests/support/GuiTesting.h"

namespace {

// Takes the main form through the end of a game, using a finished game of fixed content, and
// checks the log line, the finish dialog, the clipboard text and the pause buttons. The game is a
// win for Black (plSecond) by 40 to 9 with one numbered move, so its record reads "BLACK (40-09):
// F5 D6". The fixture collects reported messages in a list and keeps the log files in a temporary
// folder.
struct FinishedGame : IGameRecordSource {
    bool IsGameOver() override { return true; }
    TPlayer GetWinner() override { return plSecond; }
    uint32_t GetPieceCount(TPlayer player) override { return player == plSecond ? 40 : 9; }
    TPlayer GetInitialTurn() override { return plSecond; }
    int GetHistoryMoveCount() override { return 1; }
    std::string GetMoveText(TPlayer player, int moveNo) override {
        return moveNo == 1 ? (player == plSecond ? "F5" : "D6") : "";
    }
};

// Binary mode keeps the "\r\n" of the log for the comparison; a file that cannot be opened gives
// an empty string.
std::string Read(const QString& path) {
    std::ifstream in(path.toStdString(), std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

struct GameEnd : ::testing::Test {
    QTemporaryDir dir;
    TMainForm form;
    QStringList messages;
    bool dialogShown = false;

    void SetUp() override {
        Application().SetMessageSink(
            [this](const QString&, const QString& message) { messages << message; });
        form.LogFallbackFolder = dir.filePath("data/QUELLWICK");
    }
    // The sink holds a pointer to the fixture, so it must go before the fixture's members are
    // destroyed.
    void TearDown() override { Application().SetMessageSink(nullptr); }
};

} // namespace

TEST_F(GameEnd, RecordIsLoggedBeforeTheFinishDialog) {
    form.LogProgramPath = dir.filePath("flipstone");
    int newGames = 0;
    // Replacing the handler counts the command that Yes sends without starting a game.
    form.Action("GameNew")->OnExecute = [&] { ++newGames; };
    PressInNextDialog("btnYes", &dialogShown);
    FinishedGame game;
    form.GameEnded(game, 1);
    EXPECT_TRUE(dialogShown);
    EXPECT_EQ(newGames, 1);
    EXPECT_TRUE(messages.isEmpty());
    EXPECT_EQ(Read(dir.filePath("flipstone.log")), "BLACK (40-09): F5 D6\r\n");

    PressInNextDialog("btnNo", &dialogShown);
    // No leaves the counter at 1, and the second record is added after the first instead of
    // replacing it.
    form.GameEnded(game, 1);
    EXPECT_EQ(newGames, 1);
    EXPECT_EQ(Read(dir.filePath("flipstone.log")),
              "BLACK (40-09): F5 D6\r\nBLACK (40-09): F5 D6\r\n");
}

TEST_F(GameEnd, UnwritableLogIsReportedAndTheFinishDialogStillComes) {
    // Below a regular file nothing can be created, whoever runs the test.
    std::ofstream(dir.filePath("plain").toStdString()).put('x');
    form.LogProgramPath = dir.filePath("plain/flipstone");
    // Both places lie below a regular file, so neither can take the log and the failure has to be
    // reported.
    form.LogFallbackFolder = dir.filePath("plain/data");
    PressInNextDialog("btnNo", &dialogShown);
    FinishedGame game;
    form.GameEnded(game, 1);
    ASSERT_EQ(messages.size(), 1);
    EXPECT_TRUE(messages[0].contains("flipstone.log")) << messages[0].toStdString();
    EXPECT_TRUE(dialogShown);
}

TEST_F(GameEnd, CopyPutsTheRecordOnTheClipboard) {
    FinishedGame game;
    form.CopyGameRecord(game);
    EXPECT_EQ(QGuiApplication::clipboard()->text(), "BLACK (40-09): F5 D6");
}

TEST_F(GameEnd, PauseAndResumeButtonsFollowTheirCommands) {
    int pauses = 0;
    form.Action("ControlPause")->OnExecute = [&] { ++pauses; };
    form.Action("ControlPause")->OnUpdate = [&](TAction& action) {
        action.setEnabled(pauses == 0);
    };
    form.Action("ControlResume")->OnUpdate = [&](TAction& action) {
        action.setEnabled(pauses > 0);
    };
    auto* pause = form.findChild<QToolButton*>("btnPause");
    auto* resume = form.findChild<QToolButton*>("btnResume");
    // Idle runs the OnUpdate handlers, and each button shows just while its command is enabled.
    // The form is never shown, so isHidden is asked: isVisible would be false for both.
    emit Application().Idle();
    EXPECT_FALSE(pause->isHidden());
    EXPECT_TRUE(resume->isHidden());
    pause->click();
    emit Application().Idle();
    EXPECT_EQ(pauses, 1);
    EXPECT_TRUE(pause->isHidden());
    EXPECT_FALSE(resume->isHidden());
}
