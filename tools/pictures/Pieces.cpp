/*
 * Paints discs, checkers and crowns with QPainter, then packs them into image strips and 40 x 40
 * buttons. DrawDisc and DrawChecker share one recipe: fit a face radius and a rim thickness into
 * the cell, then paint rim, face and highlight in that order, so that each layer covers part of
 * the one before. Sizes are fractions of the cell with lower limits, which keeps thin lines
 * visible in small cells. The helpers change the painter's pen and brush without putting them
 * back; DrawDisc and DrawChecker save and restore around them.
 */
#include "tools/pictures/Pieces.h"

#include "tools/pictures/Canvas.h"

#include <QPainterPath>
#include <QRadialGradient>

#include <algorithm>
#include <cmath>

namespace pictures {

namespace {

QRectF Circle(QPointF c, double r) {
    return QRectF(c.x() - r, c.y() - r, 2 * r, 2 * r);
}

// The rim of a piece seen from above: the face circle swept down by the thickness.
QPainterPath SideShape(QPointF c, double r, double t) {
    QPainterPath path;
    path.addEllipse(Circle(c + QPointF(0, t), r));
    // The face is widest at c.y and the lowered circle at c.y + t; this box joins the two widths,
    // so the sides run straight down between them.
    path.addRect(QRectF(c.x() - r, c.y(), 2 * r, t));
    return path.simplified();
}

void FillSide(QPainter& p, QPointF c, double r, double t, QColor top, QColor bottom,
              QColor outline) {
    // The gradient runs from the centre row to the rim's lowest point. Above the centre it
    // continues in the first colour, but that part is covered by the face painted afterwards.
    QLinearGradient g(c.x(), c.y(), c.x(), c.y() + r + t);
    g.setColorAt(0, top);
    g.setColorAt(1, bottom);
    p.setBrush(g);
    // The limit takes over below r of about 11.7 (0.7 / 0.06).
    p.setPen(QPen(outline, std::max(0.7, r * 0.06)));
    p.drawPath(SideShape(c, r, t));
}

// A soft light spot at the upper left that makes a face read as round.
void Shine(QPainter& p, QPointF c, double r, int alpha) {
    // The spot's centre lies about 0.53 r from c, so with its radius of 0.55 r it would reach 1.08
    // r. The 0.97 r ellipse below cuts it off inside the face.
    QRadialGradient g(c + QPointF(-0.32 * r, -0.42 * r), 0.55 * r);
    g.setColorAt(0, QColor(255, 255, 255, alpha));
    g.setColorAt(1, QColor(255, 255, 255, 0));
    p.setPen(Qt::NoPen);
    p.setBrush(g);
    p.drawEllipse(Circle(c, r * 0.97));
}

void FillFace(QPainter& p, QPointF c, double r, QColor light, QColor mid, QColor edge,
              QColor outline) {
    // The light comes from the upper left: the centre is moved about 0.46 r that way, and the
    // radius of 1.4 r lets the edge colour appear fully only at the far lower right.
    QRadialGradient g(c + QPointF(-0.3 * r, -0.35 * r), 1.4 * r);
    g.setColorAt(0, light);
    g.setColorAt(0.55, mid);
    g.setColorAt(1, edge);
    p.setBrush(g);
    p.setPen(QPen(outline, std::max(0.7, r * 0.07)));
    p.drawEllipse(Circle(c, r));
}

// The outline climbs the left side, zigzags over three points and two valleys, and comes down the
// right side. Its bounding box is exactly w by h, because the outer points touch the sides and the
// middle one the top. DrawCrown relies on that when it places details by fractions of the box.
QPainterPath CrownShape(QPointF c, double r) {
    const double w = 1.08 * r, h = 0.78 * r;
    const double left = c.x() - w / 2, right = c.x() + w / 2;
    const double top = c.y() - h * 0.52, bottom = c.y() + h * 0.48;
    const double band = bottom - h * 0.28;
    QPainterPath path;
    path.moveTo(left + w * 0.06, bottom);
    path.lineTo(left + w * 0.04, band);
    path.lineTo(left, top + h * 0.12); // left point
    path.lineTo(left + w * 0.28, band - h * 0.22);
    path.lineTo(c.x(), top); // middle point
    path.lineTo(right - w * 0.28, band - h * 0.22);
    path.lineTo(right, top + h * 0.12); // right point
    path.lineTo(right - w * 0.04, band);
    path.lineTo(right - w * 0.06, bottom);
    path.closeSubpath();
    return path;
}

} // namespace

// Leaves its pen and brush set and does not turn on antialiasing itself; DrawChecker calls it
// between its own Antialias and restore.
void DrawCrown(QPainter& p, QPointF c, double r) {
    const QPainterPath crown = CrownShape(c, r);
    const QRectF box = crown.boundingRect();
    QLinearGradient g(box.topLeft(), box.bottomLeft());
    g.setColorAt(0, QColor(0xFF, 0xEE, 0x99));
    g.setColorAt(0.45, QColor(0xF2, 0xB8, 0x22));
    g.setColorAt(1, QColor(0xA8, 0x6A, 0x00));
    p.setBrush(g);
    p.setPen(QPen(QColor(0x5A, 0x38, 0x00), std::max(0.6, r * 0.07), Qt::SolidLine, Qt::RoundCap,
                  Qt::RoundJoin));
    p.drawPath(crown);
    // The r here is the checker's face radius: a 24-pixel king has about 9.5 and gets the details,
    // a 16-pixel one has about 6.3 and does not.
    if (r >= 9) { // jewels and the band line only where there are pixels for them
        const double jr = r * 0.075;
        p.setPen(QPen(QColor(0x5A, 0x38, 0x00), std::max(0.5, r * 0.04)));
        p.setBrush(QColor(0xFF, 0xF4, 0xC0));
        // The factor 0.12 is the drop of the outer points in CrownShape, so the jewel sits on the
        // tip; it is pulled in slightly from the side.
        p.drawEllipse(Circle(QPointF(box.left() + jr * 0.4, box.top() + box.height() * 0.12), jr));
        p.drawEllipse(Circle(QPointF(c.x(), box.top()), jr));
        p.drawEllipse(Circle(QPointF(box.right() - jr * 0.4, box.top() + box.height() * 0.12), jr));
        // Must use the same 0.28 as the band in CrownShape, or the line leaves the corners where
        // the crown's sides bend.
        const double bandY = box.bottom() - box.height() * 0.28;
        p.drawLine(QPointF(box.left() + box.width() * 0.08, bandY),
                   QPointF(box.right() - box.width() * 0.08, bandY));
        p.setBrush(QColor(0xC8, 0x20, 0x30));
        p.drawEllipse(Circle(QPointF(c.x(), (bandY + box.bottom()) / 2), jr * 0.9));
    }
}

void DrawDisc(QPainter& p, const QRectF& cell, bool blackUp) {
    const double s = std::min(cell.width(), cell.height());
    const double m = std::max(0.6, s * 0.04);
    const double t = std::max(1.2, s * 0.075);
    // Two margins, the face's diameter and the rim's thickness add up to s. For a 40-pixel cell m
    // = 1.6, t = 3 and r = 16.9. The limits on m and t use up 2.4, so a cell must be larger than
    // that for a positive radius.
    const double r = (s - 2 * m - t) / 2;
    // Raised by half the thickness, so that face and rim together are centred: at 40 pixels the
    // piece spans 1.6 to 38.4.
    const QPointF c(cell.center().x(), cell.center().y() - t / 2);
    p.save();
    Antialias(p);
    // The rim shows the disc's other colour, as a real disc does.
    if (blackUp) {
        FillSide(p, c, r, t, QColor(0xEC, 0xEC, 0xE6), QColor(0x9C, 0x9C, 0x96),
                 QColor(0x30, 0x30, 0x30));
        FillFace(p, c, r, QColor(0x6A, 0x6A, 0x6A), QColor(0x24, 0x24, 0x24),
                 QColor(0x06, 0x06, 0x06), QColor(0x00, 0x00, 0x00));
        Shine(p, c, r, 70);
    } else {
        FillSide(p, c, r, t, QColor(0x3A, 0x3A, 0x3A), QColor(0x08, 0x08, 0x08),
                 QColor(0x00, 0x00, 0x00));
        FillFace(p, c, r, QColor(0xFF, 0xFF, 0xFF), QColor(0xEE, 0xEE, 0xE8),
                 QColor(0xB0, 0xB0, 0xA8), QColor(0x70, 0x70, 0x6A));
        Shine(p, c, r, 150);
    }
    p.restore();
}

void DrawChecker(QPainter& p, const QRectF& cell, bool red, bool king) {
    const double s = std::min(cell.width(), cell.height());
    const double m = std::max(0.5, s * 0.03);
    const double kingT = std::max(2.0, s * 0.15);
    const double manT = std::max(1.2, s * 0.085);
    // The king's thickness is used for men too, so both have the same face size.
    const double r = (s - 2 * m - kingT) / 2;
    const double t = king ? kingT : manT;
    // A man starts lower by the thickness he lacks, which puts both kinds on the same base line.
    // At 40 pixels a king's face starts at 1.2 and a man's at 3.8, and both rims end at 38.8.
    const double top = cell.center().y() - s / 2 + m + (kingT - t);
    const QPointF c(cell.center().x(), top + r);

    const QColor face0 = red ? QColor(0xF2, 0x5A, 0x4A) : QColor(0xFF, 0xFC, 0xF2);
    const QColor face1 = red ? QColor(0xC4, 0x22, 0x1C) : QColor(0xF0, 0xE6, 0xCE);
    const QColor face2 = red ? QColor(0x80, 0x10, 0x0E) : QColor(0xC2, 0xB4, 0x94);
    const QColor side0 = red ? QColor(0xA8, 0x1C, 0x18) : QColor(0xDC, 0xD0, 0xB4);
    const QColor side1 = red ? QColor(0x52, 0x08, 0x06) : QColor(0x96, 0x88, 0x6C);
    const QColor outline = red ? QColor(0x40, 0x04, 0x04) : QColor(0x5E, 0x52, 0x3C);

    p.save();
    Antialias(p);
    FillSide(p, c, r, t, side0, side1, outline);
    if (king) { // the seam between the two stacked men
        p.setPen(QPen(outline, std::max(0.6, r * 0.06)));
        p.setBrush(Qt::NoBrush);
        const double seam = t / 2;
        // Qt counts arc angles in sixteenths of a degree, counter-clockwise from three o'clock, so
        // this is the lower half of the circle, the part that shows below the face.
        p.drawArc(Circle(c + QPointF(0, seam), r), 180 * 16, 180 * 16);
    }
    FillFace(p, c, r, face0, face1, face2, outline);
    // The ridge of a checker: a groove with a lit lower edge.
    const double ridge = r * 0.74;
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(red ? QColor(0x6A, 0x0A, 0x08, 200) : QColor(0x8A, 0x78, 0x52, 235),
                  std::max(0.6, r * 0.07)));
    p.drawEllipse(Circle(c, ridge));
    p.setPen(QPen(QColor(255, 255, 255, red ? 90 : 160), std::max(0.5, r * 0.05)));
    // The light ring is smaller by one groove width and shifted down and right. With r = 15.8 it
    // nearly touches the groove at the bottom (gap 0.16) but stands about 2 inside it at the top,
    // so the light seems to catch the lower edge.
    p.drawEllipse(Circle(c + QPointF(0.03 * r, 0.06 * r), ridge - std::max(0.6, r * 0.07)));
    Shine(p, c, r, red ? 80 : 120);
    if (king)
        DrawCrown(p, c + QPointF(0, r * 0.02), r);
    p.restore();
}

