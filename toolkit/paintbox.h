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
    // What the area shows on top of its parent at its present size, for tests
    // and screenshots: a copy, taken when asked.
    QImage picture() const { return canvas.shown(); }

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    int scale() const;

    TQtCanvas canvas;
};
