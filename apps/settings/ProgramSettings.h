#pragma once
// The stored settings both programs keep, with their defaults; each program lists them, and
// its own, in its reading and writing order.
// The main window reads them while it is created and writes them when it closes; each value
// read is handed to its property unchanged (the properties apply their own rules), except
// for the limits of SettingsTable.h.
#include <cstdint>
#include <initializer_list>

#include "apps/settings/SettingsTable.h"

// The values both programs store: the seven they begin with and five more that each program
// places in its own order.
struct TSharedSettings {
    int32_t WindowLeft = 119;
    int32_t WindowTop = 63;
    bool Toolbar = true;
    bool ShowHistory = true;
    bool ShowHistoryTime = true;
    int32_t ComputerPlayer = 1;
    int32_t SearchDepth = 8;
    bool MarkSelectablePositions = true;
    int32_t BoardAngle = 0;
    int32_t BoardSquareSize = 0;
    bool EnableSounds = true;
    // The caller sets the default (10 % of the physical memory) before reading.
    uint32_t MaxMemory = 0;

    virtual ~TSharedSettings() = default;
    // Every value, in the program's reading and writing order.
    virtual TSettingsTable Table() = 0;
};

// The seven values both programs begin with, the program's own in its order, then the two
// both end with ("Enable Sounds", "Max Memory").
TSettingsTable SharedSettingsTable(TSharedSettings& s, std::initializer_list<TSettingEntry> rest);
