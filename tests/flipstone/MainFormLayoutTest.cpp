// test-kind: gui
#include <gtest/gtest.h>

#include <QImage>
#include <QMenu>
#include <QMenuBar>
#include <QToolBar>
#include <QToolButton>
#include <QTreeView>
#include <algorithm>

#include "apps/flipstone/HelpAddresses.h"
#include "apps/flipstone/MainForm.h"
#include "platform/gui/Application.h"
#include "tests/shell/support/gui/WindowTesting.h"

// Compares a newly built main form with literal expectations: menu texts, tool-bar contents,
// shortcuts, panel positions and button groups. Each test makes a form of its own and finds
// widgets by object name and commands by action name, so a renamed object fails here.
// UpdateActions is called after a trigger to bring ticks and panels up to date. Tests that measure
// positions inside the window show it first, so that its layout is in force.
TEST(MainFormLayout, MenusHoldTheirCommandsInOrder) {
    TMainForm form;
    // In these lines a caption with ">" opens a submenu, "<" ends it and "-" is a separator, so
    // nesting and order are compared as plain text.
    EXPECT_EQ(
        MenuBarLines(form),
        (std::vector<std::string>{
            "Game: New | Open... | Save... | - | Setup Board | - | Memory Options... | - | Exit",
            "Control: Pause | Resume | - | Enable Sounds",
            "Computer: Suggest | - | Play Now | - | Play As> | None | Black Player | White Player "
            "| Both Players | < | Skill Level> | Easy | Medium | Difficult | Custom... | <",
            "History: First Move | Previous Move | Next Move | Last Move | - | Show History | Show "
            "Times | - | Copy to Clipboard",
            "View: Toolbar | - | Board Size> | Small | Medium | Large | < | Board Angle> | 0\u00b0 "
            "| 90\u00b0 | 180\u00b0 | 270\u00b0 | < | - | Mark Selectable Positions | - | Full "
            "Screen",
            "Help: The Basic Rules of Othello | Flipstone Home Page | - | About",
        }));
    EXPECT_EQ(MenuCaptions(form.findChild<QMenu*>("HistoryPopupMenu")),
              (QStringList{"Black: Move Here", "White: Move Here", "-", "Copy to Clipboard"}));
}

TEST(MainFormLayout, ToolbarButtonsAndHints) {
    TMainForm form;
    auto* toolbar = form.findChild<QToolBar*>("Toolbar");
    ASSERT_NE(toolbar, nullptr);
    QStringList items;
    // Separators are written as "-" so that the grouping is compared along with the order.
    for (QAction* action : toolbar->actions())
        items << (action->isSeparator() ? QStringLiteral("-") : action->objectName());
    EXPECT_EQ(items,
              (QStringList{"GameNew", "GameOpen", "GameSave", "-", "ControlResume", "ControlPause",
                           "HistoryFirst", "HistoryBackward", "HistoryFoward", "HistoryLast", "-",
                           "HistoryShow", "-", "RotateConterClockwise", "RotateClockwise"}));
    auto* button = qobject_cast<QToolButton*>(toolbar->widgetForAction(form.Action("GameNew")));
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(button->size(), QSize(31, 30));
    // The tool-tip is the hint up to its bar; actions without a hint show their caption.
    EXPECT_EQ(form.Action("GameNew")->toolTip(), "New Game");
    EXPECT_EQ(form.Action("HistoryFoward")->toolTip(), "Next Move");
    EXPECT_EQ(form.Action("RotateConterClockwise")->toolTip(), "Rotate Left");
    EXPECT_EQ(form.Action("HistoryFirst")->property("imageIndex").toInt(), 8);
    // Each tool-bar command has its picture in all three looks.
    for (QAction* action : toolbar->actions()) {
        if (action->isSeparator())
            continue;
        for (QIcon::Mode mode : {QIcon::Normal, QIcon::Active, QIcon::Disabled})
            EXPECT_FALSE(action->icon().pixmap(24, 24, mode).isNull())
                << action->objectName().toStdString();
    }
    // These buttons are not on the tool bar, so the loop over its actions does not reach them.
    for (const char* setup : {"btnClearBoard", "btnBlackPiece", "btnWhitePiece", "btnBlackTurn",
                              "btnWhiteTurn", "btnPause", "btnResume"})
        EXPECT_FALSE(form.findChild<QToolButton*>(setup)->icon().isNull()) << setup;
    EXPECT_EQ(form.Action("GameNew")->Category, "Game");
    // The category is not the menu's caption: this command stands under View, in the Board Size
    // submenu.
    EXPECT_EQ(form.Action("BoardSizeLarge")->Category, "BoardSize");
}

