// Drawing helpers shared by the picture generator: fixed-seed noise, colour shifts for the
// hot and disabled tool-bar forms, and byte-exact file writing.
#pragma once

#include <QColor>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QString>

#include <cstdint>
#include <initializer_list>
#include <vector>

namespace pictures {

// A small generator of our own: std distributions differ between standard libraries, and the
// pictures must come out the same on every machine.
class Noise {
public:
    explicit Noise(uint64_t seed) : state_(seed) {}
    uint64_t Next();
    double Unit();                                 // [0, 1)
    double Signed() { return Unit() * 2.0 - 1.0; } // [-1, 1)

private:
    uint64_t state_;
};

// Smooth value noise on a periodic lattice of cells x cells, so that tiles repeat seamlessly.
class ValueNoise {
public:
    ValueNoise(uint64_t seed, int cells);
    double At(double x, double y) const; // x, y in [0, 1); result in [-1, 1]

private:
    int cells_;
    std::vector<double> grid_;
};

// An empty, fully transparent picture. The transparent pixels carry the RGB key colour, so a
// reader that keys on the bottom-left pixel and one that honours alpha both cut it cleanly.
QImage NewTransparent(int width, int height);
QImage NewOpaque(int width, int height, QColor fill);
void Antialias(QPainter& p);

// A transparent picture drawn by draw(painter) with antialiasing, finished as above.
template <typename F> QImage Picture(int width, int height, F draw);

QLinearGradient Vertical(const QRectF& r, QColor top, QColor bottom);
QPainterPath Polygon(std::initializer_list<QPointF> points); // closed

// Makes every fully transparent pixel the key colour (ARGB 0x00FF00FF) and keeps every other
// pixel away from it.
QImage Finish(const QImage& image);

QColor Mix(QColor a, QColor b, double t); // t = 0 gives a
QImage Brighter(const QImage& image);     // the "hot" form: lighter and a little more vivid
QImage Disabled(const QImage& image);     // the "disabled" form: grey, faded

// Writes the file only through a buffer, so a failed encode leaves no half file. Throws on error.
void SavePng(const QImage& image, const QString& path);
void SaveJpeg(const QImage& image, const QString& path, int quality);
void SaveBytes(const QByteArray& bytes, const QString& path);

template <typename F> QImage Picture(int width, int height, F draw) {
    QImage image = NewTransparent(width, height);
    QPainter p(&image);
    Antialias(p);
    draw(p);
    p.end();
    return Finish(image);
}

} // namespace pictures