// The margins in DrawDisc exceed half the outline's width, so a piece stays inside its own cell
// and does not run into its neighbour.
QImage OthelloPieces(int n) {
    return Picture(2 * n, n, [&](QPainter& p) {
        DrawDisc(p, QRectF(0, 0, n, n), true);
        DrawDisc(p, QRectF(n, 0, n, n), false);
    });
}

QImage CheckersPieces(int n) {
    return Picture(4 * n, n, [&](QPainter& p) {
        DrawChecker(p, QRectF(0, 0, n, n), true, false);
        DrawChecker(p, QRectF(n, 0, n, n), true, true);
        DrawChecker(p, QRectF(2 * n, 0, n, n), false, false);
        DrawChecker(p, QRectF(3 * n, 0, n, n), false, true);
    });
}

namespace {
constexpr int kButton = 40;
const QRectF kButtonPiece(3, 3, 34, 34);

// A green "play" badge in the lower right corner: this side moves first.
void DrawFirstBadge(QPainter& p) {
    // Changes the painter's state for good, so it is called last, after the piece it overlaps.
    Antialias(p);
    const QRectF badge(23, 23, 16, 16);
    QRadialGradient g(badge.center() + QPointF(-2, -3), 10);
    g.setColorAt(0, QColor(0x9A, 0xF0, 0x7A));
    g.setColorAt(1, QColor(0x1E, 0x8A, 0x1E));
    p.setBrush(g);
    p.setPen(QPen(QColor(0x0C, 0x4A, 0x0C), 1.0));
    p.drawEllipse(badge);
    const QPainterPath arrow = Polygon({{28.6, 27.0}, {34.8, 31.0}, {28.6, 35.0}});
    p.setPen(QPen(QColor(0x0C, 0x4A, 0x0C), 0.6));
    p.setBrush(Qt::white);
    p.drawPath(arrow);
}
} // namespace

