#include "apps/settings/ProgramSettings.h"

namespace {
// Both programs begin with the same seven values.
TSettingsTable Head(TSharedSettings& s, std::initializer_list<TSettingEntry> rest) {
    TSettingsTable table = {
        {QStringLiteral("Window Left"), &s.WindowLeft},
        {QStringLiteral("Window Top"), &s.WindowTop},
        {QStringLiteral("Toolbar"), &s.Toolbar},
        {QStringLiteral("Show History"), &s.ShowHistory},
        {QStringLiteral("Show History Time"), &s.ShowHistoryTime},
        {QStringLiteral("Computer Player"), &s.ComputerPlayer},
        {QStringLiteral("Search Depth"), &s.SearchDepth},
    };
    table.insert(table.end(), rest);
    return table;
}
} // namespace

TSettingsTable TFlipstoneSettings::Table() {
    return Head(*this, {
        {QStringLiteral("Mark Selectable Positions"), &MarkSelectablePositions},
        {QStringLiteral("Board Angle"), &BoardAngle},
        {QStringLiteral("Board Square Size"), &BoardSquareSize},
        {QStringLiteral("Enable Sounds"), &EnableSounds},
        {QStringLiteral("Max Memory"), &MaxMemory},
    });
}

TSettingsTable THopstoneSettings::Table() {
    return Head(*this, {
        {QStringLiteral("Show Coordinates"), &ShowCoordinates},
        {QStringLiteral("Mark Selectable Positions"), &MarkSelectablePositions},
        {QStringLiteral("List Possible Moves"), &ListPossibleMoves},
        {QStringLiteral("Board Angle"), &BoardAngle},
        {QStringLiteral("Invert Squares"), &InvertSquares},
        {QStringLiteral("Board Square Size"), &BoardSquareSize},
        {QStringLiteral("Animate Moves"), &AnimateMoves},
        {QStringLiteral("Auto Complete Selection"), &AutoCompleteSelection},
        {QStringLiteral("Auto Play Selection"), &AutoPlaySelection},
        {QStringLiteral("Enable Sounds"), &EnableSounds},
        {QStringLiteral("Max Memory"), &MaxMemory},
    });
}
