#pragma once
// The one conversion between the project's rectangles (exclusive right and bottom) and Qt's.
#include <QPoint>
#include <QRect>

#include "platform/core/Rect.h"

inline QRect ToQRect(const TRect& r) {
    return QRect(r.Left, r.Top, r.Width(), r.Height());
}
inline TRect FromQRect(const QRect& r) {
    return TRect{r.x(), r.y(), r.x() + r.width(), r.y() + r.height()};
}
inline QPoint ToQPoint(const TPoint& p) {
    return QPoint(p.X, p.Y);
}
inline TPoint FromQPoint(const QPoint& p) {
    return TPoint{p.x(), p.y()};
}
