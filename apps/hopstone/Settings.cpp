/*
 * Ties stored setting names to the members that hold their values, inherited and own, and gives
 * the board its first-start size.
 */
#include "apps/hopstone/Settings.h"

#include "apps/hopstone/Profile.h"

THopstoneSettings::THopstoneSettings() {
    // BoardSquareSize is inherited, so an initialiser list could not name it.
    BoardSquareSize = MediumSquareSize;
}

// The entries point into this object, which must outlive the table.
TSettingsTable THopstoneSettings::Table() {
    return SharedSettingsTable(
        *this, {
                   {QStringLiteral("Show Coordinates"), &ShowCoordinates},
                   {QStringLiteral("Mark Selectable Positions"), &MarkSelectablePositions},
                   {QStringLiteral("List Possible Moves"), &ListPossibleMoves},
                   {QStringLiteral("Board Angle"), &BoardAngle},
                   {QStringLiteral("Invert Squares"), &InvertSquares},
                   {QStringLiteral("Board Square Size"), &BoardSquareSize},
                   {QStringLiteral("Animate Moves"), &AnimateMoves},
                   {QStringLiteral("Auto Complete Selection"), &AutoCompleteSelection},
                   {QStringLiteral("Auto Play Selection"), &AutoPlaySelection},
               });
}
