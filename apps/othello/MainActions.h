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
    const char* caption;
    std::vector<const char*> shortcuts; // the first is the primary one
    const char* hint;                   // "tool-tip|" or empty
    int imageIndex;                     // into the 24 x 24 tool-bar images, -1 for none
    TTickStyle tick;
    bool tickedAtStart;
};

const std::vector<TActionInfo>& MainActions();
// nullptr for an unknown name.
const TActionInfo* FindMainAction(const std::string& name);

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

const std::vector<TMenuInfo>& MainMenus();
// The history list's context menu.
const std::vector<TMenuEntry>& HistoryPopupEntries();
// Tool-bar buttons from the left; "-" is a separator.
const std::vector<const char*>& ToolbarButtons();
