#pragma once
// Flipstone's stored settings: the shared values in its reading and writing order.
#include "apps/settings/ProgramSettings.h"

struct TFlipstoneSettings : TSharedSettings {
    // The board starts at the Medium size.
    TFlipstoneSettings();

    TSettingsTable Table() override;
};
