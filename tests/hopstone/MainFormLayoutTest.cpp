// test-kind: gui
// Hopstone's window as it stands before a game: menus, history columns, the board sizes,
// the six view and selection commands and the setup bar's piece buttons.
#include <gtest/gtest.h>

#include <QMenu>
#include <QMenuBar>
#include <QToolBar>
#include <QToolButton>
#include <QTreeView>

#include "apps/hopstone/MainForm.h"
#include "platform/gui/Application.h"
#include "tests/shell/support/gui/WindowTesting.h"

using namespace checkers;

namespace {

// The colour the control's palette gives to text, which the tests below read as the colour of the
// square numbers.
QColor TextColour(TCheckers& game) {
    return game.palette().color(QPalette::WindowText);
}

} // namespace

// Each string is one menu of the bar. A dash stands for a separator, a name ending in > opens a
// submenu and the next < closes it, so Play As holds the four entries from None to Both Players.
TEST(HopstoneLayout, MenusHoldTheirCommandsInOrder) {
    TMainForm form;
    EXPECT_EQ(
        MenuBarLines(form),
        (std::vector<std::string>{
            "Game: New | Open... | Save... | - | Setup Board | - | Memory Options... | - | Exit",
            "Control: Pause | Resume | - | Auto Complete Selection | Auto Play Selection | - | "
            "List Possible Moves of Position | - | Enable Sounds",
            "Computer: Suggest | - | Play Now | - | Play As> | None | Red Player | White Player | "
            "Both Players | < | Skill Level> | Easy | Medium | Difficult | Custom... | <",
            "History: First Move | Previous Move | Next Move | Last Move | - | Show History | Show "
            "Times | - | Copy to Clipboard",
            "View: Toolbar | - | Board Size> | Small | Medium | Large | < | Board Angle> | 0\u00b0 "
            "| 90\u00b0 | 180\u00b0 | 270\u00b0 | < | Invert Squares | - | Show Coordinates | Mark "
            "Selectable Positions | - | Animate Moves | - | Full Screen",
            "Help: The Basic Rules of Checkers | Hopstone Home Page | - | About",
        }));
    EXPECT_EQ(MenuCaptions(form.findChild<QMenu*>("HistoryPopupMenu")),
              (QStringList{"Red: Move Here", "White: Move Here", "-", "Copy to Clipboard"}));
}

TEST(HopstoneLayout, HistoryColumnsNameRedFirst) {
    TMainForm form;
    auto* history = form.findChild<QTreeView*>("History");
    EXPECT_EQ(ColumnCaptions(*history), (QStringList{"Turn", "Red", "White"}));
    EXPECT_EQ(history->columnWidth(0), 42);
    EXPECT_EQ(history->columnWidth(1), 100);
    EXPECT_EQ(history->columnWidth(2), 100);
}

// The thinking picture shows only while the computer thinks, and one of the pause and resume
// buttons at a time: the others keep their places all the same.
TEST(HopstoneLayout, ClockPanelWidgetsKeepTheirPlacesWhicheverOfThemShow) {
    TMainForm form;
    form.show();
    auto widget = [&](const char* name) { return form.findChild<QWidget*>(name); };
    ASSERT_EQ(widget("TimePanel")->width(), 111);
    // Halved once as an integer, as are the heights 33 and 22 below, so the expected tops are
    // middle - 16 and middle - 11.
    const int middle = widget("TimePanel")->height() / 2;
    // The three low bits of shown choose which widgets are visible, which covers all eight
    // combinations. Round 5, for example, shows the thinking picture and the resume button and
    // hides the pause button.
    for (int shown = 0; shown < 8; ++shown) {
        widget("ThinkIcon")->setVisible(shown & 1);
        widget("btnPause")->setVisible(shown & 2);
        widget("btnResume")->setVisible(shown & 4);
        // Hiding or showing a widget only posts a layout request. No event loop runs here, so the
        // request is delivered by hand; otherwise the geometry read below could still be that of
        // the round before.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
        EXPECT_EQ(widget("ThinkIcon")->geometry(), QRect(0, middle - 33 / 2, 34, 33)) << shown;
        // Both buttons are expected in the very same rectangle, since they take turns in one
        // place.
        for (const char* button : {"btnPause", "btnResume"})
            EXPECT_EQ(widget(button)->geometry(), QRect(38, middle - 22 / 2, 23, 22))
                << button << " " << shown;
        // The time label takes the last 47 pixels of the 111 wide panel, so it begins at x = 64.
        EXPECT_EQ(widget("ElapsedTime")->x(), 111 - 47) << shown;
        EXPECT_EQ(widget("ElapsedTime")->width(), 47) << shown;
    }
}

