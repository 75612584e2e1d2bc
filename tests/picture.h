#pragma once

#include <QImage>
#include <QPoint>

#include <vector>

// Reading back what the paint box shows.
namespace picture {

inline constexpr QRgb black = 0xFF000000;
inline constexpr QRgb white = 0xFFFFFFFF;
inline constexpr QRgb gray = 0xFF878787;

// True when nothing at all is drawn.
inline bool isBlank(const QImage& image)
{
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            if (qAlpha(image.pixel(x, y)) != 0)
                return false;
        }
    }
    return true;
}

// The number of separate areas of one colour. Each drawn square's inside is
// one such area, since outlines of another colour part neighbouring squares.
inline int countAreas(const QImage& source, QRgb colour)
{
    const QImage image = source.convertToFormat(QImage::Format_ARGB32);
    const int width = image.width();
    const int height = image.height();
    auto at = [&](int x, int y) { return reinterpret_cast<const QRgb*>(image.constScanLine(y))[x]; };
    std::vector<char> seen(static_cast<size_t>(width) * height, 0);
    std::vector<QPoint> pending;
    int areas = 0;
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            if (seen[y * width + x] || at(x, y) != colour)
                continue;
            ++areas;
            pending.push_back({x, y});
            seen[y * width + x] = 1;
            while (!pending.empty()) {
                const QPoint p = pending.back();
                pending.pop_back();
                for (QPoint next : {p + QPoint(1, 0), p - QPoint(1, 0), p + QPoint(0, 1), p - QPoint(0, 1)}) {
                    if (next.x() < 0 || next.y() < 0 || next.x() >= width || next.y() >= height)
                        continue;
                    const int index = next.y() * width + next.x();
                    if (!seen[index] && at(next.x(), next.y()) == colour) {
                        seen[index] = 1;
                        pending.push_back(next);
                    }
                }
            }
        }
    }
    return areas;
}

} // namespace picture
