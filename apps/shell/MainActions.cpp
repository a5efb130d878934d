/*
 * Supplies the main window's commands, menus and tool bar as plain data, with no Qt types. One
 * table describes the actions; the menu and tool-bar builders refer to its rows by name alone, so
 * a name must be spelled the same in the table, in the builders and where the window binds its
 * handler. A program first gets the actions with its own names filled in, then passes its Control
 * and View entries to be joined with the four menus fixed here. Nothing here checks that a name in
 * a menu or on the tool bar has a row in the table.
 */
#include "apps/shell/MainActions.h"

using enum TTickStyle;

// Builds a new table on each call, since three names go into the captions. With player2Name "Red"
// the captions read "Red Player" and "Red: Move Here", while the action names keep
// ComputerPlaysBlack and HistoryMoveToBlack; code must therefore look actions up by name, not by
// caption. The captions own their text, but name, category, shortcuts and hint are bare pointers,
// which string literals keep valid for the whole run.
std::vector<TActionInfo> MainActions(const std::string& title, const std::string& gameName,
                                     const std::string& player2Name) {
    // The first shortcut is the primary one: for HistoryBackward that is Ctrl+Left, with Ctrl+Z as
    // the second. The image indexes 0 to 11 are each used once, and -1 marks an action without a
    // picture. No Radio row starts ticked, so the choice in each group has to come from the state
    // of the game or window. The starting ticks of the sound and move-time rows matter beyond the
    // first display: the window takes its current ticks as the defaults before it reads the stored
    // settings.
    return {
        {"GameNew", "Game", "New", {"Ctrl+N"}, "New Game|", 7, None, false},
        {"GameOpen", "Game", "Open...", {"Ctrl+O"}, "Open Game|", 6, None, false},
        {"GameSave", "Game", "Save...", {"Ctrl+S"}, "Save Game|", 5, None, false},
        {"GameSetupBoard", "Game", "Setup Board", {"Ctrl+B"}, "", -1, None, false},
        {"GameMemoryOptions", "Game", "Memory Options...", {}, "", -1, None, false},
        {"GameExit", "Game", "Exit", {"Alt+F4"}, "", -1, None, false},
        {"ControlPause", "Control", "Pause", {"Ctrl+P"}, "Pause|", 1, None, false},
        {"ControlResume", "Control", "Resume", {"Ctrl+R"}, "Resume|", 2, None, false},
        {"ControlEnableSounds", "Control", "Enable Sounds", {"F6"}, "", -1, Check, true},
        {"ComputerSuggest", "Computer", "Suggest", {"Ctrl+T"}, "", -1, None, false},
        {"ComputerPlayNow", "Computer", "Play Now", {"Ctrl+W"}, "", -1, None, false},
        {"ComputerPlaysNone", "Computer", "None", {}, "", -1, Radio, false},
        {"ComputerPlaysBlack", "Computer", player2Name + " Player", {}, "", -1, Radio, false},
        {"ComputerPlaysWhite", "Computer", "White Player", {}, "", -1, Radio, false},
        {"ComputerPlaysBoth", "Computer", "Both Players", {}, "", -1, Radio, false},
        {"LevelEasy", "Level", "Easy", {}, "", -1, Radio, false},
        {"LevelMedium", "Level", "Medium", {}, "", -1, Radio, false},
        {"LevelDifficult", "Level", "Difficult", {}, "", -1, Radio, false},
        {"LevelCustom", "Level", "Custom...", {}, "", -1, Radio, false},
        {"HistoryFirst", "History", "First Move", {"Ctrl+Home"}, "First Move", 8, None, false},
        {"HistoryBackward",
         "History",
         "Previous Move",
         {"Ctrl+Left", "Ctrl+Z"},
         "Previous Move",
         3,
         None,
         false},
        {"HistoryFoward",
         "History",
         "Next Move",
         {"Ctrl+Right", "Shift+Ctrl+Z"},
         "Next Move",
         4,
         None,
         false},
        {"HistoryLast", "History", "Last Move", {"Ctrl+End"}, "Last Move", 9, None, false},
        {"HistoryShow", "History", "Show History", {"Ctrl+H"}, "Show History", 0, Check, false},
        {"HistoryShowTimes", "History", "Show Times", {}, "", -1, Check, true},
        {"HistoryMoveToBlack", "History", player2Name + ": Move Here", {}, "", -1, None, false},
        {"HistoryMoveToWhite", "History", "White: Move Here", {}, "", -1, None, false},
        {"HistoryCopy", "History", "Copy to Clipboard", {}, "", -1, None, false},
        {"ViewToolbar", "View", "Toolbar", {}, "", -1, Check, false},
        {"BoardSizeSmall", "BoardSize", "Small", {}, "", -1, Radio, false},
        {"BoardSizeMedium", "BoardSize", "Medium", {}, "", -1, Radio, false},
        {"BoardSizeLarge", "BoardSize", "Large", {}, "", -1, Radio, false},
        {"Rotate000", "Rotate", "0\u00b0", {}, "", -1, Radio, false},
        {"Rotate090", "Rotate", "90\u00b0", {}, "", -1, Radio, false},
        {"Rotate180", "Rotate", "180\u00b0", {}, "", -1, Radio, false},
        {"Rotate270", "Rotate", "270\u00b0", {}, "", -1, Radio, false},
        {"RotateClockwise", "Rotate", "Rotate Right", {}, "Rotate Right", 10, None, false},
        {"RotateConterClockwise", "Rotate", "Rotate Left", {}, "Rotate Left", 11, None, false},
        {"ViewSelectablePositions", "View", "Mark Selectable Positions", {}, "", -1, Check, false},
        {"ViewFullScreen", "View", "Full Screen", {"F11"}, "", -1, None, false},
        {"HelpRules", "Help", "The Basic Rules of " + gameName, {}, "", -1, None, false},
        {"HelpHomePage", "Help", title + " Home Page", {}, "", -1, None, false},
        {"HelpAbout", "Help", "About", {}, "", -1, None, false},
    };
}

