#pragma once
// A program's settings as a table of named 32-bit values, read and written in table order.
#include <QSize>
#include <QString>
#include <QStringList>
#include <cstdint>
#include <variant>
#include <vector>

class TSettingsStore;

struct TSettingEntry {
    QString name;
    // Integers are stored signed, Cardinals unsigned, Booleans as 1 or 0.
    std::variant<int32_t*, uint32_t*, bool*> target;
};
using TSettingsTable = std::vector<TSettingEntry>;

// Opens the key read-only; without a key everything keeps its default. Each value present is
// read into its target in table order; a value of the wrong type raises ERegistryException and
// the values after it keep their defaults. read collects the names read, also when it raises.
void ReadSettings(TSettingsStore& store, const TSettingsTable& table, QStringList& read);

// Creates the key and writes every value in table order; a key that cannot be written
// saves nothing, silently. False in that case.
bool WriteSettings(TSettingsStore& store, const TSettingsTable& table);

// The largest square size at which a board of 8 squares, with chrome pixels around it in each
// direction, fits on a screen of the given size; never below floor, so the smallest size of
// the menu stays usable.
int32_t SquareSizeLimit(QSize screen, QSize chrome, int32_t floor);

// The Max Memory range that the memory dialog offers: 1 MB .. the whole megabytes of physical.
uint32_t ClampMaxMemory(uint32_t bytes, uint32_t physicalBytes);
