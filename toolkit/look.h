#pragma once

#include <QColor>
#include <QFont>
#include <QPalette>
#include <QString>

class QPainter;
class QRect;

// The one light-blue look that panels, pages and buttons share.
namespace look {

inline const QColor gradientTop{220, 235, 252};
inline const QColor gradientBottom{193, 219, 252};
inline const QColor border{125, 162, 206};

// Where Debian's fonts-wine puts its Tahoma; fontconfig does not look there.
inline const QString wineFontFolder = QStringLiteral("/usr/share/wine/fonts");

// Adds tahoma.ttf and tahomabd.ttf from the folder to the application's
// fonts. Only the first call of a run does anything; tahoma() makes it with
// wineFontFolder when nothing did before. True when the folder gave Tahoma.
bool loadTahoma(const QString& folder = wineFontFolder);

// Tahoma at a height in pixels. Where there is no Tahoma the system's
// sans-serif face stands in, narrowed to Tahoma's width so that captions
// still fit where they were placed.
QFont tahoma(int pixelHeight);

// The light colours the panels were drawn for: dark text, white fields with
// black text, a blue selection. The window keeps them whatever the desktop's
// colour scheme is, since its gradients and borders do not follow it either.
QPalette palette();

// A vertical gradient from gradientTop to gradientBottom with a one-pixel
// border in the border colour and square corners.
void paintPanel(QPainter& painter, const QRect& rect);

} // namespace look
