#include "apps/settings/FlipstoneSettings.h"

#include <QGuiApplication>
#include <QScreen>
#include <algorithm>

#include "platform/gui/MemoryStatus.h"
#include "platform/gui/SettingsStore.h"

namespace {
// The smallest board size that the Board Size menu offers.
constexpr int32_t SmallSquareSize = 40;

void Limit(TFlipstoneSettings& settings, const QStringList& read, const TFlipstoneSettingLimits& limits) {
    // A stored memory beyond the machine would make every search fail, and 0 leaves no table.
    if (read.contains(QStringLiteral("Max Memory")))
        settings.MaxMemory = ClampMaxMemory(settings.MaxMemory, limits.PhysicalMemory);
    // A board larger than the screen cannot be used and would be stored again on closing.
    // Sizes of 0 and below are left to the board, which ignores them.
    if (read.contains(QStringLiteral("Board Square Size")))
        settings.BoardSquareSize = std::min(settings.BoardSquareSize, limits.MaxSquareSize);
}
} // namespace

TSettingsTable TFlipstoneSettings::Table() {
    return {
        {QStringLiteral("Window Left"), &WindowLeft},
        {QStringLiteral("Window Top"), &WindowTop},
        {QStringLiteral("Toolbar"), &Toolbar},
        {QStringLiteral("Show History"), &ShowHistory},
        {QStringLiteral("Show History Time"), &ShowHistoryTime},
        {QStringLiteral("Computer Player"), &ComputerPlayer},
        {QStringLiteral("Search Depth"), &SearchDepth},
        {QStringLiteral("Mark Selectable Positions"), &MarkSelectablePositions},
        {QStringLiteral("Board Angle"), &BoardAngle},
        {QStringLiteral("Board Square Size"), &BoardSquareSize},
        {QStringLiteral("Enable Sounds"), &EnableSounds},
        {QStringLiteral("Max Memory"), &MaxMemory},
    };
}

TFlipstoneSettingLimits CurrentSettingLimits(QSize boardChrome) {
    const QScreen* screen = QGuiApplication::primaryScreen();
    const QSize size = screen ? screen->size() : QSize(640, 480);
    return {TotalPhysicalMemory(), SquareSizeLimit(size, boardChrome, SmallSquareSize)};
}

QStringList LoadFlipstoneSettings(const QString& title, TFlipstoneSettings& settings,
                                  const TFlipstoneSettingLimits& limits) {
    TSettingsStore store(title);
    QStringList read;
    TFlipstoneSettings loaded = settings;
    try {
        ReadSettings(store, loaded.Table(), read);
    } catch (const ERegistryException&) {
        // The values before the wrongly typed one stand.
        Limit(loaded, read, limits);
        settings = loaded;
        throw;
    }
    Limit(loaded, read, limits);
    settings = loaded;
    return read;
}

bool SaveFlipstoneSettings(const QString& title, TFlipstoneSettings settings) {
    TSettingsStore store(title);
    return WriteSettings(store, settings.Table());
}

uint32_t DefaultMaxMemory(uint32_t physicalMemory) {
    // total * 10 / 100 rounded as the class library rounds: halves to the even neighbour.
    uint32_t tenth = physicalMemory / 10;
    const uint32_t rest = physicalMemory % 10;
    if (rest > 5 || (rest == 5 && tenth % 2 == 1))
        ++tenth;
    return tenth;
}
