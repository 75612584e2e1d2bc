#pragma once

#include "pointer/drawnlayer.h"

#include <QObject>
#include <QPoint>
#include <QRectF>

#include <optional>

class QKeyEvent;
class QPainter;
class TForm1;
class TPaintBox;

// The keyboard's way over the drawing area: once the area has the focus the
// arrow keys move a cell cursor one square (Ctrl+arrows to the next block of
// the row or column, Home and End to the row's first and last block), Page Up
// and Page Down step the layer as the wheel does, and a zoomed view scrolls
// to keep the cursor in sight. The cursor, and the square under a resting
// pointer, are outlined across their squares' edges, so no square's own
// pixels change. The group under the pointer reads the cursor's square while
// the keyboard moved last, and a screen reader hears it.
class TCellCursor : public QObject
{
    Q_OBJECT

public:
    explicit TCellCursor(TForm1& form);

    // The cursor's square, read by the group under the pointer while the
    // keyboard moved last; none before the first key or once the mouse moved.
    bool speaks() const { return keyboardLast && cursor.has_value(); }
    std::optional<TCellPlace> cell() const { return cursor; }
    // The record's pixel that stands for the cursor's square, if it shows.
    std::optional<QPoint> point() const;
    // What is drawn has changed: the cursor stays on the grid, the area is
    // named after what it shows.
    void shownchanged();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    static bool ownkey(const QKeyEvent& event);
    bool key(const QKeyEvent& event);
    void moveTo(TCellPlace to);
    void keepInSight(TCellPlace cell);
    void announce(bool step);
    // The square's place on the screen, magnified or not, in layout pixels.
    QRectF rectOf(TCellPlace cell) const;
    void paintover(QPainter& painter) const;

    TForm1& form;
    // The drawing area, whose events this watches; it goes with the area,
    // which may still have events while the window is taken down.
    TPaintBox* box;
    std::optional<TCellPlace> cursor;
    bool keyboardLast = false;
};
