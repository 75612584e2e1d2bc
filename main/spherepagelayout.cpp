#include "spherepagelayout.h"

#include "main/form1.h"
#include "toolkit/controls.h"
#include "toolkit/panels.h"
#include "toolkit/spinedit.h"

#include <QCheckBox>
#include <QEvent>

#include <algorithm>

namespace {

// The legend's designed place, which is also where the group begins: right
// of "Layer:".
constexpr int legendLeft = 376;
constexpr int legendTop = 19;
// The designed fields' top, and the captions' drop below it.
constexpr int fieldTop = 17;
constexpr int captionDrop = 2;
// The row under the designed fields, 18 pixels high: room for a line of
// text or the check box, not for a field.
constexpr int lowerTop = 43;
constexpr int lowerHeight = 18;
// The page's foot, where the pager's frame covers its last two rows at a
// scale of 2, and the room kept at its right.
constexpr int footRows = 2;
constexpr int rightMargin = 4;
constexpr int pageLeft = 16;
// The gaps between the group's parts, and the field's widths: designed as
// "Diameter:"'s, and the least that still shows two digits beside the arrows.
constexpr int captionGap = 6;
constexpr int partGap = 15;
constexpr int fullField = 121;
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
    const int fieldHeight = form.AdvSpinEdit2->height();
    const QSize line = legend->sizeHint();
    const int dome = form.CheckBox1->sizeHint().width();
    const int note = form.wallnote->minimumWidth();
    const int caption = form.Label18->sizeHint().width();
    const int group = caption + captionGap + fullField + partGap + dome + partGap + note;
    legend->setWordWrap(false);
    if (legendLeft + std::max(line.width(), group) <= right) {
        legend->setGeometry(legendLeft, legendTop, line.width(), line.height());
        placegroup(legendLeft, page->height() - footRows - fieldHeight, fullField, false);
        return;
    }
    // Too narrow: the legend takes the lower row, wrapped only where even
    // that row is too short for it.
    const int width = std::max(1, std::min(line.width(), right - pageLeft));
    legend->setWordWrap(width < line.width());
    legend->setGeometry(pageLeft, lowerTop + captionDrop, width, std::max(line.height(), legend->heightForWidth(width)));
    const int fieldLeft = legendLeft + caption + captionGap;
    const int beside = right - fieldLeft - (partGap + dome + partGap + note);
    if (beside >= leastField)
        placegroup(legendLeft, fieldTop, std::min(beside, fullField), false);
    else
        placegroup(legendLeft, fieldTop, std::clamp(right - fieldLeft - captionGap - note, leastField, fullField), true);
}

// "Wall:" and its field from left at top; the note beside the field, or
// after "Dome" when "Dome" stands beside it too. With domebelow, "Dome" goes
// to the lower row after the legend.
void TSphereRowLayout::placegroup(int left, int top, int fieldwidth, bool domebelow)
{
    const int fieldHeight = form.AdvSpinEdit2->height();
    form.Label18->move(left, top + captionDrop);
    const int fieldLeft = left + form.Label18->sizeHint().width() + captionGap;
    form.AdvSpinEdit4->setGeometry(fieldLeft, top, fieldwidth, fieldHeight);
    const int afterField = fieldLeft + fieldwidth;
    const int dome = form.CheckBox1->sizeHint().width();
    if (domebelow) {
        const QRect legend = form.Label13->geometry();
        form.CheckBox1->setGeometry(legend.right() + 1 + partGap, lowerTop, dome, lowerHeight);
        form.wallnote->move(afterField + captionGap, top + captionDrop);
        return;
    }
    form.CheckBox1->setGeometry(afterField + partGap, top, dome, fieldHeight);
    form.wallnote->move(form.CheckBox1->geometry().right() + 1 + partGap, top + captionDrop);
}
