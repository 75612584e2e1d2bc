#pragma once

#include "core/canvas.h"

#include <QImage>
#include <QRect>

#include <memory>

#include <vector>

class QPainter;

// The last picture a canvas painted as pixels, kept from one page to the
// next, so that the same picture on many pages is painted once and, drawn
// from the same pixels, stored once in a PDF.
struct TKeptPicture {
    std::uint64_t key = 0;
    QImage pixels;
};

// A canvas on a QPainter, for pages that leave the window: a PDF or an image.
// One canvas unit is one device unit of the painter. Plain fills of one colour
// that follow each other are painted as one, which keeps a page of thousands
// of squares small and quick; call flush() before the page ends. Fills still
// held back when the canvas goes are dropped. Polygons of one colour that
// follow each other share the painter's brush.
class TPainterCanvas : public TCanvas
{
public:
    // At a pixelsPerUnit above 0, each picture is painted as pixels, that
    // many a canvas unit each way; else as it is drawn.
    // kept, when given, holds the last picture painted, for the pages to come.
    explicit TPainterCanvas(QPainter& painter, double pixelsPerUnit = 0, TKeptPicture* kept = nullptr);
    ~TPainterCanvas() override;

    void Rectangle(std::int32_t X1, std::int32_t Y1, std::int32_t X2, std::int32_t Y2) override;
    void TextOut(std::int32_t X, std::int32_t Y, const std::string& Text) override;
    void Line(std::int32_t X1, std::int32_t Y1, std::int32_t X2, std::int32_t Y2) override;
    // Painted at once, edges not smoothed.
    void Polygon(const TPointF* Points, std::int32_t Count) override;
    // Filled straight into the pixels of a picture that the painter paints
    // plainly (no clipping, blending, turning or shearing), each pixel whose
    // centre lies in a run; else painted as polygons.
    void SlantedRuns(const TSlantedRun* Runs, std::size_t Count) override;

    // Pixels for the picture when the canvas was asked for them; fails with
    // std::bad_alloc when there is no memory for them.
    void BeginPicture(std::int32_t X1, std::int32_t Y1, std::int32_t X2, std::int32_t Y2,
                      std::uint64_t Key = 0) override;
    void EndPicture() override;
    bool ShowPictureAgain(std::int32_t X1, std::int32_t Y1, std::int32_t X2, std::int32_t Y2,
                          std::uint64_t Key) override;

    // Paints the fills still held back.
    void flush();

private:
    void fill(const QRect& area, TColor color);
    // The picture the painter paints plainly, or null.
    QImage* plainimage() const;
    QSize picturesize(std::int32_t X1, std::int32_t Y1, std::int32_t X2, std::int32_t Y2) const;

    QPainter& page;
    // Where the drawing goes: the page, or the picture being painted.
    QPainter* painter;
    double pixelsPerUnit;
    QImage pixels;
    std::unique_ptr<QPainter> picturePainter;
    QRect pictureArea;
    std::uint64_t pictureKey = 0;
    TKeptPicture* kept;
    std::vector<QRect> pending;
    TColor pendingColor = clBlack;
    // Whether the painter holds no pen and the brush of polygonColor.
    bool polygonBrush = false;
    TColor polygonColor = clBlack;
};
