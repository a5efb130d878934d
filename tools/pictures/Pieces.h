// The playing pieces, drawn at any size into any painter: Othello discs and Checkers men and
// kings, top view with a little thickness showing along the bottom edge.
#pragma once

#include <QImage>
#include <QPainter>
#include <QRectF>

namespace pictures {

void DrawDisc(QPainter& p, const QRectF& cell, bool blackUp);
void DrawChecker(QPainter& p, const QRectF& cell, bool red, bool king);
// A king's crown centred on c, about 1.1 r wide.
void DrawCrown(QPainter& p, QPointF c, double r);

// The board control's piece strips: 2N x N (Black, White) and 4N x N (red man, red king,
// white man, white king), on the transparent key colour.
QImage OthelloPieces(int n);
QImage CheckersPieces(int n);

// 40 x 40 pictures of the setup bar; the "plays first" ones also serve as the turn icon.
QImage DiscButton(bool black);
QImage CheckerButton(bool red, bool king);
QImage PlaysFirstDisc(bool black);
QImage PlaysFirstChecker(bool red);
QImage ClearBoardButton(bool othello);

} // namespace pictures
