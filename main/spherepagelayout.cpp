#include "spherepagelayout.h"

#include "main/form1.h"
#include "main/pagegrid.h"
#include "toolkit/controls.h"
#include "toolkit/panels.h"
#include "toolkit/spinedit.h"

#include <QCheckBox>
#include <QEvent>

#include <algorithm>

namespace {

using namespace pagegrid;

// The legend's designed place, which is also where the group begins: right
// of "Layer:".
constexpr int legendLeft = 376;
constexpr int legendTop = 19;
// The gap between the group's parts, and the field's widths: designed as
// "Diameter:"'s, and the least that still shows two digits beside the arrows.
constexpr int partGap = groupGap;
constexpr int fullField = fieldWidth;
constexpr int leastField = 46;

} // namespace

TSphereRowLayout::TSphereRowLayout(TForm1& form)
    : QObject(form.AdvOfficePager12)
    , form(form)
    , page(form.AdvOfficePager12)
{
    form.AdvOfficePager12->installEventFilter(this);
    place();
}

bool TSphereRowLayout::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == page && event->type() == QEvent::Resize)
        place();
    return QObject::eventFilter(watched, event);
}

void TSphereRowLayout::place()
{
    QWidget* page = form.AdvOfficePager12;
    TLabel* legend = form.Label13;
    const int right = page->width() - rightMargin;
    const int fieldtall = form.AdvSpinEdit2->height();
    const QSize line = legend->sizeHint();
    const int dome = form.CheckBox1->sizeHint().width();
    const int note = form.wallnote->minimumWidth();
    const int caption = form.Label18->sizeHint().width();
    const int group = caption + captionGap + fullField + partGap + dome + partGap + note;
    legend->setWordWrap(false);
    if (legendLeft + std::max(line.width(), group) <= right) {
        legend->setGeometry(legendLeft, legendTop, line.width(), line.height());
        placegroup(legendLeft, page->height() - footRows - fieldtall, fullField, false);
        return;
    }
    // Too narrow: the legend takes the lower row, wrapped only where even
    // that row is too short for it.
    const int width = std::max(1, std::min(line.width(), right - captionLeft));
    legend->setWordWrap(width < line.width());
    legend->setGeometry(captionLeft, lowerTop + captionDrop, width, std::max(line.height(), legend->heightForWidth(width)));
    const int fieldat = legendLeft + caption + captionGap;
    const int beside = right - fieldat - (partGap + dome + partGap + note);
    if (beside >= leastField)
        placegroup(legendLeft, fieldTop, std::min(beside, fullField), false);
    else
        placegroup(legendLeft, fieldTop, std::clamp(right - fieldat - captionGap - note, leastField, fullField), true);
}

// "Wall:" and its field from left at top; the note beside the field, or
// after "Dome" when "Dome" stands beside it too. With domebelow, "Dome" goes
// to the lower row after the legend.
void TSphereRowLayout::placegroup(int left, int top, int fieldwidth, bool domebelow)
{
    const int fieldtall = form.AdvSpinEdit2->height();
    form.Label18->move(left, top + captionDrop);
    const int fieldat = left + form.Label18->sizeHint().width() + captionGap;
    form.AdvSpinEdit4->setGeometry(fieldat, top, fieldwidth, fieldtall);
    const int afterField = fieldat + fieldwidth;
    const int dome = form.CheckBox1->sizeHint().width();
    if (domebelow) {
        const QRect legend = form.Label13->geometry();
        form.CheckBox1->setGeometry(legend.right() + 1 + partGap, lowerTop, dome, lowerHeight);
        form.wallnote->move(afterField + captionGap, top + captionDrop);
        return;
    }
    form.CheckBox1->setGeometry(afterField + partGap, top, dome, fieldtall);
    form.wallnote->move(form.CheckBox1->geometry().right() + 1 + partGap, top + captionDrop);
}
