#pragma once

#include <QColor>
#include <QFont>

class QPainter;
class QRect;

// The one light-blue look that panels, pages and buttons share.
namespace look {

inline const QColor gradientTop{220, 235, 252};
inline const QColor gradientBottom{193, 219, 252};
inline const QColor border{125, 162, 206};

// Tahoma at a height in pixels; where Tahoma is missing the system's nearest
// sans-serif face stands in.
QFont tahoma(int pixelHeight);

// A vertical gradient from gradientTop to gradientBottom with a one-pixel
// border in the border colour and square corners.
void paintPanel(QPainter& painter, const QRect& rect);

} // namespace look
