/*
 * Paints the gradient surfaces and sets up the tabbed pager that holds the pages. SetCaption only
 * stores text and font and asks for a repaint; the drawing itself happens in paintEvent, over the
 * background that panels and pages share.
 */
#include "panels.h"

#include "toolkit/handlers.h"
#include "toolkit/look.h"

#include <QPainter>
#include <QTabBar>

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
    captionFont = look::tahoma(16);
    // The caption is painted rather than held in a label, so assistive tools learn it from here.
    setAccessibleName(text);
    update();
}

// A repaint never lets a failure unwind into Qt's painting.
void TAdvSmoothPanel::paintEvent(QPaintEvent*)
{
    shielded([this] {
        QPainter painter(this);
        look::paintPanel(painter, rect());
        // Leaves only the lambda: without a caption there is neither text nor line.
        if (caption.isEmpty())
            return;
        painter.setFont(captionFont);
        painter.setPen(Qt::black);
        painter.drawText(QRect(captionLeft, 0, width() - captionLeft, captionHeight),
                         Qt::AlignLeft | Qt::AlignVCenter, caption);
        painter.setPen(look::border);
        // Stops one pixel short of each side: from 1 to 198 on a panel 200 wide.
        painter.drawLine(1, captionHeight, width() - 2, captionHeight);
    });
}

TAdvOfficePage::TAdvOfficePage(QWidget* parent)
    : QWidget(parent)
{
}

void TAdvOfficePage::paintEvent(QPaintEvent*)
{
    shielded([this] {
        QPainter painter(this);
        look::paintPanel(painter, rect());
    });
}

TAdvOfficePager::TAdvOfficePager(QWidget* parent)
    : QTabWidget(parent)
{
    setTabPosition(QTabWidget::North);
    setUsesScrollButtons(false);
    tabBar()->setFont(look::tahoma(11));
    tabBar()->setExpanding(false);
}

void TAdvOfficePager::AddPage(TAdvOfficePage* page, const QString& caption)
{
    // addTab makes the page a child within the pager, which then owns it.
    addTab(page, caption);
    page->setAccessibleName(caption);
}
