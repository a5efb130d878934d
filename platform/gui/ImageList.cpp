/*
 * Keeps masked pictures cut to one common cell size, so that a picture is drawn by its index
 * alone. The mask is worked into a picture's alpha channel when it is added, and drawing then
 * needs no mask of its own.
 */
#include "platform/gui/ImageList.h"

#include <QPainter>

TBitmap MakeBitmap(int width, int height) {
    // A negative size is taken as 0, which gives a null image, and fill() does nothing on that.
    TBitmap bitmap(std::max(width, 0), std::max(height, 0), QImage::Format_RGB32);
    bitmap.fill(Qt::white);
    return bitmap;
}

void TImageList::SetSize(int width, int height) {
    if (width == width_ && height == height_)
        return;
    width_ = width;
    height_ = height;
    images_.clear();
    Changed();
}

void TImageList::Clear() {
    images_.clear();
    Changed();
}

int TImageList::AddMasked(const QImage& image, TColor maskColor) {
    QImage cell = image.copy(0, 0, width_, height_).convertToFormat(QImage::Format_ARGB32);
    if (!cell.isNull() && maskColor != clNone) {
        // clDefault reads the cell after the cut to the list's size. Forcing alpha to opaque here
        // and in the loop makes the comparison one of colour only.
        const QRgb transparent = maskColor == clDefault
                                     ? cell.pixel(0, cell.height() - 1) | 0xFF000000u
                                     : ColorToQColor(maskColor).rgb();
        for (int y = 0; y < cell.height(); ++y) {
            auto* line = reinterpret_cast<QRgb*>(cell.scanLine(y));
            for (int x = 0; x < cell.width(); ++x)
                if ((line[x] | 0xFF000000u) == transparent)
                    line[x] = 0;
        }
    }
    images_.push_back(std::move(cell));
    Changed();
    return Count() - 1;
}

void TImageList::Draw(QPainter& painter, int x, int y, int index) const {
    if (index < 0 || index >= Count())
        return;
    painter.drawImage(x, y, images_[static_cast<size_t>(index)]);
}

void TImageList::Changed() {
    if (OnChange)
        OnChange(this);
}
