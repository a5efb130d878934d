/*
 * Draws the dialog icons, the end-of-game pictures and the About pictures with vector painting, in
 * fixed coordinates or in fractions of a box. Most public functions hand a lambda to Picture,
 * which sets up an antialiased transparent canvas and finishes the result; AboutImage instead
 * paints an opaque image of its own. Later shapes cover earlier ones, so the drawing order within
 * each lambda matters. Small helpers for the monitor, the screen board and the emblem piece are
 * shared between pictures, with Program choosing discs or checkers.
 */
#include "tools/pictures/DialogPictures.h"

#include "tools/pictures/Canvas.h"
#include "tools/pictures/Patterns.h"
#include "tools/pictures/Pieces.h"

#include <QPainterPath>
#include <QRadialGradient>
#include <QTransform>

#include <cmath>

namespace pictures {

namespace {

// A small piece of board shown on a screen: squares and two pieces.
void DrawScreenBoard(QPainter& p, const QRectF& screen, Program program) {
    // Four columns always fill the width, and rows are added until the height is covered, the last
    // one cut to fit. In the 32-pixel icon the screen is 23.68 by 16, so a cell is 5.92 and the
    // third row is only 4.16 high.
    const double cell = screen.width() / 4.0;
    for (int r = 0; r * cell < screen.height(); ++r)
        for (int c = 0; c < 4; ++c) {
            const QRectF sq(screen.left() + c * cell, screen.top() + r * cell, cell,
                            std::min(cell, screen.bottom() - (screen.top() + r * cell)));
            const bool dark = (r + c) % 2 == 1;
            p.setPen(Qt::NoPen);
            if (program == Program::Flipstone)
                p.setBrush(dark ? QColor(0x12, 0x7A, 0x28) : QColor(0x1A, 0x8E, 0x30));
            else
                p.setBrush(dark ? QColor(0x2E, 0x6C, 0x36) : QColor(0xF2, 0xE8, 0xAE));
            p.drawRect(sq);
        }
    // Pieces are slightly wider than a cell. The first is centred 1.5 cells across and 1 down, the
    // second 2.5 across and 2 down.
    const double d = cell * 1.05;
    const QRectF a(screen.left() + cell * 1.0 - d / 2 + cell / 2,
                   screen.top() + cell * 0.5 - d / 2 + cell / 2, d, d);
    const QRectF b(screen.left() + cell * 2.0 - d / 2 + cell / 2,
                   screen.top() + cell * 1.5 - d / 2 + cell / 2, d, d);
    if (program == Program::Flipstone) {
        DrawDisc(p, a, true);
        DrawDisc(p, b, false);
    } else {
        DrawChecker(p, a.translated(-cell, 0), true, false);
        DrawChecker(p, b, false, false);
    }
}

// A monitor filling box; content draws into the screen rectangle.
template <typename F> void DrawMonitor(QPainter& p, const QRectF& box, F content) {
    // All measures are fractions of the box, so one routine serves the 32-pixel icon and the
    // 64-pixel picture. The screen inset uses the width on all four sides to keep the bezel evenly
    // thick.
    const double w = box.width(), h = box.height();
    const QRectF frame(box.left() + w * 0.06, box.top() + h * 0.08, w * 0.88, h * 0.64);
    const QRectF screen = frame.adjusted(w * 0.07, w * 0.07, -w * 0.07, -w * 0.07);
    // stand
    QPainterPath stand;
    stand.moveTo(box.left() + w * 0.42, frame.bottom());
    stand.lineTo(box.left() + w * 0.58, frame.bottom());
    stand.lineTo(box.left() + w * 0.62, box.top() + h * 0.86);
    stand.lineTo(box.left() + w * 0.38, box.top() + h * 0.86);
    stand.closeSubpath();
    // The lower bound stops the outline from fading away in small boxes: a 32-wide box gives 0.8,
    // a 64-wide one 1.6.
    p.setPen(QPen(QColor(0x30, 0x34, 0x3A), std::max(0.8, w * 0.025)));
    p.setBrush(Vertical(stand.boundingRect(), QColor(0x9A, 0xA2, 0xAC), QColor(0x5C, 0x62, 0x6A)));
    p.drawPath(stand);
    const QRectF base(box.left() + w * 0.22, box.top() + h * 0.85, w * 0.56, h * 0.09);
    p.setBrush(Vertical(base, QColor(0xB8, 0xBE, 0xC6), QColor(0x66, 0x6C, 0x74)));
    p.drawRoundedRect(base, w * 0.03, w * 0.03);
    // frame and screen
    p.setBrush(Vertical(frame, QColor(0x5A, 0x60, 0x6A), QColor(0x26, 0x2A, 0x30)));
    p.drawRoundedRect(frame, w * 0.05, w * 0.05);
    // The clip cuts off whatever content paints past the screen edge. Restoring afterwards removes
    // the clip and undoes any pen, brush or transform that content left behind.
    p.save();
    p.setClipRect(screen);
    content(screen);
    p.restore();
    p.setPen(Qt::NoPen);
    // The glare goes over the content, and the screen outline comes last so that its line stays
    // crisp.
    QLinearGradient glare(screen.topLeft(), screen.bottomRight());
    glare.setColorAt(0, QColor(255, 255, 255, 90));
    glare.setColorAt(0.45, QColor(255, 255, 255, 10));
    glare.setColorAt(1, QColor(255, 255, 255, 0));
    p.setBrush(glare);
    p.drawRect(screen);
    p.setPen(QPen(QColor(0x10, 0x12, 0x14), std::max(0.6, w * 0.02)));
    p.setBrush(Qt::NoBrush);
    p.drawRect(screen);
}

} // namespace

QImage ComputerIcon() {
    return Picture(32, 32, [&](QPainter& p) {
        DrawMonitor(p, QRectF(0, 0, 32, 32),
                    [&](const QRectF& s) { DrawScreenBoard(p, s, Program::Flipstone); });
    });
}

QImage DiskIcon() {
    return Picture(32, 32, [&](QPainter& p) { DrawDisk(p); });
}

void DrawDisk(QPainter& p) {
    // Coordinates assume a 32 x 32 box, so a caller wanting another size must scale the painter
    // first. Edges lie on half pixels because a pen one unit wide centred on 28.5 covers exactly
    // the pixel from 28 to 29.
    const QPainterPath body =
        Polygon({{4.5, 3.5}, {25.0, 3.5}, {28.5, 7.0}, {28.5, 28.5}, {3.5, 28.5}, {3.5, 4.5}});
    p.setPen(QPen(QColor(0x10, 0x24, 0x4C), 1.0));
    p.setBrush(Vertical(QRectF(3, 3, 26, 26), QColor(0x4A, 0x7C, 0xD8), QColor(0x1C, 0x3C, 0x8A)));
    p.drawPath(body);
    // metal shutter with its window
    const QRectF shutter(9.5, 3.5, 13, 9);
    p.setBrush(Vertical(shutter, QColor(0xEE, 0xF0, 0xF4), QColor(0x9A, 0xA0, 0xAA)));
    p.setPen(QPen(QColor(0x40, 0x46, 0x50), 0.8));
    p.drawRect(shutter);
    p.setBrush(QColor(0x2A, 0x30, 0x3A));
    p.setPen(Qt::NoPen);
    p.drawRect(QRectF(17.0, 5.0, 3.5, 6.0));
    // label
    const QRectF label(7.5, 16.5, 17, 11);
    p.setPen(QPen(QColor(0x70, 0x76, 0x80), 0.8));
    p.setBrush(Vertical(label, QColor(0xFF, 0xFF, 0xFF), QColor(0xDE, 0xE2, 0xE8)));
    p.drawRect(label);
    p.setPen(QPen(QColor(0x6A, 0x8E, 0xD0), 1.0));
    for (double y : {19.5, 22.5, 25.5})
        p.drawLine(QPointF(9.5, y), QPointF(22.5, y));
}

QImage MemoryIcon() {
    return Picture(32, 32, [&](QPainter& p) {
        // A memory module seen from the front, slightly tilted.
        p.translate(16, 16);
        // The painter applies the most recent transform first: the centre (16, 16) moves to the
        // origin, the turn happens there, and the first translate moves it back. Without the pair
        // the module would swing around the top-left corner.
        p.rotate(-12);
        p.translate(-16, -16);
        QPainterPath board;
        board.addRoundedRect(QRectF(1.5, 9.5, 29, 13), 1.2, 1.2);
        QPainterPath notch;
        // The notch reaches to 23.5, past the board's lower edge at 22.5, so the subtraction opens
        // that edge and leaves no sliver.
        notch.addRect(QRectF(18.0, 20.5, 2.0, 3.0));
        board = board.subtracted(notch);
        p.setPen(QPen(QColor(0x0A, 0x3A, 0x14), 0.9));
        p.setBrush(
            Vertical(QRectF(1, 9, 30, 14), QColor(0x3C, 0xA8, 0x50), QColor(0x16, 0x6A, 0x2A)));
        p.drawPath(board);
        // chips
        for (int i = 0; i < 4; ++i) {
            // The chips start at 3.5, 10.5, 17.5 and 24.5; the last ends at 30, just inside the
            // board's right edge at 30.5.
            const QRectF chip(3.5 + i * 7.0, 11.5, 5.5, 6.0);
            p.setPen(QPen(QColor(0x00, 0x00, 0x00), 0.6));
            p.setBrush(Vertical(chip, QColor(0x4A, 0x4E, 0x56), QColor(0x14, 0x16, 0x1A)));
            p.drawRect(chip);
        }
        // gold contacts
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(0xE8, 0xB8, 0x30));
        for (int i = 0; i < 13; ++i) {
            const double x = 3.0 + i * 2.0;
            // Leaves out the contacts at x = 17 and 19, which would overlap the notch between 18
            // and 20. Eleven of the thirteen remain.
            if (x > 16.5 && x < 20.5)
                continue;
            p.drawRect(QRectF(x, 19.2, 1.2, 2.8));
        }
    });
}

