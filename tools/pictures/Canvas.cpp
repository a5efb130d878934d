/*
 * Supplies repeatable noise, blank images, colour shifts and file output for the drawing code.
 * Drawing happens on premultiplied or opaque images; Finish and the colour maps convert to
 * straight ARGB32, where a pixel with zero alpha can still carry colour bits. Each Noise call
 * advances the generator's state, so the order of draws is part of the picture. The PNG and JPEG
 * savers encode in memory and then share one writer, and failures surface as std::runtime_error.
 */
#include "tools/pictures/Canvas.h"

#include <QBuffer>
#include <QFile>
#include <QImageWriter>

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace pictures {

namespace {
constexpr QRgb kKey = 0x00FF00FFu; // transparent magenta
}

uint64_t Noise::Next() {
    // splitmix64
    uint64_t z = (state_ += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}

double Noise::Unit() {
    // Keeps the top 53 bits, as many as a double holds exactly, and divides by 2^53. The largest
    // result is 1 - 2^-53, so 1.0 is never returned.
    return static_cast<double>(Next() >> 11) * (1.0 / 9007199254740992.0);
}

// Fills the lattice row by row from one seeded generator, so the seed and cell count fix every
// value. cells must be at least 1, because At takes remainders by it.
ValueNoise::ValueNoise(uint64_t seed, int cells) : cells_(cells), grid_(cells * cells) {
    Noise n(seed);
    for (double& v : grid_)
        v = n.Signed();
}

double ValueNoise::At(double x, double y) const {
    const double fx = x * cells_, fy = y * cells_;
    const int x0 = static_cast<int>(std::floor(fx)), y0 = static_cast<int>(std::floor(fy));
    const double tx = fx - x0, ty = fy - y0;
    auto cell = [this](int cx, int cy) {
        // C++ remainders keep the sign of the dividend, hence the second step. With 8 cells, -1
        // becomes 7 and 8 becomes 0, which joins opposite edges of the tile.
        cx = ((cx % cells_) + cells_) % cells_;
        cy = ((cy % cells_) + cells_) % cells_;
        return grid_[cy * cells_ + cx];
    };
    // The curve is flat at 0 and 1, so the slope does not jump where two lattice cells meet.
    auto smooth = [](double t) { return t * t * (3.0 - 2.0 * t); };
    const double sx = smooth(tx), sy = smooth(ty);
    const double top = cell(x0, y0) + (cell(x0 + 1, y0) - cell(x0, y0)) * sx;
    const double bottom = cell(x0, y0 + 1) + (cell(x0 + 1, y0 + 1) - cell(x0, y0 + 1)) * sx;
    return top + (bottom - top) * sy;
}

QImage NewTransparent(int width, int height) {
    QImage image(width, height, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    return image;
}

QImage NewOpaque(int width, int height, QColor fill) {
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(fill);
    return image;
}

void Antialias(QPainter& p) {
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
}

QLinearGradient Vertical(const QRectF& r, QColor top, QColor bottom) {
    QLinearGradient g(r.topLeft(), r.bottomLeft());
    g.setColorAt(0, top);
    g.setColorAt(1, bottom);
    return g;
}

QPainterPath Polygon(std::initializer_list<QPointF> points) {
    QPainterPath path;
    path.addPolygon(QPolygonF(QList<QPointF>(points)));
    path.closeSubpath();
    return path;
}

QImage Finish(const QImage& image) {
    // Premultiplied pixels with zero alpha have no room for a colour, so the key can only be
    // stored after this conversion. A visible pixel that happens to match the key is moved one
    // step in red: 0xFFFF00FF becomes 0xFFFE00FF, with its alpha kept.
    QImage out = image.convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < out.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(out.scanLine(y));
        for (int x = 0; x < out.width(); ++x) {
            if (qAlpha(line[x]) == 0)
                line[x] = kKey;
            else if ((line[x] & 0x00FFFFFFu) == (kKey & 0x00FFFFFFu))
                line[x] = (line[x] & 0xFF000000u) | 0x00FE00FFu;
        }
    }
    return out;
}

QColor Mix(QColor a, QColor b, double t) {
    // t is not clamped, so values outside 0 to 1 extrapolate. Alpha is blended along with the
    // colours.
    return QColor::fromRgbF(static_cast<float>(a.redF() + (b.redF() - a.redF()) * t),
                            static_cast<float>(a.greenF() + (b.greenF() - a.greenF()) * t),
                            static_cast<float>(a.blueF() + (b.blueF() - a.blueF()) * t),
                            static_cast<float>(a.alphaF() + (b.alphaF() - a.alphaF()) * t));
}

namespace {
// Applies f to straight, unpremultiplied colours and skips fully transparent pixels, so a key
// colour already stored there survives.
template <typename F> QImage MapPixels(const QImage& image, F f) {
    QImage out = image.convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < out.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(out.scanLine(y));
        for (int x = 0; x < out.width(); ++x)
            if (qAlpha(line[x]) != 0)
                line[x] = f(line[x]);
    }
    return out;
}

int Clamp255(double v) {
    return std::clamp(static_cast<int>(std::lround(v)), 0, 255);
}
} // namespace

QImage Brighter(const QImage& image) {
    return MapPixels(image, [](QRgb c) {
        const double r = qRed(c), g = qGreen(c), b = qBlue(c);
        const double grey = 0.3 * r + 0.59 * g + 0.11 * b;
        auto lift = [grey](double v) {
            // Pure red has grey 76.5, so its red rises past 255 and is clamped, while its green
            // goes from 0 to about 41. A neutral grey has no distance to stretch and only gets
            // lighter: 100 becomes 134.
            v = grey + (v - grey) * 1.25;  // a little more vivid
            return v + (255.0 - v) * 0.22; // and lighter
        };
        return qRgba(Clamp255(lift(r)), Clamp255(lift(g)), Clamp255(lift(b)), qAlpha(c));
    });
}

QImage Disabled(const QImage& image) {
    return MapPixels(image, [](QRgb c) {
        const double grey = 0.3 * qRed(c) + 0.59 * qGreen(c) + 0.11 * qBlue(c);
        // Black maps to 96 and white to about 223, which narrows the contrast. Opaque alpha drops
        // to 140, and an alpha of 1 still rounds to 1, so no visible pixel vanishes.
        const int v = Clamp255(96.0 + grey * 0.5); // flattened toward a mid grey
        return qRgba(v, v, v, Clamp255(qAlpha(c) * 0.55));
    });
}

void SaveBytes(const QByteArray& bytes, const QString& path) {
    QFile file(path);
    // The flush matters because a buffered write can succeed before the data reaches the disk.
    // Opening truncates an existing file, so a failure from here on loses its old content.
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) ||
        file.write(bytes) != bytes.size() || !file.flush())
        throw std::runtime_error("cannot write " + path.toStdString() + ": " +
                                 file.errorString().toStdString());
}

namespace {
void SaveImage(const QImage& image, const QString& path, const char* format, int quality) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, format);
    writer.setQuality(quality);
    if (!writer.write(image))
        throw std::runtime_error("cannot encode " + path.toStdString() + ": " +
                                 writer.errorString().toStdString());
    SaveBytes(bytes, path);
}
} // namespace

void SavePng(const QImage& image, const QString& path) {
    SaveImage(image, path, "png", -1);
}

void SaveJpeg(const QImage& image, const QString& path, int quality) {
    // JPEG stores no alpha, so the image is reduced to plain RGB before encoding.
    SaveImage(image.convertToFormat(QImage::Format_RGB32), path, "jpeg", quality);
}

} // namespace pictures
