#include "apps/flipstone/Settings.h"

TSettingsTable TFlipstoneSettings::Table() {
    return SharedSettingsTable(
        *this, {
                   {QStringLiteral("Mark Selectable Positions"), &MarkSelectablePositions},
                   {QStringLiteral("Board Angle"), &BoardAngle},
                   {QStringLiteral("Board Square Size"), &BoardSquareSize},
               });
}
