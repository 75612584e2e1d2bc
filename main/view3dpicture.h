#pragma once

#include "toolkit/handlers.h"
#include "toolkit/wheelnotches.h"
#include "view3d/isometric.h"

#include <QImage>
#include <QWidget>

#include <functional>

// The picture of the 3D view: a widget that has its picture painted through
// the canvas at its own size, in device pixels, so that it is sharp at any
// pixel density. The picture is kept until it goes stale, the widget's size
// changes or it is hidden.
class TView3DPicture : public QWidget
{
    Q_OBJECT

public:
    explicit TView3DPicture(QWidget* parent = nullptr);

    // Paints the whole picture into an area of device pixels.
    std::function<void(TCanvas&, TIsoArea)> draw;
    // The picture at the widget's size and pixel density; fails with
    // std::bad_alloc when there is no memory for it.
    QImage picture() const;
    // Paints the picture anew at the next repaint.
    void redraw();
    // How many pictures have been made, for the benchmarks.
    int picturesmade() const { return made; }

    // The colour under the picture, where it does not reach and where it
    // could not be made.
    QColor background = Qt::black;
    // Told when the picture could not be made (false), for want of memory,
    // and when it could again (true).
    std::function<void(bool made)> OnMade;

    TNotifyEvent OnMouseWheelUp;   // one notch of the wheel away from the person
    TNotifyEvent OnMouseWheelDown; // one notch towards the person

protected:
    void paintEvent(QPaintEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    // The picture's size in device pixels, at least one each way.
    QSize pixels() const;
    void tell(bool failed);

    QImage kept;
    bool stale = true;
    // The last picture tried could not be made, in a window of this size and
    // at this pixel density.
    bool unmade = false;
    QSize triedwindow;
    qreal triedratio = 0;
    int made = 0;
    // Notched as over the drawing area.
    TWheelNotches wheel;
};
