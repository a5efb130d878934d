#include "apps/settings/SettingsTable.h"

#include <QGuiApplication>
#include <QScreen>
#include <algorithm>

#include "platform/gui/MemoryStatus.h"
#include "platform/gui/SettingsStore.h"

namespace {
template <class... F> struct Overloaded : F... { using F::operator()...; };
template <class... F> Overloaded(F...) -> Overloaded<F...>;

// The value an Integer entry of the table holds now, read or default; fallback without one.
int32_t IntegerOf(const TSettingsTable& table, const char* name, int32_t fallback) {
    for (const TSettingEntry& entry : table)
        if (entry.name == QLatin1String(name) && std::holds_alternative<int32_t*>(entry.target))
            return *std::get<int32_t*>(entry.target);
    return fallback;
}

void Limit(const TSettingsTable& table, const QStringList& read, const TSettingLimits& limits) {
    for (const TSettingEntry& entry : table) {
        if (!read.contains(entry.name))
            continue;
        // A memory beyond the machine makes every search fail; 0 leaves no table at all.
        if (entry.name == QLatin1String("Max Memory") &&
            std::holds_alternative<uint32_t*>(entry.target)) {
            uint32_t* value = std::get<uint32_t*>(entry.target);
            *value = ClampMaxMemory(*value, limits.PhysicalMemory);
        }
        // A board larger than the screen cannot be used, and closing would store it again.
        // Sizes of 0 and below are left to the board, which ignores them.
        if (entry.name == QLatin1String("Board Square Size") &&
            std::holds_alternative<int32_t*>(entry.target)) {
            int32_t* value = std::get<int32_t*>(entry.target);
            const QPoint topLeft(IntegerOf(table, "Window Left", 0),
                                 IntegerOf(table, "Window Top", 0));
            *value = std::min(*value, limits.MaxSquareSizeAt(topLeft));
        }
    }
}
} // namespace

TSettingLimits CurrentSettingLimits(QSize chrome, int32_t smallestSize) {
    return {TotalPhysicalMemory(), [chrome, smallestSize](QPoint topLeft) {
                const QScreen* screen = QGuiApplication::screenAt(topLeft);
                if (!screen)
                    screen = QGuiApplication::primaryScreen();
                // Panels and docks take part of the screen; the window must fit beside them.
                const QRect area = screen ? screen->availableGeometry() : QRect(0, 0, 640, 480);
                return SquareSizeLimit(area, topLeft, chrome, smallestSize);
            }};
}

QStringList LoadSettings(const QString& title, const TSettingsTable& table,
                         const TSettingLimits& limits) {
    TSettingsStore store(title);
    QStringList read;
    if (!store.OpenKeyReadOnly())
        return read;
    try {
        for (const TSettingEntry& entry : table) {
            if (!store.ValueExists(entry.name))
                continue;
            std::visit(Overloaded{[&](int32_t* value) { *value = store.ReadInteger(entry.name); },
                                  [&](uint32_t* value) { *value = store.ReadCardinal(entry.name); },
                                  [&](bool* value) { *value = store.ReadBool(entry.name); }},
                       entry.target);
            read << entry.name;
        }
    } catch (const ERegistryException&) {
        Limit(table, read, limits);
        throw;
    }
    Limit(table, read, limits);
    return read;
}

bool SaveSettings(const QString& title, const TSettingsTable& table) {
    TSettingsStore store(title);
    if (!store.OpenKeyForWrite())
        return false;
    for (const TSettingEntry& entry : table)
        std::visit(Overloaded{[&](int32_t* value) { store.WriteInteger(entry.name, *value); },
                              [&](uint32_t* value) { store.WriteCardinal(entry.name, *value); },
                              [&](bool* value) { store.WriteBool(entry.name, *value); }},
                   entry.target);
    return store.CloseKey();
}

int32_t SquareSizeLimit(QRect area, QPoint topLeft, QSize chrome, int32_t floor) {
    // A place outside the area (a screen since taken away) is not where the window will stand.
    if (!area.contains(topLeft))
        topLeft = area.topLeft();
    // QRect's right and bottom are the last pixels inside.
    const int width = area.right() + 1 - topLeft.x() - chrome.width();
    const int height = area.bottom() + 1 - topLeft.y() - chrome.height();
    return std::max(std::min(width, height) / 8, floor);
}

uint32_t ClampMaxMemory(uint32_t bytes, uint32_t physicalBytes) {
    constexpr uint32_t MB = 1048576;
    const uint32_t top = std::max(physicalBytes / MB, 1u) * MB;
    return std::clamp(bytes, MB, top);
}

uint32_t DefaultMaxMemory(uint32_t physicalMemory) {
    // total * 10 / 100 rounded as the class library rounds: halves to the even neighbour.
    uint32_t tenth = physicalMemory / 10;
    const uint32_t rest = physicalMemory % 10;
    if (rest > 5 || (rest == 5 && tenth % 2 == 1))
        ++tenth;
    return tenth;
}
