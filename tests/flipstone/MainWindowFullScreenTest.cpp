// test-kind: gui threaded
// The board shown full screen and every way out of it: Esc, another program taking the
// focus, another window of the program (a dialog) becoming active, the system's close of the
// full-screen window. Each leaves the program running with the board back in its window.
#include <gtest/gtest.h>

#include <QApplication>
#include <QFileDialog>
#include <QPushButton>
#include <QScreen>
#include <QTest>
#include <QWindow>
#include <functional>

#include "apps/flipstone/MainForm.h"
#include "platform/gui/Application.h"
#include "tests/shell/support/gui/WindowFixture.h"

using namespace othello;

namespace {

const bool named = NameProgramUnderTest("Flipstone");

struct FullScreen : TWindowFixture<TMainForm> {
    FullScreen() : TWindowFixture("Flipstone") {}

    // The first row of the history, as the board has it before full screen.
    QString firstRow = "D3|";

    // Two humans, the window active; a move made unless told otherwise.
    void ShowForTwoHumans(bool withMove = true) {
        Store("Computer%20Player=0\n");
        Show();
        if (withMove)
            Click(D3);
        form->activateWindow();
        ASSERT_TRUE(
            QTest::qWaitFor([&] { return QApplication::activeWindow() == form.get(); }, 10000));
    }
    // F11 on the main window, until the full-screen window has the focus.
    void Enter() {
        QTest::keyClick(form.get(), Qt::Key_F11);
        ASSERT_TRUE(form->IsFullScreen());
        ASSERT_TRUE(QTest::qWaitFor([&] { return QApplication::activeWindow() == Game().window(); },
                                    10000));
    }
    // The board stands again where it stood, with the game it had.
    void ExpectBoardBack() {
        EXPECT_TRUE(QTest::qWaitFor([&] { return !form->IsFullScreen(); }, 10000));
        EXPECT_EQ(Game().parentWidget(), Child("GameHost"));
        EXPECT_EQ(Game().window(), form.get());
        EXPECT_TRUE(Game().isVisible());
        EXPECT_EQ(Game().SquareSize(), 50);
        EXPECT_EQ(Game().pos(), QPoint(0, Child("StateInfo")->height()));
        EXPECT_TRUE(form->isVisible());
        EXPECT_EQ(Rows().value(0), firstRow);
    }
};

} // namespace

TEST_F(FullScreen, EscLeavesItAndTheMainWindowHasTheFocusAgain) {
    ShowForTwoHumans();
    Enter();
    EXPECT_NE(Game().window(), form.get());
    EXPECT_EQ(Game().window()->geometry(), form->screen()->geometry());
    EXPECT_TRUE(Game().window()->windowFlags() & Qt::WindowStaysOnTopHint);
    QTest::keyClick(&Game(), Qt::Key_Escape);
    ExpectBoardBack();
    EXPECT_TRUE(QTest::qWaitFor([&] { return QApplication::activeWindow() == form.get(); }, 10000));
}

TEST_F(FullScreen, AnotherProgramTakingTheFocusEndsItOnceQtHasHandledThatAndKeepsThatFocus) {
    ShowForTwoHumans();
    Enter();
    // What Qt does while it handles the focus going to another program: no window of the
    // program is active, and the application has become inactive.
    QApplication::setActiveWindow(nullptr);
    emit qApp->applicationStateChanged(Qt::ApplicationInactive);
    EXPECT_TRUE(form->IsFullScreen()) << "not from inside that handling";
    ExpectBoardBack();
    DeliverPostedMessages();
    EXPECT_EQ(QApplication::activeWindow(), nullptr) << "the focus stays with the other program";
    EXPECT_FALSE(Game().Paused());
}

TEST_F(FullScreen, ADialogOfTheProgramEndsItAndShowsOverTheWindow) {
    struct Road {
        const char* name;
        bool withMove;
        std::function<void(FullScreen&)> before; // while the board is in its window
        std::function<void(FullScreen&)> act;    // full screen
        const char* answer;                      // the dialog's button
        QString firstRow;
    };
    const Road roads[] = {
        {"Ctrl+N asks to save the move made", true, [](FullScreen&) {},
         [](FullScreen& t) { QTest::keyClick(&t.Game(), Qt::Key_N, Qt::ControlModifier); },
         "btnCancel", "D3|"},
        {"the game's last move shows the finish dialog", false,
         [](FullScreen& t) {
             t.Trigger("GameSetupBoard");
             std::string text(64, ' ');
             text[B1] = 'W';
             text[C1] = 'B';
             t.Game().SetBoardAsText(text);
             t.form->template findChild<QPushButton*>("btnApplyChanges")->click();
             DeliverPostedMessages();
         },
         [](FullScreen& t) { t.Click(A1); }, "btnNo", "A1|"},
    };
    for (const Road& road : roads) {
        SCOPED_TRACE(road.name);
        ShowForTwoHumans(road.withMove);
        road.before(*this);
        firstRow = road.firstRow;
        Enter();
        bool dialogOverWindow = false;
        WhenModal([&](QWidget* dialog) {
            (void)QTest::qWaitFor([&] { return !form->IsFullScreen(); }, 10000);
            dialogOverWindow = !form->IsFullScreen() && dialog->isVisible();
            if (auto* button = dialog->findChild<QPushButton*>(road.answer))
                button->click();
        });
        road.act(*this);
        DeliverPostedMessages();
        EXPECT_TRUE(dialogOverWindow);
        ExpectBoardBack();
        form.reset();
    }
}

TEST_F(FullScreen, TheSystemsCloseOfTheFullScreenWindowGivesTheBoardBack) {
    ShowForTwoHumans();
    Enter();
    // The window manager's close box or Alt+F4.
    Game().window()->windowHandle()->close();
    ExpectBoardBack();
    EXPECT_TRUE(Game().Modified());
    // And again: the window made once serves every time.
    Enter();
    QTest::keyClick(&Game(), Qt::Key_Escape);
    ExpectBoardBack();
}

TEST_F(FullScreen, AGameOpenedByTypingItsPathInTheDialogThenEscLeaves) {
    ShowForTwoHumans();
    const auto realDialog = form->RunFileDialog;
    AnswerFileDialogs(dir.filePath("typed.oth"));
    Trigger("GameSave");
    // The real dialog, its path typed and Enter pressed.
    form->RunFileDialog = realDialog;
    TypeInNextFileDialog(dir.filePath("typed.oth"));
    Trigger("GameOpen");
    ASSERT_EQ(Rows().value(0), "D3|");
    // Straight on, while the program may still count the dialog as its active form.
    Enter();
    QTest::keyClick(&Game(), Qt::Key_Escape);
    ExpectBoardBack();
}
