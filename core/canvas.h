#pragma once

#include <cstdint>

// The drawing surface the models paint on. It is kept free of any toolkit so
// that the models can be tested by recording every square they draw.
//
// Rectangle(X1, Y1, X2, Y2) fills the pixels X1..X2-1 by Y1..Y2-1 with the
// brush colour and outlines the outermost of them with the pen colour; the
// right and bottom edges stop at X2-1 and Y2-1, so squares drawn side by side
// never overlap.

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

class TCanvas {
public:
    virtual ~TCanvas() = default;

    virtual void Rectangle(std::int32_t X1, std::int32_t Y1, std::int32_t X2, std::int32_t Y2) = 0;

    TBrush Brush;
    TPen Pen;
};
