/*
 * Assembles a settings table around the program's own entries; its targets point into s, so s must
 * outlive the table.
 */
#include "apps/settings/ProgramSettings.h"

TSettingsTable SharedSettingsTable(TSharedSettings& s, std::initializer_list<TSettingEntry> rest) {
    TSettingsTable table = {
        {QStringLiteral("Window Left"), &s.WindowLeft},
        {QStringLiteral("Window Top"), &s.WindowTop},
        {QStringLiteral("Toolbar"), &s.Toolbar},
        {QStringLiteral("Show History"), &s.ShowHistory},
        {QStringLiteral("Show History Time"), &s.ShowHistoryTime},
        {QStringLiteral("Computer Player"), &s.ComputerPlayer},
        {QStringLiteral("Search Depth"), &s.SearchDepth},
    };
    // Position matters: LoadSettings stops at a wrongly typed value, so the entries after it keep
    // their defaults.
    table.insert(table.end(), rest);
    table.push_back({QStringLiteral("Enable Sounds"), &s.EnableSounds});
    table.push_back({QStringLiteral("Max Memory"), &s.MaxMemory});
    return table;
}
