// test-kind: gui threaded
// The shared main window over the test grid game, with a profile of its own: what the
// profile and the program's operations decide is what the window shows and does.
#include <gtest/gtest.h>

#include <stdexcept>

#include <QClipboard>
#include <QFileDialog>
#include <QGuiApplication>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <QTreeView>
#include <fstream>
#include <memory>

#include "apps/dialogs/GameFinishDialog.h"
#include "apps/shell/MainFormBase.h"
#include "framework/GameFile.h"
#include "platform/gui/Application.h"
#include "tests/framework/support/gui/GridControl.h"
#include "tests/shell/support/gui/WindowTesting.h"
#include "tools/pictures/ResourceNames.h"

namespace {

const bool named = NameProgramUnderTest("Grid Test");
const QString settingsFile = UseFreshSettingsFolder("Grid Test");

const TProgramProfile& GridProfile() {
    static const TProgramProfile profile = [] {
        TProgramTexts texts;
        texts.Player2Turn = "Blue player's turn...";
        texts.Player2Won = "Blue player won!";
        texts.TimeFirst = true;
        texts.EasyDepth = 2;
        texts.MediumDepth = 3;
        texts.DifficultDepth = 5;
        return TProgramProfile{
            .Title = "Grid Test",
            .GameName = "Grids",
            .Player2Name = "Blue",
            .ResourcePrefix = pictures::kFlipstonePrefix,
            .FileFilter = "Grid Game (*.grd);;All Files (*)",
            .FileExtension = "grd",
            .RulesAddress = "https://rules.example/",
            .HomePageAddress = "https://home.example/",
            .Texts = texts,
            .Dialogs = {.Player2Won = "Blue Player Won!"},
            .SquareSizes = {30, 35, 44},
            .SuggestDepth = 3,
            .TimePanelWidth = 120,
            .ThinkIconFirst = true,
            .HistoryPanelWidth = 240,
            .TimeLabelWidth = 90,
            .HistoryColumns = {40, 90, 95},
            .SetupBar = {.width = 150,
                         .buttonWidth = 140,
                         .clearBoardImage = 4,
                         .pieces = {{"btnOne", "One Piece", 1, 1},
                                    {"btnTwo", "Two Piece", 0, 2},
                                    {"btnEraser", "Eraser", 4, 0}},
                         .turnImages = {2, 3}},
            .TurnIconImages = {3, 2},
            .SaveQueryBeforeFullScreen = true,
            .ControlMenu = {{"ControlPause"}, {MenuSeparator}, {"ControlGrid"}},
            .ViewMenu = {{"ViewToolbar"}, BoardSizeMenu()},
            .RecordHeader = [](IGameRecordSource&) { return std::string("GRID:"); },
            .ExtraActions =
                {{"ControlGrid", "Control", "Grid Option", {}, "", -1, TTickStyle::Check, false}},
        };
    }();
    return profile;
}

struct TGridSettings : TSharedSettings {
    TSettingsTable Table() override {
        return {{"Computer Player", &ComputerPlayer}, {"Search Depth", &SearchDepth}};
    }
};

// Records the depth a suggestion asks for, and names each recorded move.
class TSuggestingGrid : public TGridControl {
public:
    using TGridControl::GetGameBoardClass;
    using TGridControl::TGridControl;
    std::string GetMoveText(TPlayer player, int moveNo) override {
        ++moveTexts;
        return FindMoveRec(player, moveNo) ? "m" + std::to_string(moveNo) : std::string();
    }
    int moveTexts = 0;
    int SuggestMove(uint8_t depth) override {
        suggestedDepth = depth;
        return searchDepth != 0 ? TGridControl::SuggestMove(searchDepth) : 0;
    }
    int suggestedDepth = -1;
    // Not 0: the suggestion searches for real, this deep.
    uint8_t searchDepth = 0;
    // The move indexes the window asked to select; nothing is selected.
    bool SelectMoveIndex(int index) override {
        selected.push_back(index);
        return false;
    }
    std::vector<int> selected;
};

class TGridForm : public TMainFormBase {
public:
    explicit TGridForm(const TProgramProfile& profile = GridProfile()) : TMainFormBase(profile) {
        Build();
    }

