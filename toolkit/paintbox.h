#pragma once

#include "toolkit/qtcanvas.h"

#include <QWidget>

// A drawing area with no background of its own: its parent shows through
// wherever nothing has been drawn. What is drawn on its canvas is kept in a
// picture, so the drawing stays until the next Refresh(), through any resize.
class TPaintBox : public QWidget
{
    Q_OBJECT

public:
    explicit TPaintBox(QWidget* parent = nullptr);

    TCanvas& Canvas() { return canvas; }
    // Clears the area: every square drawn before disappears.
    void Refresh();
    // What the area shows on top of its parent, for tests and screenshots. It
    // is the area's size, or larger after a shrink that hid part of a drawing.
    const QImage& picture() const { return canvas.picture(); }

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    int scale() const;

    TQtCanvas canvas;
};