TEST(MainFormLayout, ShortcutsIncludingSecondaryOnes) {
    TMainForm form;
    struct Case {
        const char* action;
        QList<QKeySequence> keys;
    } cases[] = {
        {"GameNew", {QKeySequence("Ctrl+N")}},
        {"GameExit", {QKeySequence("Alt+F4")}},
        {"ControlEnableSounds", {QKeySequence("F6")}},
        {"HistoryBackward", {QKeySequence("Ctrl+Left"), QKeySequence("Ctrl+Z")}},
        {"HistoryFoward", {QKeySequence("Ctrl+Right"), QKeySequence("Shift+Ctrl+Z")}},
        {"HistoryLast", {QKeySequence("Ctrl+End")}},
        {"ViewFullScreen", {QKeySequence("F11")}},
        {"LevelCustom", {}},
    };
    // The lists are compared in order, so the primary shortcut has to come first: Ctrl+Left before
    // Ctrl+Z. An empty list means that the action has none.
    for (const Case& c : cases)
        EXPECT_EQ(form.Action(c.action)->shortcuts(), c.keys) << c.action;
}

TEST(MainFormLayout, HistoryListColumnsAndPanels) {
    TMainForm form;
    auto* history = form.findChild<QTreeView*>("History");
    ASSERT_NE(history, nullptr);
    EXPECT_EQ(ColumnCaptions(*history), (QStringList{"Turn", "Black", "White"}));
    EXPECT_EQ(history->columnWidth(0), 42);
    EXPECT_EQ(history->columnWidth(1), 80);
    EXPECT_EQ(history->columnWidth(2), 80);
    // The form is not shown in this test, so isHidden tells whether a panel itself was hidden;
    // isVisible would be false for every child.
    EXPECT_TRUE(form.findChild<QWidget*>("SuggestionCommands")->isHidden());
    EXPECT_TRUE(form.findChild<QWidget*>("SetupCommands")->isHidden());
    EXPECT_TRUE(form.findChild<QWidget*>("BoardSetupBar")->isHidden());
    EXPECT_TRUE(form.findChild<QWidget*>("TurnIcon")->isHidden());
}

// Left to right "No Move", the thinking picture, pause and resume at one place, the clock
// against the right edge; each keeps its place whichever of the others show. "No Move" shows
// only while a human must pass, the thinking picture only while the computer thinks: they
// share the room left of the buttons.
TEST(MainFormLayout, ClockPanelWidgetsKeepTheirPlacesWhicheverOfThemShow) {
    TMainForm form;
    form.show();
    auto widget = [&](const char* name) { return form.findChild<QWidget*>(name); };
    // The expected positions below are counted from this width, so a different one ends the test
    // here.
    ASSERT_EQ(widget("TimePanel")->width(), 151);
    const int middle = widget("TimePanel")->height() / 2;
    // Bits 1, 2, 4 and 8 of the counter each show one widget, which runs through all 16
    // combinations; 5, for example, shows btnNoMove and btnPause.
    for (int shown = 0; shown < 16; ++shown) {
        widget("btnNoMove")->setVisible(shown & 1);
        widget("ThinkIcon")->setVisible(shown & 2);
        widget("btnPause")->setVisible(shown & 4);
        widget("btnResume")->setVisible(shown & 8);
        // Showing or hiding a widget only posts a layout request; it is delivered here so that the
        // positions read below are the new ones.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
        // btnNoMove ends at 8 + 73 = 81 and ThinkIcon at 47 + 34 = 81, where the buttons begin;
        // these end at 81 + 23 = 104 = 151 - 47, where the clock begins. Halves are cut to whole
        // pixels, so 25 / 2 is 12.
        EXPECT_EQ(widget("btnNoMove")->geometry(), QRect(8, middle - 25 / 2, 73, 25)) << shown;
        EXPECT_EQ(widget("ThinkIcon")->geometry(), QRect(47, middle - 33 / 2, 34, 33)) << shown;
        for (const char* button : {"btnPause", "btnResume"})
            EXPECT_EQ(widget(button)->geometry(), QRect(81, middle - 22 / 2, 23, 22))
                << button << " " << shown;
        EXPECT_EQ(widget("ElapsedTime")->x(), 151 - 47) << shown;
        EXPECT_EQ(widget("ElapsedTime")->width(), 47) << shown;
    }
}

