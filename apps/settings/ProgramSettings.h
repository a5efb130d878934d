#pragma once
// The stored settings of the two programs with their defaults, in reading and writing order.
// The main window reads them while it is created and writes them when it closes; each value
// read is handed to its property unchanged (the properties apply their own rules), except
// for the limits of SettingsTable.h.
#include <cstdint>

#include "apps/settings/SettingsTable.h"

// The seven values both programs begin with.
struct TSharedSettings {
    int32_t WindowLeft = 119;
    int32_t WindowTop = 63;
    bool Toolbar = true;
    bool ShowHistory = true;
    bool ShowHistoryTime = true;
    int32_t ComputerPlayer = 1;
    int32_t SearchDepth = 8;
};

struct TFlipstoneSettings : TSharedSettings {
    bool MarkSelectablePositions = true;
    int32_t BoardAngle = 0;
    int32_t BoardSquareSize = 50;
    bool EnableSounds = true;
    // The caller sets the default (10 % of the physical memory) before reading.
    uint32_t MaxMemory = 0;

    static constexpr int32_t SmallestSquareSize = 40;
    TSettingsTable Table();
};

struct THopstoneSettings : TSharedSettings {
    bool ShowCoordinates = false;
    bool MarkSelectablePositions = true;
    bool ListPossibleMoves = false;
    int32_t BoardAngle = 0;
    bool InvertSquares = false;
    int32_t BoardSquareSize = 60;
    bool AnimateMoves = true;
    bool AutoCompleteSelection = true;
    bool AutoPlaySelection = true;
    bool EnableSounds = true;
    uint32_t MaxMemory = 0;

    static constexpr int32_t SmallestSquareSize = 45;
    TSettingsTable Table();
};