TEST(HopstoneLayout, BoardSizesTickTheirEntryAndOtherSizesNone) {
    TMainForm form;
    form.show();
    struct Case {
        const char* action; // triggered, or nullptr to set the size directly
        int size;
        const char* ticked;
    } cases[] = {
        {"BoardSizeSmall", 45, "BoardSizeSmall"},
        {"BoardSizeLarge", 75, "BoardSizeLarge"},
        {"BoardSizeMedium", 60, "BoardSizeMedium"},
        {nullptr, 50, nullptr},
    };
    // Every case changes the size left by the one before, 45, 75, 60 and then 50, so a tick that
    // failed to move on would show up. The last size belongs to no entry and must clear all three.
    for (const Case& c : cases) {
        if (c.action)
            form.Action(c.action)->trigger();
        else
            form.Game().SetSquareSize(c.size);
        // Brings the ticks up to date with the board before they are read; the size set directly
        // goes through no action at all.
        form.UpdateActions();
        EXPECT_EQ(form.Game().SquareSize(), c.size);
        // For the null case the && stops before QString is compared with a null pointer, and the
        // expected value is false for every entry.
        for (const char* entry : {"BoardSizeSmall", "BoardSizeMedium", "BoardSizeLarge"})
            EXPECT_EQ(form.Action(entry)->isChecked(), c.ticked && QString(entry) == c.ticked)
                << c.size << " " << entry;
    }
}

TEST(HopstoneLayout, LabelFontAndAnimationStepFollowTheSquareSize) {
    TMainForm form;
    form.show();
    struct Case {
        int size, points, step;
    } cases[] = {{45, 5, 2}, {46, 6, 2}, {61, 7, 3}, {60, 6, 2}, {76, 8, 3}, {75, 7, 3}};
    // The sizes go back over a border as well as forward, 61 then 60 and 76 then 75, so the font
    // and the step must follow a shrinking board too, not just a growing one.
    for (const Case& c : cases) {
        form.Game().SetSquareSize(c.size);
        EXPECT_EQ(form.Game().font().pointSize(), c.points) << c.size;
        EXPECT_EQ(form.Game().AnimateStep(), c.step) << c.size;
    }
}

TEST(HopstoneLayout, SixCommandsShowAndSwitchTheBoardsOptions) {
    TMainForm form;
    TCheckers& game = form.Game();
    // Tests one bit of the option set, so the other options do not affect the answer.
    auto option = [&](TSelectionOption o) {
        return (game.SelectionOptions() & SelectionOptionBit(o)) != 0;
    };
    struct Case {
        const char* action;
        const char* caption;
        const char* category;
        // Reads the option from the board itself and not from the action, so that the tick can be
        // checked against an independent source.
        std::function<bool()> state;
    } cases[] = {
        {"ViewInvertSquares", "Invert Squares", "View", [&] { return game.InvertSquares(); }},
        {"ViewCoordinates", "Show Coordinates", "View",
         [&] { return game.CoordinatesDisplay() != slNone; }},
        {"ViewAnimationMoves", "Animate Moves", "View", [&] { return game.AnimateMoves(); }},
        {"ControlAutoCompleteSelection", "Auto Complete Selection", "Control",
         [&] { return option(soAutoComplete); }},
        {"ControlAutoPlaySelection", "Auto Play Selection", "Control",
         [&] { return option(soAutoPlayComplete); }},
        {"ControlListPositionMoves", "List Possible Moves of Position", "Control",
         [&] { return game.ShowHint(); }},
    };
    // Switches on an option that none of the six commands controls. The two selection commands
    // change bits of the same set, and the last check of each round shows that this bit survives.
    game.SetSelectionOptions(game.SelectionOptions() | SelectionOptionBit(soAutoPlayStep));
    for (const Case& c : cases) {
        TAction* action = form.Action(c.action);
        ASSERT_NE(action, nullptr) << c.action;
        EXPECT_EQ(action->text(), c.caption);
        EXPECT_EQ(action->Category, c.category);
        EXPECT_TRUE(action->shortcuts().isEmpty()) << c.action;
        // The starting value is taken from the board instead of being written down, so the test
        // holds whichever way an option is set at first.
        const bool before = c.state();
        form.UpdateActions();
        EXPECT_EQ(action->isChecked(), before) << c.action;
        // The execute rule switches the board; only the update rule moves the tick.
        action->trigger();
        EXPECT_EQ(c.state(), !before) << c.action;
        form.UpdateActions();
        EXPECT_EQ(action->isChecked(), !before) << c.action;
        // The second trigger restores the option, which also leaves the board as it was for the
        // next case.
        action->trigger();
        EXPECT_EQ(c.state(), before) << c.action;
        EXPECT_TRUE(option(soAutoPlayStep)) << c.action << " keeps the other options";
    }
}

