/*
 * Starts the board at the Medium size and adds three named entries to the shared settings table;
 * they point into this object, which must outlive the table.
 */
#include "apps/flipstone/Settings.h"

#include "apps/flipstone/Profile.h"

TFlipstoneSettings::TFlipstoneSettings() {
    BoardSquareSize = MediumSquareSize;
}

TSettingsTable TFlipstoneSettings::Table() {
    return SharedSettingsTable(
        *this, {
                   {QStringLiteral("Mark Selectable Positions"), &MarkSelectablePositions},
                   {QStringLiteral("Board Angle"), &BoardAngle},
                   {QStringLiteral("Board Square Size"), &BoardSquareSize},
               });
}
