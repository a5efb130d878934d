#pragma once
// Hopstone's stored settings: the shared values and six of its own, in its reading and
// writing order.
#include "apps/settings/ProgramSettings.h"

struct THopstoneSettings : TSharedSettings {
    // The board starts at the Medium size.
    THopstoneSettings();

    bool ShowCoordinates = false;
    bool ListPossibleMoves = false;
    bool InvertSquares = false;
    bool AnimateMoves = true;
    bool AutoCompleteSelection = true;
    bool AutoPlaySelection = true;

    TSettingsTable Table() override;
};
