#pragma once
// The main window's command surface as data: every action with its category, caption,
// shortcuts, hint and tool-bar image, and the menus and tool bar built from them. The window
// turns these into Qt actions; keeping them here lets one table feed menus, tool bar and
// tests alike.
#include <string>
#include <vector>

enum class TTickStyle {
    None,  // a plain command
    Check, // a check mark, pressed on the tool bar
    Radio, // a radio bullet within its menu's group
};

struct TActionInfo {
    const char* name;
    const char* category;
    std::string caption;
    std::vector<const char*> shortcuts; // the first is the primary one
    const char* hint;                   // "tool-tip|" or empty
    int imageIndex;                     // into the 24 x 24 tool-bar images, -1 for none
    TTickStyle tick;
    bool tickedAtStart;
};

// The actions both programs have. Captions that name player 2, the game or the program take
// the names given.
std::vector<TActionInfo> MainActions(const std::string& title, const std::string& gameName,
                                     const std::string& player2Name);

// A menu entry: an action, a separator (name "-"), or a sub-menu with its own entries.
struct TMenuEntry {
    const char* name;
    const char* subMenuTitle = nullptr;
    std::vector<TMenuEntry> entries = {};
};

struct TMenuInfo {
    const char* title;
    std::vector<TMenuEntry> entries;
};

inline constexpr const char* MenuSeparator = "-";

// The menu bar: Game, Control, Computer, History, View and Help, with the program's Control
// and View entries.
std::vector<TMenuInfo> MainMenus(const std::vector<TMenuEntry>& control,
                                 const std::vector<TMenuEntry>& view);
// The two sub-menus of View.
TMenuEntry BoardSizeMenu();
TMenuEntry BoardAngleMenu();
// The history list's context menu.
const std::vector<TMenuEntry>& HistoryPopupEntries();
// Tool-bar buttons from the left; "-" is a separator.
const std::vector<const char*>& ToolbarButtons();
