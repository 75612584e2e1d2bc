#include "formstyler.h"

#include "toolkit/look.h"

#include <QWidget>

namespace {

// Light-blue gradients framed in the panels' border colour, after the
// Windows 7 ribbon.
const char* const windows7 = R"(
TAdvGlowButton {
    color: black;
    border: 1px solid rgb(125, 162, 206);
    border-radius: 3px;
    background: qlineargradient(x1: 0, y1: 0, x2: 0, y2: 1,
        stop: 0 rgb(243, 248, 254), stop: 0.45 rgb(220, 235, 252),
        stop: 0.46 rgb(201, 224, 250), stop: 1 rgb(220, 235, 252));
}
TAdvGlowButton:hover {
    border-color: rgb(105, 145, 196);
    background: qlineargradient(x1: 0, y1: 0, x2: 0, y2: 1,
        stop: 0 rgb(253, 254, 255), stop: 0.45 rgb(234, 243, 253),
        stop: 0.46 rgb(214, 233, 252), stop: 1 rgb(236, 245, 254));
}
TAdvGlowButton:pressed {
    background: qlineargradient(x1: 0, y1: 0, x2: 0, y2: 1,
        stop: 0 rgb(193, 219, 252), stop: 1 rgb(170, 201, 240));
}
TAdvGlowButton:focus {
    border-color: rgb(60, 110, 170);
}
QTabWidget::pane {
    border: 1px solid rgb(125, 162, 206);
    top: -1px;
}
QTabBar::tab {
    color: black;
    border: 1px solid rgb(125, 162, 206);
    border-bottom: none;
    border-top-left-radius: 3px;
    border-top-right-radius: 3px;
    padding: 0px 14px;
    margin-left: 2px;
    height: 22px;
    background: qlineargradient(x1: 0, y1: 0, x2: 0, y2: 1,
        stop: 0 rgb(243, 248, 254), stop: 1 rgb(213, 228, 246));
}
QTabBar::tab:selected {
    background: qlineargradient(x1: 0, y1: 0, x2: 0, y2: 1,
        stop: 0 rgb(235, 244, 253), stop: 1 rgb(220, 235, 252));
}
QTabBar::tab:!selected {
    margin-top: 3px;
    height: 19px;
}
)";

} // namespace

TAdvFormStyler::TAdvFormStyler(QWidget* form)
    : QObject(form)
    , form(form)
{
    SetStyle(style);
}

void TAdvFormStyler::SetStyle(TStyle newStyle)
{
    style = newStyle;
    // Under a style sheet a widget no longer takes its parent's font and
    // palette but the application's, which follow the desktop. So each control
    // keeps the font it has now and gets the fixed colours, before the sheet
    // is set. Windows opened later (the error box, context menus) are the
    // desktop's and keep its colours.
    const QPalette colours = look::palette();
    form->setPalette(colours);
    for (QWidget* widget : form->findChildren<QWidget*>()) {
        if (widget->isWindow())
            continue;
        QFont font = widget->font();
        font.setResolveMask(QFont::AllPropertiesResolved);
        widget->setFont(font);
        widget->setPalette(colours);
    }
    form->setStyleSheet(QString::fromLatin1(windows7));
}
