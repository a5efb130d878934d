#include "tools/pictures/Patterns.h"

#include "tools/pictures/Canvas.h"

#include <QPainterPath>

#include <algorithm>
#include <cmath>

namespace pictures {

namespace {

constexpr int S = kPatternSize;

QColor Shade(QColor c, double f) { // f > 0 lighter, f < 0 darker
    return f >= 0 ? Mix(c, Qt::white, f) : Mix(c, Qt::black, -f);
}

// A ring just inside the square that marks it as one the player may choose.
void DrawMarkRing(QImage& image, QColor colour) {
    QPainter p(&image);
    Antialias(p);
    const QRectF ring(7.5, 7.5, S - 15, S - 15);
    QColor glow = colour;
    glow.setAlpha(70);
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(glow, 7));
    p.drawRoundedRect(ring, 7, 7);
    p.setPen(QPen(colour, 3.2));
    p.drawRoundedRect(ring, 7, 7);
}

} // namespace

QImage FeltSquare(SquareLook look) {
    const QColor base =
        look == SquareLook::Select ? QColor(0x3C, 0xC0, 0x3C) : QColor(0x10, 0x80, 0x26);
    QImage image = NewOpaque(S, S, base);
    Noise grain(look == SquareLook::Select ? 11 : 7);
    const ValueNoise cloud(3, 8);
    for (int y = 0; y < S; ++y)
        for (int x = 0; x < S; ++x) {
            const double u = (x + 0.5) / S, v = (y + 0.5) / S;
            double f = grain.Signed() * 0.045 + cloud.At(u, v) * 0.035;
            // a soft light from the upper left over each square
            f += 0.05 * (1.0 - (u + v));
            image.setPixelColor(x, y, Shade(base, f));
        }
    QPainter p(&image);
    // The groove: lit top and left edges, shadowed right and bottom edges; two pixels each so
    // that they survive the board shrinking the pattern to 40 pixels.
    p.setPen(Qt::NoPen);
    p.setBrush(Shade(base, 0.22));
    p.drawRect(0, 0, S, 1);
    p.drawRect(0, 0, 1, S);
    p.setBrush(Shade(base, 0.10));
    p.drawRect(1, 1, S - 2, 1);
    p.drawRect(1, 1, 1, S - 2);
    p.setBrush(Shade(base, -0.62));
    p.drawRect(0, S - 2, S, 2);
    p.drawRect(S - 2, 0, 2, S);
    p.end();
    if (look == SquareLook::Mark)
        DrawMarkRing(image, QColor(0x9A, 0xFF, 0x6A));
    return image;
}

QImage WoodSquare(bool dark, SquareLook look) {
    QColor base = dark ? QColor(0x2E, 0x6C, 0x36) : QColor(0xF2, 0xE8, 0xAE);
    if (look == SquareLook::Select)
        base = dark ? QColor(0x5C, 0xC4, 0x3C) : QColor(0xF2, 0x78, 0x5C);
    QImage image = NewOpaque(S, S, base);
    Noise fine(dark ? 21 : 23);
    const ValueNoise warp(dark ? 5 : 9, 4);
    const ValueNoise streaks(dark ? 13 : 17, 32);
    const ValueNoise tone(dark ? 29 : 31, 3);
    for (int y = 0; y < S; ++y)
        for (int x = 0; x < S; ++x) {
            const double u = (x + 0.5) / S, v = (y + 0.5) / S;
            // growth rings running across the square, bent a little
            const double w = v * 7.0 + warp.At(u * 0.5, v) * 0.6;
            const double ring = std::pow(0.5 + 0.5 * std::sin(w * 2.0 * M_PI), 4.0);
            // fine streaks: noise stretched along the grain
            const double streak = streaks.At(u * 0.12, v + warp.At(u, v) * 0.03);
            double f = ring * (dark ? 0.12 : 0.07) + streak * (dark ? 0.07 : 0.045) +
                       tone.At(u, v) * 0.04 + fine.Signed() * (dark ? 0.025 : 0.015);
            // the edges a little darker, so that squares read as tiles
            const double edge = std::min({u, v, 1.0 - u, 1.0 - v});
            if (edge < 0.06)
                f += (0.06 - edge) * (dark ? 1.4 : 1.0);
            image.setPixelColor(x, y, Shade(base, -f));
        }
    if (look == SquareLook::Mark)
        DrawMarkRing(image, dark ? QColor(0x9A, 0xFF, 0x6A) : QColor(0xFF, 0x30, 0x20));
    return image;
}

} // namespace pictures