namespace {

void DrawEmblemPiece(QPainter& p, const QRectF& cell, Program program) {
    if (program == Program::Flipstone)
        DrawDisc(p, cell, true);
    else
        DrawChecker(p, cell, true, false);
}

void Sparkle(QPainter& p, QPointF c, double r) {
    QPainterPath star;
    // Every curve uses the centre as its control point, which pulls the sides inward and leaves
    // four sharp tips at distance r.
    star.moveTo(c.x(), c.y() - r);
    star.quadTo(c, QPointF(c.x() + r, c.y()));
    star.quadTo(c, QPointF(c.x(), c.y() + r));
    star.quadTo(c, QPointF(c.x() - r, c.y()));
    star.quadTo(c, QPointF(c.x(), c.y() - r));
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0xFF, 0xFF, 0xE6, 230));
    p.drawPath(star);
}

} // namespace

QImage HumanWonPicture(Program program) {
    return Picture(64, 64, [&](QPainter& p) {
        const QColor outline(0x6A, 0x42, 0x00);
        // The gradient is laid across the whole picture, not each shape, so the stem and the cup
        // share one continuous sheen.
        QLinearGradient gold(8, 0, 56, 0);
        gold.setColorAt(0, QColor(0xB0, 0x74, 0x00));
        gold.setColorAt(0.3, QColor(0xFF, 0xE8, 0x8A));
        gold.setColorAt(0.55, QColor(0xF0, 0xB4, 0x20));
        gold.setColorAt(1, QColor(0x9A, 0x62, 0x00));
        p.setPen(QPen(outline, 1.3));
        // handles
        p.setBrush(Qt::NoBrush);
        // Each handle is stroked twice, first wide and dark, then narrower in gold. The difference
        // leaves a rim of (5.2 - 3.0) / 2 = 1.1 on each side.
        QPen handle(outline, 5.2, Qt::SolidLine, Qt::RoundCap);
        QPen handleGold(QColor(0xE8, 0xAE, 0x22), 3.0, Qt::SolidLine, Qt::RoundCap);
        for (const QPen& pen : {handle, handleGold}) {
            p.setPen(pen);
            // Arc angles are in sixteenths of a degree, counter-clockwise from three o'clock.
            // Starting at 90 and sweeping 180 gives the left half of the ellipse; starting at 270
            // gives the right half.
            p.drawArc(QRectF(5, 10, 16, 18), 90 * 16, 180 * 16);
            p.drawArc(QRectF(43, 10, 16, 18), 270 * 16, 180 * 16);
        }
        // base, stem, cup
        p.setPen(QPen(QColor(0x2A, 0x14, 0x06), 1.2));
        p.setBrush(
            Vertical(QRectF(18, 52, 28, 9), QColor(0x7A, 0x46, 0x22), QColor(0x3A, 0x1E, 0x0C)));
        p.drawRoundedRect(QRectF(18.5, 52.5, 27, 8.5), 1.5, 1.5);
        p.setPen(QPen(outline, 1.3));
        p.setBrush(gold);
        // The stem starts at y = 36, above the cup's lowest point at 39, so the cup drawn
        // afterwards hides the join. Its foot ends at 52.5, exactly on the top of the base.
        QPainterPath stem;
        stem.moveTo(28, 36);
        stem.lineTo(36, 36);
        stem.cubicTo(35, 42, 36, 46, 41, 52.5);
        stem.lineTo(23, 52.5);
        stem.cubicTo(28, 46, 29, 42, 28, 36);
        p.drawPath(stem);
        QPainterPath cup;
        cup.moveTo(13, 7);
        cup.lineTo(51, 7);
        cup.cubicTo(51, 26, 44, 38, 32, 39);
        cup.cubicTo(20, 38, 13, 26, 13, 7);
        p.drawPath(cup);
        p.setBrush(QColor(0x8A, 0x58, 0x00));
        // This ellipse is centred on y = 7, the height of the cup's flat top edge, and turns that
        // edge into an opening seen slightly from above.
        p.drawEllipse(QRectF(13, 4.5, 38, 5));
        DrawEmblemPiece(p, QRectF(24, 13, 16, 16), program);
        Sparkle(p, QPointF(19, 15), 4.5);
        Sparkle(p, QPointF(47, 44), 3.5);
    });
}