TEST(MainFormLayout, HidingToolbarAndHistoryShrinksTheWindow) {
    TMainForm form;
    form.show();
    auto* toolbar = form.findChild<QToolBar*>("Toolbar");
    auto* client = form.findChild<QWidget*>("ClientPanel");
    const QSize full = form.size();
    // The extra pixel between tool bar and client area goes away with the tool bar, so the window
    // height must shrink by the same sum.
    EXPECT_EQ(client->y(), toolbar->height() + 1);

    form.Action("ViewToolbar")->trigger();
    form.UpdateActions();
    EXPECT_FALSE(form.Action("ViewToolbar")->isChecked());
    EXPECT_EQ(client->y(), 0);
    EXPECT_EQ(form.height(), full.height() - (toolbar->height() + 1));

    form.Action("HistoryShow")->trigger();
    form.UpdateActions();
    EXPECT_FALSE(form.Action("HistoryShow")->isChecked());
    EXPECT_EQ(form.width(), full.width() - 222);

    form.Action("ViewToolbar")->trigger();
    form.Action("HistoryShow")->trigger();
    form.UpdateActions();
    // Showing both again must give back exactly the size taken away, or the window would creep
    // with each toggle.
    EXPECT_EQ(form.size(), full);
    EXPECT_TRUE(form.Action("HistoryShow")->isChecked());
}

TEST(MainFormLayout, OwnTicksInvertOncePerTrigger) {
    TMainForm form;
    for (const char* name : {"ControlEnableSounds", "HistoryShowTimes"}) {
        QAction* action = form.Action(name);
        EXPECT_TRUE(action->isChecked()) << name;
        action->trigger();
        // If both the action and its handler inverted the tick, one trigger would leave it where
        // it was. The update must not put the old state back either.
        form.UpdateActions();
        EXPECT_FALSE(action->isChecked()) << name;
        action->trigger();
        EXPECT_TRUE(action->isChecked()) << name;
    }
}

TEST(MainFormLayout, SetupBarToggleGroups) {
    TMainForm form;
    auto button = [&](const char* name) { return form.findChild<QToolButton*>(name); };
    EXPECT_TRUE(button("btnBlackTurn")->isChecked());
    // Pieces: at most one down, and the one that is down goes up again.
    button("btnBlackPiece")->click();
    EXPECT_TRUE(button("btnBlackPiece")->isChecked());
    button("btnWhitePiece")->click();
    EXPECT_FALSE(button("btnBlackPiece")->isChecked());
    EXPECT_TRUE(button("btnWhitePiece")->isChecked());
    button("btnWhitePiece")->click();
    EXPECT_FALSE(button("btnWhitePiece")->isChecked());
    // Turns: exactly one down; pressing the one that is down changes nothing.
    button("btnWhiteTurn")->click();
    EXPECT_TRUE(button("btnWhiteTurn")->isChecked());
    EXPECT_FALSE(button("btnBlackTurn")->isChecked());
    // A plain checkable button would come up on this second click; the turn has to stay chosen.
    button("btnWhiteTurn")->click();
    EXPECT_TRUE(button("btnWhiteTurn")->isChecked());
    EXPECT_FALSE(button("btnBlackTurn")->isChecked());
}

TEST(MainFormLayout, HelpCommandsOpenTheirFixedAddresses) {
    TMainForm form;
    QStringList opened;
    // The callback takes the addresses, so no browser is started.
    form.OpenAddress = [&](const QString& address) { opened << address; };
    form.Action("HelpRules")->trigger();
    form.Action("HelpHomePage")->trigger();
    EXPECT_EQ(opened, (QStringList{RulesPageAddress, HomePageAddress}));
}

TEST(MainFormLayout, SetupBarShowsItsPicturesAtFullSize) {
    TMainForm form;
    // The disc of "Black Piece" fills most of its 40-pixel picture and stands taller than the
    // caption beside it; a tool bar would paint it at its own smaller icon size.
    const QImage image = form.findChild<QToolButton*>("btnBlackPiece")->grab().toImage();
    // With no dark pixel at all the span becomes -1 - height + 1, which is negative and fails the
    // check; dark rows 10 to 40 would give 31.
    int top = image.height(), bottom = -1;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (qGray(image.pixel(x, y)) < 60) {
                top = std::min(top, y);
                bottom = std::max(bottom, y);
            }
    EXPECT_GE(bottom - top + 1, 26);
    // The layout's sizes, in which Tahoma's captions fit beside their pictures uncut.
    EXPECT_EQ(form.findChild<QToolBar*>("BoardSetupBar")->width(), 141);
    for (const char* name :
         {"btnClearBoard", "btnBlackPiece", "btnWhitePiece", "btnBlackTurn", "btnWhiteTurn"}) {
        QToolButton* button = form.findChild<QToolButton*>(name);
        EXPECT_EQ(button->size(), QSize(131, 46)) << name;
        EXPECT_TRUE(DrawnWhole(*button)) << name;
    }
}
