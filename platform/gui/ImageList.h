#pragma once
// Bitmaps and a list of equally sized masked images (the pieces, the drag image).
#include <functional>
#include <vector>

#include <QImage>

#include "platform/gui/Colors.h"

class QPainter;

// An off-screen picture; drawn only on the GUI thread.
using TBitmap = QImage;

// A new bitmap of the given size in the format the board is composed in.
TBitmap MakeBitmap(int width, int height);

class TImageList {
public:
    int Width() const { return width_; }
    int Height() const { return height_; }
    int Count() const { return static_cast<int>(images_.size()); }

    // Changing the size empties the list.
    void SetSize(int width, int height);
    void Clear();

    // Adds image, whose pixels of maskColor become transparent; clDefault takes the colour of
    // the image's bottom-left pixel. Returns the new index.
    int AddMasked(const QImage& image, TColor maskColor);

    // Draws image index with its top-left corner at (x, y); an index out of range draws nothing.
    void Draw(QPainter& painter, int x, int y, int index) const;
    const QImage& Image(int index) const { return images_.at(static_cast<size_t>(index)); }

    std::function<void(TImageList* sender)> OnChange;

private:
    void Changed();

    int width_ = 16;
    int height_ = 16;
    std::vector<QImage> images_;
};