QImage ComputerWonPicture(Program program) {
    return Picture(64, 64, [&](QPainter& p) {
        DrawMonitor(p, QRectF(0, 4, 64, 60), [&](const QRectF& s) {
            DrawScreenBoard(p, s, program);
            // A veil of about a quarter black dims the finished board. It runs inside the content
            // callback, so it is clipped to the screen and lies under the glare.
            p.fillRect(s, QColor(0, 0, 0, 60));
        });
        // the crown it wears
        DrawCrown(p, QPointF(32, 9.5), 17);
    });
}

QImage FinishPicture(Program) { // the same flag for both programs
    return Picture(64, 64, [&](QPainter& p) {
        // pole
        p.setPen(QPen(QColor(0x30, 0x30, 0x30), 1.0));
        p.setBrush(QLinearGradient(10, 0, 14, 0));
        QLinearGradient pole(9, 0, 14, 0);
        pole.setColorAt(0, QColor(0xE0, 0xE0, 0xE0));
        pole.setColorAt(1, QColor(0x70, 0x70, 0x70));
        p.setBrush(pole);
        p.drawRoundedRect(QRectF(9.5, 5.5, 4, 55), 1.5, 1.5);
        p.setBrush(QColor(0xF0, 0xC0, 0x30));
        p.drawEllipse(QRectF(8.5, 2.5, 6, 6));
        // A waving chequered flag: a 6 x 4 grid bent by a sine wave.
        const int cols = 6, rows = 4;
        const double x0 = 13.5, y0 = 8, w = 46, h = 28;
        // Maps flag coordinates, each from 0 to 1, to the picture. The wave is scaled by u, so the
        // edge at the pole stays straight and the free end moves most. point(0, 0) is (13.5, 8)
        // and point(1, 1) is about (59.5, 41).
        auto point = [&](double u, double v) {
            const double wave = std::sin(u * 2.6 * M_PI) * 3.2 * u;
            return QPointF(x0 + u * w, y0 + v * h + wave + u * 2.0);
        };
        for (int r = 0; r < rows; ++r)
            for (int c = 0; c < cols; ++c) {
                const double u0 = double(c) / cols, u1 = double(c + 1) / cols;
                const double v0 = double(r) / rows, v1 = double(r + 1) / rows;
                QPainterPath cell;
                cell.moveTo(point(u0, v0));
                // The top edge runs left to right in four short segments and the bottom edge comes
                // back right to left, so the outline does not cross itself. Neighbouring rows
                // sample the same places along their common edge and therefore meet without gaps.
                for (int k = 1; k <= 4; ++k)
                    cell.lineTo(point(u0 + (u1 - u0) * k / 4, v0));
                for (int k = 0; k <= 4; ++k)
                    cell.lineTo(point(u1 - (u1 - u0) * k / 4, v1));
                cell.closeSubpath();
                // The cosine follows the slope of the sine in point, so the shading moves with the
                // folds. It ranges from 0.64 to 1.0, which takes a white square down to 163.
                const double light = 0.82 + 0.18 * std::cos(((u0 + u1) / 2) * 2.6 * M_PI);
                const int dark = static_cast<int>(0x18 * light),
                          white = static_cast<int>(0xFF * light);
                p.setPen(Qt::NoPen);
                p.setBrush((r + c) % 2 ? QColor(dark, dark, dark) : QColor(white, white, white));
                p.drawPath(cell);
            }
        QPainterPath edge;
        edge.moveTo(point(0, 0));
        // Twenty-four steps equal six columns of four segments, so the outline passes through the
        // same points as the squares. Change it together with cols or the segment count.
        for (int k = 1; k <= 24; ++k)
            edge.lineTo(point(k / 24.0, 0));
        for (int k = 0; k <= 4; ++k)
            edge.lineTo(point(1, k / 4.0));
        for (int k = 24; k >= 0; --k)
            edge.lineTo(point(k / 24.0, 1));
        edge.closeSubpath();
        p.setPen(QPen(QColor(0x20, 0x20, 0x20), 1.0));
        p.setBrush(Qt::NoBrush);
        p.drawPath(edge);
    });
}

