#pragma once

#include "toolkit/handlers.h"

#include <QLineEdit>

#include <cstdint>

class QToolButton;

// An integer field with up and down buttons and two bounds.
//
// Its text is what the person typed or pasted; Value() reads it without ever
// changing it or applying the bounds. The bounds act only on a step and when
// the focus leaves the field. OnChange fires once for every change of the text:
// a digit typed or deleted, a paste or cut, a step, and the correction made
// when the field is left. Writing MinValue or MaxValue fires nothing.
class TAdvSpinEdit : public QLineEdit
{
    Q_OBJECT

public:
    explicit TAdvSpinEdit(QWidget* parent = nullptr);

    // The number the text shows: 0 when empty, MinValue when not a whole
    // 32-bit number.
    std::int32_t Value() const;
    // Writes the number as decimal text.
    void SetValue(std::int32_t value);
    // Step as one click on the up or down button does, but leave the focus
    // where it is.
    void StepUp() { stepBy(Increment); }
    void StepDown() { stepBy(-Increment); }

    std::int32_t MinValue = 0;
    std::int32_t MaxValue = 0;
    std::int32_t Increment = 1;
    std::int32_t IncrementPage = 10;
    TNotifyEvent OnChange;

    // Names the field for screen readers, and its arrow buttons after it:
    // "Show Layer: up" and "Show Layer: down".
    void SetAccessibleName(const QString& name);

    QToolButton* upButton() const { return up; }
    QToolButton* downButton() const { return down; }

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void inputMethodEvent(QInputMethodEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dragMoveEvent(QDragMoveEvent* event) override;
    void dropEvent(QDropEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void stepBy(std::int32_t by);
    void pasteText(const QString& clip);
    void placeButtons();

    QToolButton* up = nullptr;
    QToolButton* down = nullptr;
    QString shown;
};