TEST(HopstoneLayout, InvertSquaresTwiceBringsBackTheColouringAndWhiteNumbers) {
    TMainForm form;
    form.show();
    TCheckers& game = form.Game();
    // The numbers must be showing for their colour to be part of the compared pictures.
    game.SetCoordinatesDisplay(slLeftTop);
    const QImage before = game.grab().toImage();
    EXPECT_EQ(TextColour(game), QColor(Qt::white));
    form.Action("ViewInvertSquares")->trigger();
    EXPECT_TRUE(game.InvertSquares());
    EXPECT_EQ(TextColour(game), QColor(Qt::black));
    // The pictures are compared pixel by pixel: one inversion has to change something, and the
    // second has to bring back exactly the first picture.
    EXPECT_NE(game.grab().toImage(), before);
    form.Action("ViewInvertSquares")->trigger();
    EXPECT_FALSE(game.InvertSquares());
    EXPECT_EQ(TextColour(game), QColor(Qt::white));
    EXPECT_EQ(game.grab().toImage(), before);
}

TEST(HopstoneLayout, ShowCoordinatesPutsTheNumbersTopLeftAndHidesThem) {
    TMainForm form;
    form.show();
    TCheckers& game = form.Game();
    // The form starts without coordinates, so the first trigger shows them and the second hides
    // them.
    EXPECT_EQ(game.CoordinatesDisplay(), slNone);
    const QImage plain = game.grab().toImage();
    form.Action("ViewCoordinates")->trigger();
    EXPECT_EQ(game.CoordinatesDisplay(), slLeftTop);
    EXPECT_NE(game.grab().toImage(), plain);
    // Hiding must leave no trace: the picture has to equal the one taken before the numbers were
    // ever shown.
    form.Action("ViewCoordinates")->trigger();
    EXPECT_EQ(game.CoordinatesDisplay(), slNone);
    EXPECT_EQ(game.grab().toImage(), plain);
}

// Covers the clear button, the four piece buttons and the two turn buttons, all of one size.
// Besides the size, each caption must fit on its button without being cut off.
TEST(HopstoneLayout, SetupBarHasTheLayoutsSizesAndWholeCaptions) {
    TMainForm form;
    auto* bar = form.findChild<QToolBar*>("BoardSetupBar");
    EXPECT_EQ(bar->width(), 150);
    for (const char* name : {"btnClearBoard", "btnBlackSimple", "btnBlackKing", "btnWhiteSimple",
                             "btnWhiteKing", "btnBlackTurn", "btnWhiteTurn"}) {
        QToolButton* button = form.findChild<QToolButton*>(name);
        EXPECT_EQ(button->size(), QSize(140, 46)) << name;
        EXPECT_TRUE(DrawnWhole(*button)) << name;
    }
}

// The piece buttons exclude one another, yet the one that is down can be released by a second
// click, leaving none down. An ordinary exclusive button group would keep one of them checked.
TEST(HopstoneLayout, AtMostOnePieceButtonIsDown) {
    TMainForm form;
    auto button = [&](const char* name) { return form.findChild<QToolButton*>(name); };
    button("btnBlackSimple")->click();
    button("btnWhiteSimple")->click();
    EXPECT_FALSE(button("btnBlackSimple")->isChecked());
    EXPECT_TRUE(button("btnWhiteSimple")->isChecked());
    button("btnWhiteSimple")->click();
    for (const char* name : {"btnBlackSimple", "btnBlackKing", "btnWhiteSimple", "btnWhiteKing"})
        EXPECT_FALSE(button(name)->isChecked()) << name;
    // The turn buttons are a separate choice: clicking piece buttons leaves the side to move
    // alone.
    EXPECT_TRUE(button("btnBlackTurn")->isChecked());
    // The widget names say Black where the captions the user sees say Red.
    EXPECT_EQ(button("btnBlackKing")->text(), "Red King Piece");
}
