/*
 * Sets up a tab bar whose tabs keep their natural width, and gives each added page its caption as
 * accessible name too.
 */
#include "officepager.h"

#include "toolkit/look.h"
#include "toolkit/officepage.h"

#include <QTabBar>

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
    addTab(page, caption);
    page->setAccessibleName(caption);
}