namespace {

// A top view of part of a board in play, as the source of the perspective close-up.
QImage BoardScene(Program program) {
    constexpr int cell = 64, cols = 5, rows = 9;
    QImage scene = NewOpaque(cols * cell, rows * cell, Qt::black);
    QPainter p(&scene);
    Antialias(p);
    const QImage felt = FeltSquare(SquareLook::Plain);
    const QImage dark = WoodSquare(true, SquareLook::Plain),
                 light = WoodSquare(false, SquareLook::Plain);
    for (int r = 0; r < rows; ++r)
        for (int c = 0; c < cols; ++c) {
            const QRectF sq(c * cell, r * cell, cell, cell);
            if (program == Program::Flipstone)
                p.drawImage(sq, felt);
            else
                p.drawImage(sq, (r + c) % 2 ? dark : light);
        }
    // A fixed arrangement of pieces: (row, column, kind).
    struct Piece {
        // For discs, kind 0 sets DrawDisc's flag and 1 clears it. For checkers, a kind below 2
        // sets the first flag of DrawChecker and an odd kind sets the second, so {3, 2, 3} passes
        // false and true.
        int r, c, kind;
    };
    static constexpr Piece discs[] = {{1, 1, 0}, {1, 2, 1}, {2, 2, 0}, {2, 3, 0}, {3, 1, 1},
                                      {3, 2, 1}, {3, 3, 0}, {4, 2, 0}, {4, 3, 1}, {5, 1, 0},
                                      {5, 2, 1}, {6, 3, 1}, {6, 0, 0}, {7, 2, 0}};
    // Row plus column is odd in every entry, which puts each checker on a dark square. New entries
    // must keep to that.
    static constexpr Piece checkers[] = {{0, 1, 2}, {0, 3, 2}, {1, 0, 2}, {1, 4, 2}, {2, 1, 2},
                                         {3, 2, 3}, {4, 1, 0}, {5, 2, 0}, {5, 4, 0}, {6, 1, 0},
                                         {6, 3, 1}, {7, 0, 0}, {7, 4, 0}, {8, 1, 0}};
    if (program == Program::Flipstone) {
        for (const Piece& d : discs)
            DrawDisc(p, QRectF(d.c * cell + 3, d.r * cell + 3, cell - 6, cell - 6), d.kind == 0);
    } else {
        for (const Piece& d : checkers)
            DrawChecker(p, QRectF(d.c * cell + 5, d.r * cell + 5, cell - 10, cell - 10), d.kind < 2,
                        d.kind % 2 == 1);
    }
    // The painter has to let go of the image before it is returned.
    p.end();
    return scene;
}

} // namespace

