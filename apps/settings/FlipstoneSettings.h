#pragma once
// Flipstone's twelve stored settings. The main window reads them while it is created and
// writes them when it closes; each value read is handed to its property unchanged, except
// that Max Memory and Board Square Size are kept within what the program can use.
#include <QSize>
#include <QStringList>
#include <cstdint>

#include "apps/settings/SettingsTable.h"

struct TFlipstoneSettings {
    int32_t WindowLeft = 119;
    int32_t WindowTop = 63;
    bool Toolbar = true;
    bool ShowHistory = true;
    bool ShowHistoryTime = true;
    int32_t ComputerPlayer = 1;
    int32_t SearchDepth = 8;
    bool MarkSelectablePositions = true;
    int32_t BoardAngle = 0;
    int32_t BoardSquareSize = 50;
    bool EnableSounds = true;
    // The caller sets the default (10 % of the physical memory) before reading.
    uint32_t MaxMemory = 0;

    // The table in reading and writing order.
    TSettingsTable Table();
};

// What the stored values are kept within.
struct TFlipstoneSettingLimits {
    uint32_t PhysicalMemory;   // bytes, the 32-bit memory status
    int32_t MaxSquareSize;     // pixels, what the screen can hold
};

// The limits for this machine and the main window's chrome around the board.
TFlipstoneSettingLimits CurrentSettingLimits(QSize boardChrome);

// Reads the settings stored under organisation "QUELLWICK", application title. A wrongly typed
// value raises ERegistryException, after everything before it in the table has been read (and
// limited) into settings. Returns the names read.
QStringList LoadFlipstoneSettings(const QString& title, TFlipstoneSettings& settings,
                                  const TFlipstoneSettingLimits& limits);
// Writes all twelve values; silently nothing when the key cannot be written.
bool SaveFlipstoneSettings(const QString& title, TFlipstoneSettings settings);

// 10 % of physical, rounded to the nearest byte: the default search memory.
uint32_t DefaultMaxMemory(uint32_t physicalMemory);
