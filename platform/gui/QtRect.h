#pragma once
// The one conversion between the project's rectangles (exclusive right and bottom) and Qt's.
#include <QPoint>
#include <QRect>

#include "platform/core/Rect.h"

inline QRect ToQRect(const TRect& r) {
    return QRect(r.Left, r.Top, r.Width(), r.Height());
}
inline QPoint ToQPoint(const TPoint& p) {
    return QPoint(p.X, p.Y);
}
