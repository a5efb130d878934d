/*
 * Builds the fonts on the first installed face of a fixed list of candidates.
 */
#include "platform/gui/Fonts.h"

#include <QFontDatabase>
#include <QStringList>

QString TahomaOrClosest() {
    const QStringList installed = QFontDatabase::families();
    // The order is the preference: the first installed name wins, and with none the application's
    // default family is used.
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
    // In pixels, so the height does not vary with the screen's resolution as points do.
    font.setPixelSize(pixelHeight);
    font.setBold(true);
    return font;
}
