#pragma once
// What the board control tests share besides every GUI test's helpers: a log of the
// control's events in the order they fire.
#include <string>
#include <vector>

#include "tests/support/GuiTesting.h"

class TGameBoardControl;

class TEventLog {
public:
    // Hooks every notification of control (replacing handlers set before).
    explicit TEventLog(TGameBoardControl& control);
    std::vector<std::string> names;
    void Clear() { names.clear(); }
    int Count(const std::string& name) const;
};
