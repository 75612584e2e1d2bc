#include "smoothpanel.h"

#include "toolkit/look.h"

#include <QPainter>

namespace {

constexpr int captionLeft = 8;
constexpr int captionHeight = 26;

} // namespace

TAdvSmoothPanel::TAdvSmoothPanel(QWidget* parent)
    : QWidget(parent)
{
}

void TAdvSmoothPanel::SetCaption(const QString& text)
{
    caption = text;
    setAccessibleName(text);
    update();
}

void TAdvSmoothPanel::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    look::paintPanel(painter, rect());
    if (caption.isEmpty())
        return;
    painter.setFont(look::tahoma(16));
    painter.setPen(Qt::black);
    painter.drawText(QRect(captionLeft, 0, width() - captionLeft, captionHeight),
                     Qt::AlignLeft | Qt::AlignVCenter, caption);
    painter.setPen(look::border);
    painter.drawLine(1, captionHeight, width() - 2, captionHeight);
}