    // A board event's handler whose operation fails.
    auto FailingHandler() { return Handler(&TGridForm::Fail); }

    TSuggestingGrid* grid = nullptr;

protected:
    TGameBoardControl* CreateGame(QWidget* host) override {
        grid = new TSuggestingGrid(CheckersBoardBehaviour, host);
        return grid;
    }
    void BindProgramEvents() override {
        grid->OnSquareClick = [this](TGameBoardControl*, int square, bool& handled) {
            GamePositionClick(square, handled);
        };
    }
    std::unique_ptr<TSharedSettings> NewSettings() override {
        return std::make_unique<TGridSettings>();
    }

private:
    void Fail() { throw std::runtime_error("The handler failed"); }
};

struct ShellWindow : ::testing::Test {
    std::unique_ptr<TGridForm> form = std::make_unique<TGridForm>();

    template <typename T = QWidget> T* Child(const char* name) { return form->findChild<T*>(name); }
    QToolButton* Button(const char* name) { return Child<QToolButton>(name); }
    // A game of two humans on the shown window.
    void Show() {
        form->grid->SetComputerPlayer(0);
        form->show();
        DeliverPostedMessages();
    }
};

TEST_F(ShellWindow, TheProfileNamesPlayersSizesAndFiles) {
    form->UpdateCaption(false, 1, 3);
    EXPECT_EQ(form->windowTitle(), "Grid Test - Human vs. Computer (Medium)");
    form->UpdateStateText(false, plNobody, plSecond);
    EXPECT_EQ(Child<QLabel>("State")->text(), "Blue player's turn...");

    auto* history = Child<QTreeView>("History");
    EXPECT_EQ(ColumnCaptions(*history), QStringList({"Turn", "Blue", "White"}));
    EXPECT_EQ(history->columnWidth(1), 90);
    EXPECT_EQ(history->columnWidth(2), 95);
    EXPECT_EQ(Child("HistoryPanel")->width(), 240);
    EXPECT_EQ(Child("TimePanel")->width(), 120);
    EXPECT_EQ(Child("Time1")->width(), 90);

    EXPECT_EQ(form->Action("ComputerPlaysBlack")->text(), "Blue Player");
    EXPECT_EQ(form->Action("HistoryMoveToBlack")->text(), "Blue: Move Here");
    EXPECT_EQ(form->Action("HelpRules")->text(), "The Basic Rules of Grids");
    EXPECT_EQ(form->Action("HelpHomePage")->text(), "Grid Test Home Page");
    EXPECT_EQ(Button("btnBlackTurn")->text(), "Blue Plays First");
    EXPECT_TRUE(Button("btnBlackTurn")->isChecked());

    for (const char* name : {"OpenDialog", "SaveDialog"}) {
        auto* dialog = Child<QFileDialog>(name);
        EXPECT_EQ(dialog->nameFilters(), QStringList({"Grid Game (*.grd)", "All Files (*)"}));
        EXPECT_EQ(dialog->defaultSuffix(), "grd");
    }
    // Sizes and levels tick by the profile's values.
    form->Action("BoardSizeLarge")->trigger();
    form->UpdateActions();
    EXPECT_EQ(form->grid->SquareSize(), 44);
    EXPECT_TRUE(form->Action("BoardSizeLarge")->isChecked());
    form->grid->SetSearchDepth(5);
    form->UpdateActions();
    EXPECT_TRUE(form->Action("LevelDifficult")->isChecked());
    EXPECT_FALSE(form->Action("LevelCustom")->isChecked());
}

// The board raises its events in the middle of its own steps; an error of the window's handler
// is reported there and the step goes on.
TEST_F(ShellWindow, ABoardEventHandlersErrorIsReportedAndGoesNoFurther) {
    QStringList messages;
    Application().SetMessageSink(
        [&](const QString&, const QString& message) { messages << message; });
    EXPECT_NO_THROW(form->FailingHandler()(form->grid));
    Application().SetMessageSink(nullptr);
    EXPECT_EQ(messages, QStringList{"The handler failed"});
}

TEST_F(ShellWindow, TheDialogsShowTheProfilesTexts) {
    TGameFinishDialog dialog;
    dialog.ShowResult(2, 0);
    EXPECT_EQ(dialog.Description1->text(), "Blue Player Won!");
}

// A menu, the tool bar or a binding that names an action the table lacks would leave its
// entry without a command; the window refuses to be built instead.
TEST(ShellWindowBuild, AnEntryNamingNoActionIsRefusedWithItsName) {
    TProgramProfile profile = GridProfile();
    profile.ViewMenu = {{"ViewToolbars"}};
    try {
        TGridForm form(profile);
        ADD_FAILURE() << "built";
    } catch (const std::logic_error& error) {
        EXPECT_NE(std::string(error.what()).find("ViewToolbars"), std::string::npos);
    }
}

TEST_F(ShellWindow, MenusTakeTheProgramsControlAndViewEntriesAndItsExtraActions) {
    QStringList titles;
    for (QAction* menu : form->menuBar()->actions())
        titles << menu->text();
    EXPECT_EQ(titles, QStringList({"Game", "Control", "Computer", "History", "View", "Help"}));
    QStringList control;
    for (QAction* entry : form->menuBar()->actions()[1]->menu()->actions())
        control << (entry->isSeparator() ? "-" : entry->text());
    EXPECT_EQ(control, QStringList({"Pause", "-", "Grid Option"}));
    TAction* extra = form->Action("ControlGrid");
    ASSERT_NE(extra, nullptr);
    EXPECT_TRUE(extra->isCheckable());
    EXPECT_EQ(extra->Category, "Control");
}

TEST_F(ShellWindow, AtMostOnePieceButtonIsDownAndExactlyOneTurn) {
    QToolButton* one = Button("btnOne");
    QToolButton* two = Button("btnTwo");
    QToolButton* eraser = Button("btnEraser");
    one->click();
    eraser->click();
    EXPECT_FALSE(one->isChecked());
    EXPECT_TRUE(eraser->isChecked());
    eraser->click();
    EXPECT_FALSE(one->isChecked() || two->isChecked() || eraser->isChecked());

    Button("btnWhiteTurn")->click();
    Button("btnWhiteTurn")->click();
    EXPECT_TRUE(Button("btnWhiteTurn")->isChecked());
    EXPECT_FALSE(Button("btnBlackTurn")->isChecked());
}

TEST_F(ShellWindow, SetupClicksPlaceTheChosenPieceOrEmptyTheSquare) {
    form->grid->SetBoardMode(gbmSetup);
    auto click = [&](int square) {
        bool handled = false;
        form->grid->OnSquareClick(form->grid, square, handled);
        return handled;
    };
    const int square = 27;
    Button("btnTwo")->click();
    EXPECT_TRUE(click(square));
    EXPECT_EQ(form->grid->Grid().Cell(square), 2);
    EXPECT_TRUE(click(square)); // the same piece again: taken away
    EXPECT_EQ(form->grid->Grid().Cell(square), 0);
    Button("btnOne")->click();
    click(square);
    Button("btnOne")->click(); // released: none chosen empties
    click(square);
    EXPECT_EQ(form->grid->Grid().Cell(square), 0);

    // In play mode the click is the board's own.
    form->grid->SetBoardMode(gbmPlay);
    EXPECT_FALSE(click(square));
}

TEST_F(ShellWindow, SuggestionSearchesAtTheProfilesDepthAndSelectsTheMove) {
    form->grid->SetSearchDepth(5);
    Show();
    form->UpdateActions();
    form->Action("ComputerSuggest")->trigger();
    EXPECT_EQ(form->grid->suggestedDepth, 3);
    EXPECT_EQ(form->grid->selected, std::vector<int>{0});
}

// The window answers while the suggestion searches: a close, Esc or New ends it, and nothing
// is selected. Only what the command itself does changes the game.
TEST_F(ShellWindow, ACloseEscOrNewEndsARunningSuggestionWithNothingSelected) {
    const struct {
        const char* name;
        const char* answer; // to the save query
        bool close;         // else New
        bool gameKept;
        bool windowKept;
    } cases[] = {
        {"Esc", nullptr, false, true, true},
        {"New, the save query cancelled", "btnCancel", false, true, true},
        {"New", "btnNo", false, false, true},
        {"close, the save query cancelled", "btnCancel", true, true, true},
        {"close", "btnNo", true, true, false},
    };
    for (const auto& c : cases) {
        form = std::make_unique<TGridForm>();
        Show();
        const TGridMove move = form->grid->Grid().Moves()[0];
        form->grid->SetSelection({move.From, move.To});
        ASSERT_TRUE(form->grid->PlaySelection());
        DeliverPostedMessages();
        const std::string shown = form->grid->BoardAsText();
        form->grid->searchDepth = 13; // seconds of search

        bool answered = false;
        QTimer timer;
        timer.setSingleShot(true);
        QObject::connect(&timer, &QTimer::timeout, [&] {
            answered = true;
            form->UpdateActions();
            EXPECT_FALSE(form->Action("ComputerSuggest")->isEnabled()) << c.name;
            if (!c.answer)
                QTest::keyClick(form.get(), Qt::Key_Escape);
            else {
                PressInNextDialog(c.answer);
                if (c.close)
                    form->close();
                else
                    form->Action("GameNew")->trigger();
            }
        });
        timer.start(20);
        form->UpdateActions();
        form->Action("ComputerSuggest")->trigger();
        EXPECT_TRUE(answered) << c.name;
        EXPECT_EQ(form->grid->selected, std::vector<int>{-1}) << c.name;
        EXPECT_FALSE(form->grid->Suggesting()) << c.name;
        EXPECT_FALSE(form->grid->Solver().Busy()) << c.name;
        DeliverPostedMessages();
        EXPECT_EQ(form->grid->BoardAsText() == shown, c.gameKept) << c.name;
        EXPECT_EQ(form->grid->GameHistory().Count() == 1, c.gameKept) << c.name;
        EXPECT_EQ(form->isVisible(), c.windowKept) << c.name;
        EXPECT_TRUE(form->grid->Selection().empty()) << c.name;
    }
}

TEST_F(ShellWindow, RecordAndHistoryCellsFollowTheProfile) {
    // The grid game's moves as the record and the list show them.
    Show();
    const TGridMove move = form->grid->Grid().Moves()[0];
    form->grid->SetSelection({move.From, move.To});
    ASSERT_TRUE(form->grid->PlaySelection());
    DeliverPostedMessages();
    auto* history = Child<QTreeView>("History");
    ASSERT_EQ(history->model()->rowCount(), 1);
    EXPECT_EQ(RowTexts(*history, 0)[1], "(00:00) m1");
    form->UpdateActions();
    form->Action("HistoryCopy")->trigger();
    EXPECT_EQ(QGuiApplication::clipboard()->text(), "GRID: m1");
}

// The file dialogs start in the folder of the game last opened or saved, at first in the home
// folder, with the name last chosen in them selected: a reused dialog gave its name field the
// focus back without selecting the name, and a typed path was appended to it.
TEST_F(ShellWindow, FileDialogsStartInTheLastGamesFolderWithTheNameSelected) {
    Show();
    QTemporaryDir dir;
    ASSERT_TRUE(QDir(dir.path()).mkpath("games"));
    const QString first = dir.filePath("games/first.grd");
    const QString typed = dir.filePath("other.grd");
    struct Seen {
        QString folder, name, selected, typed;
    };
    std::vector<Seen> seen;
    // Types a whole path into the dialog once its name field has the focus; enter accepts it.
    const auto typeInto = [&](const QString& path, bool enter) {
        form->RunFileDialog = [&, path, enter](QFileDialog& dialog, QString& chosen) {
            QTimer::singleShot(0, &dialog, [&, path, enter] {
                auto* edit = dialog.findChild<QLineEdit*>("fileNameEdit");
                if (!edit || !QTest::qWaitFor([&] { return edit->hasFocus(); })) {
                    dialog.reject();
                    return;
                }
                Seen s{dialog.directory().absolutePath(), edit->text(), edit->selectedText(), {}};
                QTest::keyClicks(edit, path);
                s.typed = edit->text();
                seen.push_back(s);
                if (enter)
                    QTest::keyClick(edit, Qt::Key_Return);
                else
                    dialog.reject();
            });
            if (dialog.exec() != QDialog::Accepted)
                return false;
            chosen = dialog.selectedFiles().value(0);
            return true;
        };
    };
    typeInto(first, true);
    form->Action("GameSave")->trigger();
    ASSERT_TRUE(QFile::exists(first));
    typeInto(typed, false);
    form->Action("GameSave")->trigger();
    form->Action("GameOpen")->trigger();
    ASSERT_EQ(seen.size(), 3u);
    EXPECT_EQ(seen[0].folder, QDir::homePath());
    EXPECT_EQ(seen[1].folder, QFileInfo(first).absolutePath());
    EXPECT_EQ(seen[1].name, "first.grd");
    EXPECT_EQ(seen[1].selected, "first.grd");
    EXPECT_EQ(seen[1].typed, typed);
    // The open dialog starts where the game was saved; it has chosen no name yet.
    EXPECT_EQ(seen[2].folder, QFileInfo(first).absolutePath());
    EXPECT_EQ(seen[2].typed, typed);
}

// The list asks the game for the rows on the screen: in a long game a new move, a move taken
// back or a jump asks for a few move texts besides theirs, not for every move of the game.
TEST_F(ShellWindow, AHistoryChangeAsksForTheRowsOnTheScreenOnly) {
    Show();
    TGameHistory& history = form->grid->GameHistory();
    const auto addMove = [&](uint32_t time) {
        auto record = std::make_unique<TGameHistoryRec>();
        record->SetPath({1, 2});
        record->Time = time;
        record->TurnEnded = true;
        history.AddMove(std::move(record));
        DeliverPostedMessages();
    };
    for (int i = 0; i < 400; ++i)
        addMove(1000u * static_cast<uint32_t>(i % 7));
    auto* list = Child<QTreeView>("History");
    const int onScreen = list->viewport()->height() / list->sizeHintForRow(0) + 2;
    ASSERT_LT(onScreen, 100);
    // Each row's texts, with a + for a cell in the list's colour and a - for a grey one.
    const auto rows = [&] {
        QStringList result;
        const QColor normal = list->palette().color(QPalette::Active, QPalette::Text);
        for (int i = 0; i < list->model()->rowCount(); ++i) {
            QString line;
            for (int column = 0; column < 3; ++column) {
                const QModelIndex cell = list->model()->index(i, column);
                const QColor colour = qvariant_cast<QBrush>(cell.data(Qt::ForegroundRole)).color();
                line += cell.data().toString() + (colour == normal ? "+" : "-");
            }
            result << line;
        }
        return result;
    };
    // What a list written afresh shows: a change of the times' setting rewrites every row.
    const auto afresh = [&] {
        for (int i = 0; i < 2; ++i)
            form->Action("HistoryShowTimes")->trigger();
        return rows();
    };
    const std::function<void()> changes[] = {
        [&] { addMove(5000); },         [&] { history.SetCurrent(151); },
        [&] { history.SetCurrent(3); }, [&] { addMove(2000); }, // forgets the moves taken back
        [&] { history.SetCurrent(0); }, [&] { history.SetCurrent(history.Count()); },
    };
    for (const auto& change : changes) {
        form->grid->moveTexts = 0;
        change();
        DeliverPostedMessages();
        EXPECT_LE(form->grid->moveTexts, 12 + 2 * onScreen) << history.Current();
        const QStringList shown = rows();
        const QStringList expected = afresh();
        EXPECT_EQ(shown.size(), expected.size()) << history.Current();
        for (int i = 0; i < std::min(shown.size(), expected.size()); ++i)
            if (shown[i] != expected[i]) {
                ADD_FAILURE() << history.Current() << ": " << shown[i].toStdString()
                              << " instead of " << expected[i].toStdString();
                break;
            }
    }
}

// A long game opens whole, its list asking the game for a few rows rather than holding one
// item per move: the rows follow the history, the current move is scrolled to, and a row far
// down can be moved to. A long file cut off inside its records is refused, and the game shown
// before stays.
TEST_F(ShellWindow, ALongGameOpensWholeAndACutOneLeavesTheGameShown) {
    Show();
    QTemporaryDir dir;
    const auto gameFile = [&](int records, int current) {
        TGameHistory game(form->grid->GetGameBoardClass());
        for (int i = 0; i < records; ++i) {
            auto record = std::make_unique<TGameHistoryRec>();
            record->Assign(game.InitialBoard());
            record->SetPath({1, 2});
            record->Time = 1000;
            record->TurnEnded = true;
            game.AddMove(std::move(record));
        }
        game.SetCurrent(current);
        TMemoryStream stream;
        SaveGameFile(stream, "Grid Test", form->grid->Behaviour().GameFileCharWidth, game);
        return std::string(reinterpret_cast<const char*>(stream.Memory()),
                           static_cast<size_t>(stream.Size()));
    };
    const auto write = [&](const QString& name, const std::string& bytes) {
        std::ofstream(dir.filePath(name).toStdString(), std::ios::binary) << bytes;
    };
    write("short.grd", gameFile(3, 3));
    const std::string longGame = gameFile(40000, 25001);
    write("long.grd", longGame);
    write("cut.grd", longGame.substr(0, longGame.size() * 9 / 10));
    QStringList messages;
    Application().SetMessageSink(
        [&](const QString&, const QString& message) { messages << message; });
    const auto open = [&](const QString& name) {
        form->RunFileDialog = [&](QFileDialog&, QString& chosen) {
            chosen = dir.filePath(name);
            return true;
        };
        form->grid->moveTexts = 0;
        form->Action("GameOpen")->trigger();
        DeliverPostedMessages();
    };
    auto* list = Child<QTreeView>("History");
    const auto texts = [&] {
        QStringList rows;
        for (int i = 0; i < list->model()->rowCount(); ++i)
            rows << RowTexts(*list, i).join("|");
        return rows;
    };
    // The list scrolls by rows: the bar's value is the top row.
    const auto shown = [&](int row) {
        const QScrollBar* bar = list->verticalScrollBar();
        return bar->value() <= row && row < bar->value() + std::max(bar->pageStep(), 1);
    };

    open("short.grd");
    const QStringList shortRows = {"1|(00:01) m1|(00:01) m1", "2|(00:01) m2|"};
    EXPECT_EQ(texts(), shortRows);
    open("cut.grd");
    EXPECT_EQ(messages.size(), 1);
    EXPECT_EQ(form->grid->GameHistory().Count(), 3);
    EXPECT_EQ(texts(), shortRows);

    open("long.grd");
    EXPECT_LE(form->grid->moveTexts, 200);
    EXPECT_EQ(form->grid->GameHistory().Count(), 40000);
    ASSERT_EQ(list->model()->rowCount(), 20000);
    EXPECT_EQ(RowTexts(*list, 19999), (QStringList{"20000", "(00:01) m20000", "(00:01) m20000"}));
    // Record 25001 is the current one: move 12501's row is in view.
    EXPECT_TRUE(shown(12500));
    EXPECT_FALSE(shown(0));

    list->setCurrentIndex(list->model()->index(17000, 0));
    form->UpdateActions();
    form->Action("HistoryMoveToWhite")->trigger();
    DeliverPostedMessages();
    EXPECT_EQ(form->grid->GetMoveNumber(), 17001);
    EXPECT_TRUE(shown(17000));
    EXPECT_EQ(list->model()->rowCount(), 20000);
    EXPECT_EQ(messages.size(), 1);
    Application().SetMessageSink(nullptr);
}

} // namespace
