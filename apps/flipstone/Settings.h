#pragma once
// Flipstone's stored settings: the shared values in its reading and writing order.
#include "apps/settings/ProgramSettings.h"

struct TFlipstoneSettings : TSharedSettings {
    TFlipstoneSettings() { BoardSquareSize = 50; }

    static constexpr int32_t SmallestSquareSize = 40;
    TSettingsTable Table() override;
};
