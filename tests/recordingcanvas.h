#pragma once

#include "core/canvas.h"

#include <QDebug>
#include <QMetaType>

#include <cstdint>
#include <string>
#include <vector>

// One Rectangle call as the canvas saw it: the fill and outline colours in
// force at the time, and the corners as passed.
struct Square {
    TColor fill = 0;
    TColor outline = 0;
    int x1 = 0;
    int y1 = 0;
    int x2 = 0;
    int y2 = 0;

    friend bool operator==(const Square&, const Square&) = default;
};
Q_DECLARE_METATYPE(Square)

// Lets QCOMPARE print a Square (and a std::vector of them) when a check fails.
inline QDebug operator<<(QDebug debug, const Square& square)
{
    QDebugStateSaver saver(debug);
    debug.nospace().noquote() << "Square(fill " << Qt::hex << Qt::showbase << square.fill
                              << ", outline " << square.outline << Qt::dec << Qt::noshowbase
                              << ", " << square.x1 << ',' << square.y1 << " - " << square.x2
                              << ',' << square.y2 << ')';
    return debug;
}

// One TextOut call: the place, the text and the font in force.
struct Text {
    int x = 0;
    int y = 0;
    std::string text;
    TFont font;
};

// One Line call: its ends and the pen colour.
struct Stroke {
    TColor colour = 0;
    int x1 = 0;
    int y1 = 0;
    int x2 = 0;
    int y2 = 0;
};

// One Polygon call: its corners and the brush colour.
struct Shape {
    TColor fill = 0;
    std::vector<TPointF> corners;
};

// A canvas that paints nothing and records every Rectangle call in order, and
// apart from them every text, every line and every polygon.
class RecordingCanvas : public TCanvas {
public:
    void Rectangle(std::int32_t X1, std::int32_t Y1, std::int32_t X2, std::int32_t Y2) override
    {
        squares.push_back(Square{Brush.Color, Pen.Color, X1, Y1, X2, Y2});
    }
    void TextOut(std::int32_t X, std::int32_t Y, const std::string& text) override
    {
        texts.push_back(Text{X, Y, text, Font});
    }
    void Line(std::int32_t X1, std::int32_t Y1, std::int32_t X2, std::int32_t Y2) override
    {
        strokes.push_back(Stroke{Pen.Color, X1, Y1, X2, Y2});
    }
    // A test that reads only a plan's grids and texts can have the canvas
    // answer that it holds every picture already, so that none is drawn.
    bool ShowPictureAgain(std::int32_t, std::int32_t, std::int32_t, std::int32_t, std::uint64_t) override
    {
        return skipsPictures;
    }
    bool skipsPictures = false;

    void Polygon(const TPointF* Points, std::int32_t Count) override
    {
        shapes.push_back(Shape{Brush.Color, std::vector<TPointF>(Points, Points + Count)});
    }

    std::vector<Square> squares;
    std::vector<Text> texts;
    std::vector<Stroke> strokes;
    std::vector<Shape> shapes;
};
