/*
 * Turns a TColor into a QColor. The two special values are tested first, then values with a top
 * byte of 0xFF are looked up by index in the application's palette, and the rest are split into
 * colour channels. The palette is read on each call, so a result kept by the caller does not
 * follow a later palette change.
 */
#include "platform/gui/Colors.h"

#include <QGuiApplication>
#include <QPalette>

namespace {

// Also sets group, which the caller leaves uninitialised; it stays Active unless a case picks
// another.
QPalette::ColorRole RoleOf(int index, QPalette::ColorGroup& group) {
    group = QPalette::Active;
    switch (index) {
    case 1:
    case 12:
        return QPalette::Dark;
    case 2:
        return QPalette::Highlight;
    case 3:
        group = QPalette::Inactive;
        return QPalette::Highlight;
    case 4:
    case 15:
    case 0:
    case 10:
    case 11:
        return QPalette::Button;
    case 5:
        return QPalette::Base;
    case 6:
    case 21:
        return QPalette::Shadow;
    case 7:
    case 8:
        return QPalette::WindowText;
    case 9:
        return QPalette::HighlightedText;
    case 13:
        return QPalette::Highlight;
    case 14:
        return QPalette::HighlightedText;
    case 16:
        return QPalette::Mid;
    case 17:
        group = QPalette::Disabled;
        return QPalette::Text;
    case 18:
        return QPalette::ButtonText;
    case 19:
        group = QPalette::Inactive;
        return QPalette::HighlightedText;
    case 20:
    case 22:
        return QPalette::Light;
    case 23:
        return QPalette::ToolTipText;
    case 24:
        return QPalette::ToolTipBase;
    default:
        return QPalette::Window;
    }
}

} // namespace

QColor ColorToQColor(TColor color) {
    if (color == clNone)
        return QColor(Qt::transparent);
    const QPalette palette = QGuiApplication::palette();
    if (color == clDefault)
        return palette.color(QPalette::Base);
    // 0xFF000011 has index 17 and so gives the Disabled group's Text colour.
    if ((static_cast<uint32_t>(color) & 0xFF000000u) == 0xFF000000u) {
        QPalette::ColorGroup group;
        const QPalette::ColorRole role = RoleOf(color & 0xFF, group);
        return palette.color(group, role);
    }
    // Red is the low byte: 0x00FF8000 becomes red 0, green 128, blue 255.
    return QColor(color & 0xFF, (color >> 8) & 0xFF, (color >> 16) & 0xFF);
}
