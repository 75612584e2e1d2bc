#pragma once

#include "toolkit/handlers.h"

#include <QLabel>
#include <QPushButton>
#include <QWidget>

// The plain controls of the window: each is a Qt widget under the name and
// with the few properties the window's code uses.

// A top-level window with a sizeable border and the usual title-bar buttons,
// in the form's font: Tahoma, 13 pixels high.
class TForm : public QWidget
{
    Q_OBJECT

public:
    explicit TForm(QWidget* parent = nullptr);

    void SetCaption(const QString& caption) { setWindowTitle(caption); }
    // The size of the window's inside, without its frame.
    void SetClientSize(int width, int height) { resize(width, height); }
    // Before the first showing: where the window with its frame does not fit
    // the screen's available area, it takes as much of it as there is, from
    // its top-left corner. Where it fits, nothing changes.
    void FitScreen();
};

// The same for any window before its first showing.
void fitscreen(QWidget& window);
// Asks for a place for window, before its showing, beside other's frame: to
// its right, else to its left, where the available area of other's screen
// has room; where neither side has, within that area at the side with more
// room, so that it covers as little of other as it can. A window manager may
// place it elsewhere, and a Wayland compositor always does.
void placebeside(QWidget& window, const QWidget& other);

// A static text that sizes itself to its caption and has no background of
// its own.
class TLabel : public QLabel
{
    Q_OBJECT

public:
    explicit TLabel(const QString& caption, QWidget* parent = nullptr);

    void SetCaption(const QString& caption);
    QString Caption() const { return text(); }
};

// A push button whose click runs OnClick.
class TAdvGlowButton : public QPushButton
{
    Q_OBJECT

public:
    explicit TAdvGlowButton(const QString& caption, QWidget* parent = nullptr);

    TNotifyEvent OnClick;
};
