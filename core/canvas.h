#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

// The drawing surface the models paint on. It is kept free of any toolkit so
// that the models can be tested by recording every square they draw.
//
// Rectangle(X1, Y1, X2, Y2) fills the pixels X1..X2-1 by Y1..Y2-1 with the
// brush colour and outlines the outermost of them with the pen colour; the
// right and bottom edges stop at X2-1 and Y2-1, so squares drawn side by side
// never overlap.
//
// TextOut and Line serve pages with words on them, such as a printed plan; a
// canvas that only ever shows squares may ignore them, and Polygon too, which
// serves pictures of slanted faces such as the 3D view.

// Colours are 0x00BBGGRR: blue in the high byte, red in the low one.
using TColor = std::uint32_t;

inline constexpr TColor clBlack = 0x000000;
inline constexpr TColor clWhite = 0xFFFFFF;

struct TBrush {
    TColor Color = clWhite;
};

struct TPen {
    TColor Color = clBlack;
};

// A corner of a polygon, in canvas units; it may fall between two of them.
struct TPointF {
    double X = 0;
    double Y = 0;
};

// A run of slanted faces in one column of a picture, in canvas units: the
// area between the upright edges at x = Left and x = Right whose top runs
// straight from (Left, TopLeft) to (Right, TopRight) and whose bottom from
// (Left, BottomLeft) to (Right, BottomRight), filled with Color.
struct TSlantedRun {
    double Left = 0;
    double Right = 0;
    double TopLeft = 0;
    double TopRight = 0;
    double BottomLeft = 0;
    double BottomRight = 0;
    TColor Color = clBlack;
};

// Where TextOut's X lies on the line of text.
enum class TAlignment { taLeftJustify, taCenter, taRightJustify };

// Height is the line's height in canvas units; Y of TextOut is its top.
struct TFont {
    TColor Color = clBlack;
    std::int32_t Height = 13;
    bool Bold = false;
    TAlignment Alignment = TAlignment::taLeftJustify;
};

class TCanvas {
public:
    virtual ~TCanvas() = default;

    virtual void Rectangle(std::int32_t X1, std::int32_t Y1, std::int32_t X2, std::int32_t Y2) = 0;
    // One line of UTF-8 text in the font's colour and height.
    virtual void TextOut(std::int32_t /*X*/, std::int32_t /*Y*/, const std::string& /*Text*/) {}
    // A straight line one unit wide from (X1, Y1) to (X2, Y2) in the pen colour.
    virtual void Line(std::int32_t /*X1*/, std::int32_t /*Y1*/, std::int32_t /*X2*/, std::int32_t /*Y2*/) {}
    // The inside of the convex polygon through Count corners, in order round
    // it, filled with the brush colour and not outlined, so that polygons sharing an edge meet without
    // a gap or an overlap.
    virtual void Polygon(const TPointF* /*Points*/, std::int32_t /*Count*/) {}
    // Fills Count runs, none overlapping another, each as the polygon through
    // its four corners in its own colour; runs that share an edge meet
    // without a gap or an overlap. A canvas on pixels may fill them straight
    // into its pixels: a picture of a large solid has hundreds of thousands.
    // The brush is as it was before.
    virtual void SlantedRuns(const TSlantedRun* Runs, std::size_t Count)
    {
        const TColor brush = Brush.Color;
        for (std::size_t i = 0; i < Count; ++i) {
            const TSlantedRun& run = Runs[i];
            const TPointF corners[4] = {
                {run.Left, run.TopLeft}, {run.Right, run.TopRight}, {run.Right, run.BottomRight}, {run.Left, run.BottomLeft}};
            Brush.Color = run.Color;
            Polygon(corners, 4);
        }
        Brush.Color = brush;
    }
    // What is drawn from BeginPicture to EndPicture is one picture filling
    // the area X1..X2-1 by Y1..Y2-1, and nothing outside it. A canvas that
    // writes a document may keep it as pixels, which keeps a picture of
    // thousands of small faces small and quick. Pictures do not nest.
    // A key other than 0 names what the picture shows, the same for every
    // picture begun with it.
    virtual void BeginPicture(std::int32_t /*X1*/, std::int32_t /*Y1*/, std::int32_t /*X2*/, std::int32_t /*Y2*/,
                              std::uint64_t /*Key*/ = 0)
    {
    }
    virtual void EndPicture() {}
    // Shows again, in the area X1..X2-1 by Y1..Y2-1, the picture last drawn
    // under Key in an area of that size, and says so; false, with nothing
    // shown, when the canvas keeps no such picture and it is to be drawn.
    virtual bool ShowPictureAgain(std::int32_t /*X1*/, std::int32_t /*Y1*/, std::int32_t /*X2*/, std::int32_t /*Y2*/,
                                  std::uint64_t /*Key*/)
    {
        return false;
    }

    TBrush Brush;
    TPen Pen;
    TFont Font;
};
