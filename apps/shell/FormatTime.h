#pragma once
// The clock text of the main window: the turn clock, the players' totals, the history cells.
#include <cstdint>
#include <string>

// Whole seconds, a half second rounded up: "h:mm:ss" with hours, else "mm:ss" with the
// total minutes in at least two digits.
std::string FormatTime(uint32_t milliseconds, bool withHours);