namespace {

TMenuInfo GameMenu() {
    return {"Game",
            {{"GameNew"},
             {"GameOpen"},
             {"GameSave"},
             {MenuSeparator},
             {"GameSetupBoard"},
             {MenuSeparator},
             {"GameMemoryOptions"},
             {MenuSeparator},
             {"GameExit"}}};
}

// An entry with an empty name and a title opens a sub-menu. Both sub-menus here hold Radio actions
// only, so each forms one group of choices.
TMenuInfo ComputerMenu() {
    return {"Computer",
            {{"ComputerSuggest"},
             {MenuSeparator},
             {"ComputerPlayNow"},
             {MenuSeparator},
             {"",
              "Play As",
              {{"ComputerPlaysNone"},
               {"ComputerPlaysBlack"},
               {"ComputerPlaysWhite"},
               {"ComputerPlaysBoth"}}},
             {"",
              "Skill Level",
              {{"LevelEasy"}, {"LevelMedium"}, {"LevelDifficult"}, {"LevelCustom"}}}}};
}

// The two "Move Here" actions are left out here and appear in HistoryPopupEntries; HistoryCopy is
// in both.
TMenuInfo HistoryMenu() {
    return {"History",
            {{"HistoryFirst"},
             {"HistoryBackward"},
             {"HistoryFoward"},
             {"HistoryLast"},
             {MenuSeparator},
             {"HistoryShow"},
             {"HistoryShowTimes"},
             {MenuSeparator},
             {"HistoryCopy"}}};
}

TMenuInfo HelpMenu() {
    return {"Help", {{"HelpRules"}, {"HelpHomePage"}, {MenuSeparator}, {"HelpAbout"}}};
}

} // namespace

// The caller's entries are copied, so its two lists may go away afterwards. The names inside them
// stay bare pointers and must outlive the returned menus.
std::vector<TMenuInfo> MainMenus(const std::vector<TMenuEntry>& control,
                                 const std::vector<TMenuEntry>& view) {
    return {GameMenu(),    {"Control", control}, ComputerMenu(),
            HistoryMenu(), {"View", view},       HelpMenu()};
}

// MainMenus does not add this sub-menu or BoardAngleMenu by itself; they appear only if the caller
// puts them into the entries it passes.
TMenuEntry BoardSizeMenu() {
    return {"", "Board Size", {{"BoardSizeSmall"}, {"BoardSizeMedium"}, {"BoardSizeLarge"}}};
}

TMenuEntry BoardAngleMenu() {
    return {"", "Board Angle", {{"Rotate000"}, {"Rotate090"}, {"Rotate180"}, {"Rotate270"}}};
}

const std::vector<TMenuEntry>& HistoryPopupEntries() {
    // Built once, at the first call, and kept until the program ends, so the returned reference
    // stays valid.
    static const std::vector<TMenuEntry> entries = {
        {"HistoryMoveToBlack"}, {"HistoryMoveToWhite"}, {MenuSeparator}, {"HistoryCopy"}};
    return entries;
}

// The twelve buttons are exactly the actions that have an image index in MainActions; a new button
// needs a picture there as well as a name here.
const std::vector<const char*>& ToolbarButtons() {
    static const std::vector<const char*> buttons = {"GameNew",        "GameOpen",
                                                     "GameSave",       MenuSeparator,
                                                     "ControlResume",  "ControlPause",
                                                     "HistoryFirst",   "HistoryBackward",
                                                     "HistoryFoward",  "HistoryLast",
                                                     MenuSeparator,    "HistoryShow",
                                                     MenuSeparator,    "RotateConterClockwise",
                                                     "RotateClockwise"};
    return buttons;
}
