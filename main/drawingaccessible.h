#pragma once

#include <QAccessibleWidget>
#include <QPointer>

// How a screen reader meets the drawing area: a picture named after what it
// shows, whose children are the zoom's two scroll bars and, while the cell
// cursor is on the grid, the cursor's square. Each step of the cursor makes
// the square a new child and gives it the focus, so that a screen reader
// says its name, the square in the group's words, as it says any control
// the focus moves to.
class TDrawingAccessible : public QAccessibleWidget
{
public:
    explicit TDrawingAccessible(QWidget* area);
    ~TDrawingAccessible() override;

    // The interface Qt makes for the drawing area: installed once, it makes
    // this one for TPaintBox and leaves every other class to Qt.
    static void install(QWidget* area);
    // The area's interface, if Qt made this one for it.
    static TDrawingAccessible* of(QWidget* area);

    // The focus moves to the cursor's square, named `name`, at `place` in
    // the area's coordinates; an empty name takes the square away.
    void focuscell(const QString& name, const QRect& place);

    int childCount() const override;
    QAccessibleInterface* child(int index) const override;
    int indexOfChild(const QAccessibleInterface* child) const override;
    QAccessibleInterface* childAt(int x, int y) const override;
    QAccessibleInterface* focusChild() const override;

private:
    void dropcell();
    int cellindex() const;

    QAccessible::Id cell = 0;
};