QImage DiscButton(bool black) {
    return Picture(kButton, kButton, [&](QPainter& p) { DrawDisc(p, kButtonPiece, black); });
}

QImage CheckerButton(bool red, bool king) {
    return Picture(kButton, kButton, [&](QPainter& p) { DrawChecker(p, kButtonPiece, red, king); });
}

QImage PlaysFirstDisc(bool black) {
    return Picture(kButton, kButton, [&](QPainter& p) {
        // Smaller than kButtonPiece and moved to the upper left, ending at 33, so that the badge
        // at 23 to 39 hides just a corner of it.
        DrawDisc(p, QRectF(1, 1, 32, 32), black);
        DrawFirstBadge(p);
    });
}

QImage PlaysFirstChecker(bool red) {
    return Picture(kButton, kButton, [&](QPainter& p) {
        DrawChecker(p, QRectF(1, 1, 32, 32), red, false);
        DrawFirstBadge(p);
    });
}

QImage ClearBoardButton(bool othello) {
    return Picture(kButton, kButton, [&](QPainter& p) {
        // An empty 3 x 3 piece of board with a red cross over it.
        const QColor dark = othello ? QColor(0x1E, 0x86, 0x2E) : QColor(0x2C, 0x6E, 0x34);
        // Othello has equal light and dark colours, so the checkered loop gives plain green and
        // the grid lines are added separately.
        const QColor light = othello ? QColor(0x1E, 0x86, 0x2E) : QColor(0xF0, 0xE6, 0xA8);
        const double x0 = 5, y0 = 5, cell = 10;
        for (int r = 0; r < 3; ++r)
            for (int c = 0; c < 3; ++c) {
                p.setPen(Qt::NoPen);
                p.setBrush(((r + c) % 2) ? dark : light);
                p.drawRect(QRectF(x0 + c * cell, y0 + r * cell, cell, cell));
            }
        // Without this the frame's drawRect would fill over the squares with the last brush.
        p.setBrush(Qt::NoBrush);
        if (othello) {
            p.setPen(QPen(QColor(0x0A, 0x40, 0x12), 1.0));
            for (int i = 1; i < 3; ++i) {
                p.drawLine(QPointF(x0 + i * cell, y0), QPointF(x0 + i * cell, y0 + 3 * cell));
                p.drawLine(QPointF(x0, y0 + i * cell), QPointF(x0 + 3 * cell, y0 + i * cell));
            }
        }
        p.setPen(QPen(QColor(0x3A, 0x2A, 0x1A), 1.5));
        p.drawRect(QRectF(x0, y0, 3 * cell, 3 * cell));
        QPen cross(QColor(0xD8, 0x1E, 0x1E), 4.2, Qt::SolidLine, Qt::RoundCap);
        QPen crossEdge(QColor(0x6A, 0x06, 0x06), 6.0, Qt::SolidLine, Qt::RoundCap);
        // Both dark strokes go down before either red one. Otherwise the dark edge of the second
        // stroke would cut across the red of the first; the wider pen leaves a 0.9 border on each
        // side.
        for (const QPen& pen : {crossEdge, cross}) {
            p.setPen(pen);
            p.drawLine(QPointF(12, 12), QPointF(28, 28));
            p.drawLine(QPointF(28, 12), QPointF(12, 28));
        }
    });
}

} // namespace pictures
