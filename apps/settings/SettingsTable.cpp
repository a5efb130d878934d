#include "apps/settings/SettingsTable.h"

#include <algorithm>

#include "platform/gui/SettingsStore.h"

namespace {
template <class... F>
struct Overloaded : F... {
    using F::operator()...;
};
template <class... F>
Overloaded(F...) -> Overloaded<F...>;
} // namespace

void ReadSettings(TSettingsStore& store, const TSettingsTable& table, QStringList& read) {
    if (!store.OpenKeyReadOnly())
        return;
    for (const TSettingEntry& entry : table) {
        if (!store.ValueExists(entry.name))
            continue;
        std::visit(Overloaded{[&](int32_t* value) { *value = store.ReadInteger(entry.name); },
                              [&](uint32_t* value) { *value = store.ReadCardinal(entry.name); },
                              [&](bool* value) { *value = store.ReadBool(entry.name); }},
                   entry.target);
        read << entry.name;
    }
    store.CloseKey();
}

bool WriteSettings(TSettingsStore& store, const TSettingsTable& table) {
    if (!store.OpenKeyForWrite())
        return false;
    for (const TSettingEntry& entry : table)
        std::visit(Overloaded{[&](int32_t* value) { store.WriteInteger(entry.name, *value); },
                              [&](uint32_t* value) { store.WriteCardinal(entry.name, *value); },
                              [&](bool* value) { store.WriteBool(entry.name, *value); }},
                   entry.target);
    return store.CloseKey();
}

int32_t SquareSizeLimit(QSize screen, QSize chrome, int32_t floor) {
    const int fit = std::min(screen.width() - chrome.width(), screen.height() - chrome.height()) / 8;
    return std::max(fit, floor);
}

uint32_t ClampMaxMemory(uint32_t bytes, uint32_t physicalBytes) {
    constexpr uint32_t MB = 1048576;
    const uint32_t top = std::max(physicalBytes / MB, 1u) * MB;
    return std::clamp(bytes, MB, top);
}
