#include "controls.h"

#include "toolkit/look.h"

TForm::TForm(QWidget* parent)
    : QWidget(parent, Qt::Window)
{
    setFont(look::tahoma(13));
}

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

TAdvGlowButton::TAdvGlowButton(const QString& caption, QWidget* parent)
    : QPushButton(caption, parent)
{
    connect(this, &QPushButton::clicked, this, [this] { fire(OnClick, this); });
}
