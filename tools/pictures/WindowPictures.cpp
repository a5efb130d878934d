/*
 * Draws the main window's pictures: the tool-bar strip, the setup bar's piece strip, the thinking
 * animation and two small glyphs. Most tool-bar icons build a path in the coordinates of one cell
 * and hand it to Glossy, directly or through the Blue and Green colour sets. The strip functions
 * then move the painter from cell to cell, clipping and restoring it each time, so icons may leave
 * any pen or brush behind. A picture's place in its strip is its index, so the order of drawing
 * has to follow the lists in ResourceNames.h.
 */
#include "tools/pictures/WindowPictures.h"

#include "tools/pictures/Canvas.h"
#include "tools/pictures/Pieces.h"

#include <QPainterPath>
#include <QPainterPathStroker>
#include <QRadialGradient>

#include <cmath>
#include <vector>

namespace pictures {

namespace {

// The icon shapes are written for this size with fixed coordinates; changing T alone would move
// the cells and mirrored shapes but not resize the icons.
constexpr int T = 24; // tool-bar cell

// Fills a shape in a colour family with a dark outline, the house style of the tool bar.
void Glossy(QPainter& p, const QPainterPath& shape, QColor light, QColor dark, QColor outline) {
    const QRectF box = shape.boundingRect();
    p.setPen(QPen(outline, 1.0, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(Vertical(box, light, dark));
    p.drawPath(shape);
}

void Blue(QPainter& p, const QPainterPath& s) {
    Glossy(p, s, QColor(0x8C, 0xC4, 0xFF), QColor(0x1E, 0x5A, 0xC0), QColor(0x0C, 0x2A, 0x66));
}
void Green(QPainter& p, const QPainterPath& s) {
    Glossy(p, s, QColor(0x9C, 0xEE, 0x78), QColor(0x1E, 0x8E, 0x22), QColor(0x0A, 0x42, 0x0C));
}

// Maps x to T - x, so an arrow tip at 20.5 lands at 3.5. This lets each left-pointing icon reuse
// the right-pointing shape.
QPainterPath Mirrored(const QPainterPath& path) {
    return QTransform(-1, 0, 0, 1, T, 0).map(path);
}

// A fat arrow pointing right, its shaft from left, its tip at tip.
QPainterPath RightArrow(double left, double tip) {
    // The head is 8 long, so left has to be less than tip - 8 for a shaft to remain.
    const double neck = tip - 8.0;
    return Polygon({{left, 9.0},
                    {neck, 9.0},
                    {neck, 4.5},
                    {tip, 12.0},
                    {neck, 19.5},
                    {neck, 15.0},
                    {left, 15.0}});
}

QPainterPath EndBar() {
    QPainterPath bar;
    bar.addRoundedRect(QRectF(18.0, 4.5, 3.5, 15), 1, 1);
    return bar;
}

void ShowHistory(QPainter& p) {
    QPainterPath sheet;
    sheet.addRoundedRect(QRectF(3.5, 2.5, 17, 19), 1.5, 1.5);
    Glossy(p, sheet, QColor(0xFF, 0xFF, 0xFF), QColor(0xDC, 0xE2, 0xEA), QColor(0x4A, 0x52, 0x5E));
    for (int i = 0; i < 4; ++i) {
        const double y = 6.5 + i * 4.2;
        DrawDisc(p, QRectF(5.2, y - 1.9, 3.8, 3.8), i % 2 == 0);
        // Set again in each row, because DrawDisc restores the painter to the pen it found.
        p.setPen(QPen(QColor(0x5A, 0x7A, 0xB0), 1.2, Qt::SolidLine, Qt::RoundCap));
        p.drawLine(QPointF(10.5, y), QPointF(i % 2 ? 15.5 : 18.0, y));
    }
}

void Pause(QPainter& p) {
    QPainterPath bars;
    bars.addRoundedRect(QRectF(6.0, 4.5, 4.5, 15), 1.2, 1.2);
    bars.addRoundedRect(QRectF(13.5, 4.5, 4.5, 15), 1.2, 1.2);
    Blue(p, bars);
}

QPainterPath PlayTriangle() {
    return Polygon({{7.0, 4.0}, {19.5, 12.0}, {7.0, 20.0}});
}

void Resume(QPainter& p) {
    Green(p, PlayTriangle());
}
void Previous(QPainter& p) {
    Blue(p, Mirrored(RightArrow(3.5, 20.5)));
}
void Next(QPainter& p) {
    Blue(p, RightArrow(3.5, 20.5));
}
QPainterPath ToEnd() {
    // The tip ends at 17 and the bar starts at 18; the outlines, each reaching half a unit
    // outwards, close that gap.
    return RightArrow(2.5, 17.0).united(EndBar());
}
void First(QPainter& p) {
    Blue(p, Mirrored(ToEnd()));
}
void Last(QPainter& p) {
    Blue(p, ToEnd());
}

void Save(QPainter& p) {
    p.save();
    // Shrinks a 32-unit drawing to the 24-unit cell, a factor of 0.75. DrawDisk is not the
    // DrawDisc that paints Othello pieces.
    p.scale(T / 32.0, T / 32.0);
    DrawDisk(p);
    p.restore();
}

void Open(QPainter& p) {
    const QColor outline(0x6A, 0x46, 0x06);
    // the folder's back with its tab, a sheet in it, and the open flap tilted toward the viewer
    Glossy(p,
           Polygon({{2.5, 19.5}, {2.5, 5.5}, {8.5, 5.5}, {10.5, 7.5}, {19.5, 7.5}, {19.5, 19.5}}),
           QColor(0xF0, 0xC8, 0x5A), QColor(0xB8, 0x84, 0x1A), outline);
    QPainterPath sheet;
    sheet.addRect(QRectF(5.5, 9.5, 12, 8));
    Glossy(p, sheet, Qt::white, QColor(0xE4, 0xE8, 0xEE), QColor(0x7A, 0x80, 0x8A));
    // Drawn last, so the flap covers the sheet from 11.5 down and leaves a strip of it showing.
    Glossy(p, Polygon({{2.5, 19.5}, {6.0, 11.5}, {22.5, 11.5}, {19.5, 19.5}}),
           QColor(0xFF, 0xE2, 0x80), QColor(0xE0, 0xA8, 0x2E), outline);
}

void New(QPainter& p) {
    const QPainterPath sheet =
        Polygon({{5.5, 2.5}, {14.5, 2.5}, {19.5, 7.5}, {19.5, 21.5}, {5.5, 21.5}});
    Glossy(p, sheet, Qt::white, QColor(0xDC, 0xE2, 0xEA), QColor(0x4A, 0x52, 0x5E));
    const QPainterPath fold = Polygon({{14.5, 2.5}, {14.5, 7.5}, {19.5, 7.5}});
    Glossy(p, fold, QColor(0xE8, 0xEC, 0xF2), QColor(0xB0, 0xB8, 0xC4), QColor(0x4A, 0x52, 0x5E));
    // a fresh start: a sparkle at the corner
    QPainterPath star;
    const QPointF c(18.0, 17.5);
    const double r = 5.0;
    for (int i = 0; i < 8; ++i) {
        // Starts at the top and steps by 45 degrees; odd steps use the short radius, giving four
        // points with notches between them.
        const double a = M_PI * i / 4 - M_PI / 2;
        const double d = i % 2 ? r * 0.38 : r;
        const QPointF pt(c.x() + d * std::cos(a), c.y() + d * std::sin(a));
        i == 0 ? star.moveTo(pt) : star.lineTo(pt);
    }
    star.closeSubpath();
    Glossy(p, star, QColor(0xFF, 0xF6, 0xA0), QColor(0xF0, 0xB0, 0x10), QColor(0x80, 0x52, 0x00));
}

// A circular arrow turning clockwise: three quarters of a circle from the lower right, round
// the bottom and the left, to its head at the upper right.
QPainterPath RotateClockwiseShape() {
    const QPointF c(11.5, 12.5);
    const double r = 7.0;
    const QRectF box(c.x() - r, c.y() - r, 2 * r, 2 * r);
    // Starting at -70 and sweeping -250 ends at -320, the same direction as 40 degrees: from the
    // lower right, clockwise, to the upper right.
    constexpr double start = -70, sweep = -250; // degrees, counter-clockwise positive
    QPainterPath arc;
    arc.arcMoveTo(box, start);
    arc.arcTo(box, start, sweep);
    QPainterPathStroker stroker;
    stroker.setWidth(3.4);
    stroker.setCapStyle(Qt::FlatCap);
    const QPainterPath body = stroker.createStroke(arc);
    const double end = (start + sweep) * M_PI / 180.0;
    const QPointF at = arc.pointAtPercent(1.0);
    // With y pointing down, a point at angle a is (cos a, -sin a), and its clockwise tangent is
    // (sin a, cos a). At the end of the arc that is about (0.64, 0.77), right and down.
    const QPointF dir(std::sin(end), std::cos(end)); // clockwise on screen
    const QPointF normal(-dir.y(), dir.x());
    // The tip lies 5.5 ahead of the arc's end. The base is set back by 0.8 so that it overlaps the
    // shaft and the union becomes a single outline.
    const QPainterPath head = Polygon(
        {{at + dir * 5.5}, {at + normal * 5.0 - dir * 0.8}, {at - normal * 5.0 - dir * 0.8}});
    return body.united(head).simplified();
}

void RotateRight(QPainter& p) {
    Green(p, RotateClockwiseShape());
}
void RotateLeft(QPainter& p) {
    Green(p, Mirrored(RotateClockwiseShape()));
}
} // namespace

QImage ToolbarStrip() {
    using Draw = void (*)(QPainter&);
    // The order of the window layout's tool-bar image list.
    static constexpr Draw icons[] = {ShowHistory, Pause, Resume, Previous, Next,        Save,
                                     Open,        New,   First,  Last,     RotateRight, RotateLeft};
    // The 12 here and in the loop must match the number of entries in icons.
    return Picture(T * 12, T, [&](QPainter& p) {
        for (int i = 0; i < 12; ++i) {
            p.save();
            p.translate(i * T, 0);
            // Set after the translation, so the rectangle is in the cell's own coordinates and
            // stops an icon from spilling into the next one.
            p.setClipRect(0, 0, T, T);
            icons[i](p);
            p.restore();
        }
    });
}

QImage PieceImageStrip(Program program) {
    std::vector<QImage> cells;
    if (program == Program::Flipstone) {
        cells = {DiscButton(true), DiscButton(false), PlaysFirstDisc(true), PlaysFirstDisc(false),
                 ClearBoardButton(true)};
    } else {
        cells = {CheckerButton(true, false), CheckerButton(true, true), CheckerButton(false, false),
                 CheckerButton(false, true), PlaysFirstChecker(true),   PlaysFirstChecker(false),
                 ClearBoardButton(false)};
    }
    // Takes the first button as the size of every cell, which holds because they are all 40 x 40:
    // the strip is 200 wide for Flipstone and 280 otherwise.
    const int n = cells.front().width();
    return Picture(n * static_cast<int>(cells.size()), n, [&](QPainter& p) {
        for (size_t i = 0; i < cells.size(); ++i)
            p.drawImage(static_cast<int>(i) * n, 0, cells[i]);
    });
}

namespace {

constexpr int F = 32; // thinking frame

// Flipstone: a disc in mid-turn, leaning one way showing black, the other way showing white.
void DiscTurning(QPainter& p, int frame) {
    const bool black = frame == 0;
    p.save();
    p.translate(F / 2.0, F / 2.0 + 1);
    p.rotate(black ? -24 : 24);
    // Qt applies the latest transform to the shape first, so the disc is flattened to 0.58 of its
    // height and then tilted. In the other order it would come out skewed.
    p.scale(1.0, 0.58);
    DrawDisc(p, QRectF(-12, -12, 24, 24), black);
    p.restore();
    // motion strokes on both sides
    p.setPen(QPen(QColor(0x30, 0x60, 0xB0, 200), 1.6, Qt::SolidLine, Qt::RoundCap));
    p.setBrush(Qt::NoBrush);
    const double lift = black ? -1 : 1;
    // The two strokes lie half a turn apart: upper left and lower right in frame 0, upper right
    // and lower left in frame 1.
    p.drawArc(QRectF(3, 4 + lift, 26, 24), (black ? 120 : 30) * 16, 30 * 16);
    p.drawArc(QRectF(3, 4 - lift, 26, 24), (black ? 300 : 210) * 16, 30 * 16);
}

// Hopstone: a red man hopping over a white one, in ten steps along its arc.
void CheckerHopping(QPainter& p, int frame) {
    // Runs from 0 to 1 over frames 0 to 9, so the divisor is one less than the frame count in
    // ThinkFrames.
    const double t = frame / 9.0;
    DrawChecker(p, QRectF(11, 19, 10, 10), false, false);
    const double x = 6.0 + t * 20.0;
    // A half sine wave: y is 24 at both ends and about 8.2 in frames 4 and 5, where the 12-unit
    // man clears the white one, whose cell starts at 19. Across, x runs from 6 to 26, which just
    // fits the 32-unit frame.
    const double y = 24.0 - std::sin(t * M_PI) * 16.0;
    // its shadow on the ground, smaller while it is high
    const double s = 1.0 - 0.45 * std::sin(t * M_PI);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0, 0, 0, 60));
    // Painted before the red man, so he covers it when low; it shrinks to about 0.56 of its size
    // at the top of the hop.
    p.drawEllipse(QPointF(x, 29.5), 5.0 * s, 1.4 * s);
    DrawChecker(p, QRectF(x - 6, y - 6, 12, 12), true, false);
}

} // namespace

QImage ThinkFrames(Program program) {
    const int count = program == Program::Flipstone ? 2 : 10;
    return Picture(F * count, F, [&](QPainter& p) {
        for (int i = 0; i < count; ++i) {
            p.save();
            p.translate(i * F, 0);
            p.setClipRect(0, 0, F, F);
            program == Program::Flipstone ? DiscTurning(p, i) : CheckerHopping(p, i);
            p.restore();
        }
    });
}

QImage PauseGlyph() {
    // Drawn with its own coordinates for 16 x 16 instead of scaling the 24-unit tool-bar shape,
    // but in the same blue.
    return Picture(16, 16, [&](QPainter& p) {
        QPainterPath bars;
        bars.addRoundedRect(QRectF(3.5, 2.5, 3.5, 11), 1, 1);
        bars.addRoundedRect(QRectF(9.0, 2.5, 3.5, 11), 1, 1);
        Blue(p, bars);
    });
}

QImage ResumeGlyph() {
    return Picture(16, 16, [&](QPainter& p) {
        const QPainterPath t = Polygon({{4.0, 2.5}, {13.0, 8.0}, {4.0, 13.5}});
        Green(p, t);
    });
}

} // namespace pictures
