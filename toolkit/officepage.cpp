/*
 * Paints the shared panel look over its whole rectangle, beneath its child widgets.
 */
#include "officepage.h"

#include "toolkit/look.h"

#include <QPainter>

TAdvOfficePage::TAdvOfficePage(QWidget* parent)
    : QWidget(parent)
{
}

void TAdvOfficePage::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    look::paintPanel(painter, rect());
}
