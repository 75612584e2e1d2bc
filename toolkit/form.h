#pragma once

#include <QWidget>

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
};