QImage AboutImage(Program program) {
    constexpr int W = 160, H = 300;
    QImage image = NewOpaque(W, H, QColor(0x10, 0x10, 0x10));
    const QImage scene = BoardScene(program);
    QPainter p(&image);
    Antialias(p);
    // The board recedes toward the top of the picture.
    QTransform t;
    QPolygonF from;
    // Both quadrilaterals list their corners clockwise from the top left, and the order must match
    // or the board would come out twisted.
    from << QPointF(0, 0) << QPointF(scene.width(), 0) << QPointF(scene.width(), scene.height())
         << QPointF(0, scene.height());
    QPolygonF to;
    // The far edge is 138 wide and the near edge 310, which creates the perspective. The top, the
    // bottom and the near corners lie outside the 160 x 300 picture, so the board runs off those
    // edges.
    to << QPointF(18, -6) << QPointF(W - 4, -6) << QPointF(W + 80, H + 10) << QPointF(-70, H + 10);
    // If no mapping exists, the board is left out and the shading falls on the plain dark
    // background.
    if (QTransform::quadToQuad(from, to, t)) {
        p.setTransform(t);
        p.drawImage(0, 0, scene);
        // The lamp and haze below are given in picture coordinates, so the perspective must be
        // removed first.
        p.resetTransform();
    }
    // A lamp above the board: light in the middle, falling off into the corners and the distance.
    QRadialGradient lamp(W * 0.45, H * 0.62, H * 0.75);
    lamp.setColorAt(0, QColor(0, 0, 0, 0));
    lamp.setColorAt(0.6, QColor(0, 0, 0, 70));
    lamp.setColorAt(1, QColor(0, 0, 0, 200));
    p.fillRect(image.rect(), lamp);
    QLinearGradient haze(0, 0, 0, H * 0.35);
    haze.setColorAt(0, QColor(0, 0, 0, 210));
    haze.setColorAt(1, QColor(0, 0, 0, 0));
    p.fillRect(QRectF(0, 0, W, H * 0.35), haze);
    p.end();
    // Returned without Finish, because an opaque picture has no transparent pixels to key.
    return image;
}

