/*
 * Picks the font family for windows and dialogs from what the machine has installed, and builds
 * the fonts on it. Both font makers go through TahomaOrClosest. It registers the bundled files
 * first where Tahoma is not listed and reads the family list afterwards, so that a face just added
 * is found.
 */
#include "platform/gui/Fonts.h"

#include <QFontDatabase>
#include <QStringList>

namespace {

// Debian's fonts-wine carries a Tahoma that fontconfig does not list.
constexpr const char* BundledTahomaFolder = "/usr/share/wine/fonts/";

// Once per program: that Tahoma where the system has none of its own.
void LoadTahomaWhereMissing() {
    static const bool done = [] {
        if (!QFontDatabase::families().contains(QStringLiteral("Tahoma")))
            for (const char* file : {"tahoma.ttf", "tahomabd.ttf"})
                QFontDatabase::addApplicationFont(QString::fromLatin1(BundledTahomaFolder) +
                                                  QString::fromLatin1(file));
        return true;
    }();
    (void)done;
}

} // namespace

QString TahomaOrClosest() {
    LoadTahomaWhereMissing();
    const QStringList installed = QFontDatabase::families();
    for (const char* face :
         {"Tahoma", "DejaVu Sans Condensed", "Liberation Sans Narrow", "Liberation Sans", "Arial"})
        if (installed.contains(QString::fromLatin1(face)))
            return QString::fromLatin1(face);
    return QFont().family();
}

QFont NormalFont() {
    QFont font(TahomaOrClosest(), 8);
    font.setBold(false);
    return font;
}

QFont TahomaBold(int pixelHeight) {
    QFont font(TahomaOrClosest());
    // A height in pixels stays the same whatever the screen's DPI, unlike the 8 points of
    // NormalFont.
    font.setPixelSize(pixelHeight);
    font.setBold(true);
    return font;
}
