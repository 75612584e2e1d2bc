#pragma once

#include "core/canvas.h"

#include <QColor>

// The canvas's colours are 0x00BBGGRR, as the models write them; Qt's are
// 0xAARRGGBB.
inline QRgb torgb(TColor color)
{
    return qRgb(color & 0xFF, (color >> 8) & 0xFF, (color >> 16) & 0xFF);
}

inline QColor tocolor(TColor color)
{
    return QColor(torgb(color));
}
