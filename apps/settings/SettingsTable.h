#pragma once
// A program's settings as a table of named 32-bit values, read and written in table order
// under organisation "QUELLWICK" and the program's title.
#include <QPoint>
#include <QRect>
#include <QSize>
#include <QString>
#include <QStringList>
#include <cstdint>
#include <functional>
#include <variant>
#include <vector>

class TSettingsStore;

struct TSettingEntry {
    QString name;
    // Integers are stored signed, Cardinals unsigned, Booleans as 1 or 0.
    std::variant<int32_t*, uint32_t*, bool*> target;
};
using TSettingsTable = std::vector<TSettingEntry>;

// What stored values are kept within, so that a bad value cannot make the program unusable:
// "Max Memory" within what the memory dialog offers, "Board Square Size" within what fits on
// the screen where the window stands ("Window Left", "Window Top" as read).
struct TSettingLimits {
    uint32_t PhysicalMemory; // bytes, the 32-bit memory status
    // The largest square size, in pixels, for the window's top-left corner at a point.
    std::function<int32_t(QPoint topLeft)> MaxSquareSizeAt;
};

// The limits on this machine for a window of 8 squares with chrome pixels around them in
// each direction, kept inside the available area of the screen it stands on; smallestSize is
// the smallest square size of the program's Board Size menu.
TSettingLimits CurrentSettingLimits(QSize chrome, int32_t smallestSize);

// Opens the key read-only; without a key everything keeps its default. Each value present is
// read into its target in table order, then limited. A value of the wrong type raises
// ERegistryException ("Invalid data type for '<name>'") once the values before it are in
// their targets; the values after it keep their defaults. Returns the names read.
QStringList LoadSettings(const QString& title, const TSettingsTable& table,
                         const TSettingLimits& limits);

// Creates the key and writes every value in table order. A key that cannot be written
// saves nothing, silently; false then.
bool SaveSettings(const QString& title, const TSettingsTable& table);

// The largest square size at which 8 squares and chrome, placed at topLeft, fit inside area
// (measured from the area's corner when topLeft lies outside it); never below floor.
int32_t SquareSizeLimit(QRect area, QPoint topLeft, QSize chrome, int32_t floor);

// 1 MB .. the whole megabytes of physical memory.
uint32_t ClampMaxMemory(uint32_t bytes, uint32_t physicalBytes);

// 10 % of physical, rounded to the nearest byte: the default search memory.
uint32_t DefaultMaxMemory(uint32_t physicalMemory);
