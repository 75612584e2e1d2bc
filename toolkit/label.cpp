/*
 * Shows captions literally, markup included, and refits the label after each change.
 */
#include "label.h"

TLabel::TLabel(const QString& caption, QWidget* parent)
    : QLabel(caption, parent)
{
    setTextFormat(Qt::PlainText);
    adjustSize();
}

void TLabel::SetCaption(const QString& caption)
{
    setText(caption);
    adjustSize();
}