QImage AboutTitle(Program program) {
    constexpr int W = 360, H = 64;
    return Picture(W, H, [&](QPainter& p) {
        if (program == Program::Flipstone) {
            // A disc turning over, from black to white, in seven steps along a gentle arc.
            constexpr int steps = 7;
            for (int i = 0; i < steps; ++i) {
                // The angle runs from 0 to half a turn over the seven steps, and the disc's height
                // follows its cosine. Near the middle the cosine is almost zero, so the floor of
                // 0.12 keeps a thin disc visible there. The first three discs show one face and
                // the last three the other.
                const double a = M_PI * i / (steps - 1);
                const double squash = std::max(0.12, std::abs(std::cos(a)));
                // Centres run from x = 26 to 334, which leaves 4 pixels beside the 44-wide discs
                // at both ends. The middle one sits 10 pixels higher than the outer ones.
                const double x = 26 + i * (W - 52) / double(steps - 1);
                const double y = 34 - std::sin(a) * 10;
                const double d = 44;
                p.save();
                // The disc is drawn around the origin, then squashed, tilted and moved, in that
                // order. Scaling before the tilt, which goes from -18 to 18 degrees, flattens each
                // disc along its own axis.
                p.translate(x, y);
                p.rotate((i - 3) * 6.0);
                p.scale(1.0, squash);
                DrawDisc(p, QRectF(-d / 2, -d / 2, d, d), a < M_PI / 2);
                p.restore();
            }
        } else {
            // A red man hopping over two white men: its path as a dotted arc, its earlier places
            // faded.
            const double d = 30;
            DrawChecker(p, QRectF(110, 33, d, d), false, false);
            DrawChecker(p, QRectF(235, 33, d, d), false, false);
            QPainterPath arc;
            arc.moveTo(45, 46);
            // Two hops, from x = 45 to 185 and on to 320, pass over the men centred at 125 and
            // 250.
            arc.cubicTo(75, 6, 155, 6, 185, 46);
            arc.cubicTo(215, 6, 290, 6, 320, 46);
            QPen dots(QColor(0xC0, 0x20, 0x18, 190), 2.4, Qt::DotLine, Qt::RoundCap);
            p.setPen(dots);
            p.setBrush(Qt::NoBrush);
            p.drawPath(arc);
            const double trail[] = {0.0, 0.22, 0.5};
            for (double t : trail) {
                // Positions are fractions of the path's length: the start, a point in the first
                // hop and roughly the landing between the men. Opacity grows with them, from 0.4
                // through about 0.58 to 0.8.
                const QPointF at = arc.pointAtPercent(t);
                p.setOpacity(0.4 + t * 0.8);
                DrawChecker(p, QRectF(at.x() - d / 2, at.y() - d / 2, d, d), true, false);
            }
            // Opacity persists in the painter, so it is reset to draw the final piece solid. That
            // piece is 4 pixels wider than the trail and is centred 2 pixels above the end of the
            // arc.
            p.setOpacity(1.0);
            const QPointF end = arc.pointAtPercent(1.0);
            DrawChecker(p, QRectF(end.x() - d / 2 - 2, end.y() - d / 2 - 4, d + 4, d + 4), true,
                        true);
        }
    });
}

} // namespace pictures
