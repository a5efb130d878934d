#pragma once
// What one program's main window holds beyond the design both programs share: its names,
// texts, sizes, setup pieces, menus and extra commands. Each program keeps one constant
// profile; the shared window reads nothing else of the program but a few virtual operations.
#include <cstdint>
#include <string>
#include <vector>

#include "apps/dialogs/DialogTexts.h"
#include "apps/shell/GameRecord.h"
#include "apps/shell/MainActions.h"

// The program's string resources for the texts the window shows around the board.
struct TProgramTexts {
    const char* Player1Turn = "White player's turn...";
    const char* Player2Turn = "";
    const char* Player1Won = "White player won!";
    const char* Player2Won = "";
    // Shown when a game ends without a winner.
    const char* Draw = "";
    const char* Human = "Human";
    const char* Computer = "Computer";
    const char* PlayersFormat = "%s vs. %s";
    const char* BoardSetup = "Board Setup";
    const char* Easy = "Easy";
    const char* Medium = "Medium";
    const char* Difficult = "Difficult";
    int32_t EasyDepth = 4;
    int32_t MediumDepth = 8;
    int32_t DifficultDepth = 12;
    // A history cell with its time: "(00:03) 11-15" when the time comes first, else
    // "D3  (00:04)".
    bool TimeFirst = false;
};

// One button of the board-setup bar: a toggle that places a piece or gives a side the turn.
struct TSetupButton {
    const char* name;
    const char* caption;
    int image;     // into the 40 x 40 piece images
    uint8_t value; // the piece value it places; unused for the turn buttons
};

struct TSetupBarLayout {
    int width;
    int buttonWidth;
    int clearBoardImage;
    // At most one of them is down; none down empties squares.
    std::vector<TSetupButton> pieces;
    // The pictures of "<player 2> Plays First" and "White Plays First"; exactly one is down.
    int turnImages[2];
};

struct TProgramProfile {
    const char* Title;          // the application title, "Flipstone"
    const char* GameName;       // "Othello", as the rules command names it
    const char* Player2Name;    // "Black": the side that moves first in a normal game
    const char* ResourcePrefix; // where the window's pictures live
    const char* FileFilter;     // the file dialogs' filter in Qt's form
    const char* FileExtension;  // the default suffix, "oth"
    const char* RulesAddress;
    const char* HomePageAddress;
    TProgramTexts Texts;
    // What the shared dialogs show in this program's way; the window hands it to them.
    TDialogTexts Dialogs;
    int32_t SquareSizes[3]; // Small, Medium, Large
    // The suggestion's depth; 255 searches at the board's SearchDepth.
    uint8_t SuggestDepth;
    int TimePanelWidth;
    // The thinking picture at the clock panel's left edge (else beside the clock).
    bool ThinkIconFirst;
    int HistoryPanelWidth;
    // The players' totals above the history: fixed widths, or 0 to share the panel's width.
    int TimeLabelWidth;
    int HistoryColumns[3]; // Turn, player 2, player 1
    TSetupBarLayout SetupBar;
    int TurnIconImages[2]; // player 1 to move, player 2 to move
    // "Open..." asks to save first and leaves full screen after (else the other way round).
    bool SaveQueryBeforeFullScreen;
    // The entries of the two menus that differ; the others are the same in both programs.
    std::vector<TMenuEntry> ControlMenu;
    std::vector<TMenuEntry> ViewMenu;
    // The game record's result header ("NOT FINISHED:" while the game is on).
    std::string (*RecordHeader)(IGameRecordSource& game);
    // Commands only this program has, after the shared ones in the action list.
    std::vector<TActionInfo> ExtraActions;
};
