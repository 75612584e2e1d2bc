#include "shapespage.h"

#include "main/form1.h"
#include "main/pagegrid.h"
#include "pointer/drawnpicture.h"
#include "toolkit/controls.h"
#include "toolkit/handlers.h"
#include "toolkit/paintbox.h"
#include "toolkit/panels.h"
#include "toolkit/spinedit.h"

#include <QCheckBox>
#include <QComboBox>
#include <QEvent>

#include <algorithm>

namespace {

using namespace pagegrid;

// A number of up to three digits and its arrows.
constexpr int sizeFieldWidth = 64;
// The room between the two rows of fields, where the page has it.
constexpr int rowGap = 2;

// The shape's words on the page, in the order of TShape::TKind from the ellipsoid.
const TShape::TKind kinds[] = {TShape::TKind::ellipsoid, TShape::TKind::cylinder, TShape::TKind::cone,
                               TShape::TKind::torus};

TLabel* makeCaption(QWidget* page, int left, int top, const QString& caption)
{
    auto* label = new TLabel(caption, page);
    label->move(left, top);
    return label;
}

TAdvSpinEdit* makeField(QWidget* page, const QRect& place, std::int32_t value, std::int32_t low, std::int32_t high)
{
    auto* field = new TAdvSpinEdit(page);
    field->setGeometry(place);
    field->MinValue = low;
    field->MaxValue = high;
    field->SetValue(value);
    return field;
}

// A screen reader names a control after the caption beside it.
void nameAfter(QWidget* control, TLabel* caption)
{
    caption->setBuddy(control);
    if (auto* field = qobject_cast<TAdvSpinEdit*>(control))
        field->SetAccessibleName(caption->Caption());
    else
        control->setAccessibleName(caption->Caption());
}

QCheckBox* makeChoice(QWidget* page, const QString& caption)
{
    auto* box = new QCheckBox(caption, page);
    box->adjustSize();
    box->setAccessibleName(caption);
    return box;
}

int captionWidth(const TLabel* caption)
{
    return caption->sizeHint().width();
}

std::int32_t held(const TAdvSpinEdit& field)
{
    return std::clamp(field.Value(), field.MinValue, field.MaxValue);
}

} // namespace

TShapesPage::TShapesPage(TForm1& form)
    : QObject(&form)
    , form(form)
{
    setObjectName(QStringLiteral("shapesPage"));
    page = new TAdvOfficePage;
    form.AdvOfficePager1->AddPage(page, QStringLiteral("Shapes"));
    buildfirstrow();
    buildsecondrow();
    for (auto [from, to] : {std::pair<QWidget*, QWidget*>{ShapeBox, WidthField}, {WidthField, DepthField},
                            {DepthField, HeightField}, {HeightField, LayerField}, {LayerField, WallField},
                            {WallField, DomeBox}, {DomeBox, AxisBox}, {AxisBox, OpenEndsBox}})
        QWidget::setTabOrder(from, to);
    built = described();
    WallField->MaxValue = built.solidwall();
    LayerField->MaxValue = built.layers() - 1;
    showchoices();
    page->installEventFilter(this);
    place();
}

// "Shape:" where the sphere page has "Diameter:", then the box's three
// sides and "Layer:", each field after its caption; placed by place().
void TShapesPage::buildfirstrow()
{
    ShapeCaption = makeCaption(page, 0, 0, QStringLiteral("Shape:"));
    ShapeBox = new QComboBox(page);
    ShapeBox->addItems({QStringLiteral("Ellipsoid"), QStringLiteral("Cylinder"), QStringLiteral("Cone"),
                        QStringLiteral("Torus")});
    nameAfter(ShapeBox, ShapeCaption);
    const auto group = [this](const QString& caption, std::int32_t value, std::int32_t low, std::int32_t high,
                              TLabel*& label) {
        label = makeCaption(page, 0, 0, caption);
        TAdvSpinEdit* field = makeField(page, QRect(0, 0, sizeFieldWidth, fieldHeight), value, low, high);
        nameAfter(field, label);
        return field;
    };
    WidthField = group(QStringLiteral("Width:"), 30, 1, TShape::largestShape, WidthCaption);
    DepthField = group(QStringLiteral("Depth:"), 20, 1, TShape::largestShape, DepthCaption);
    HeightField = group(QStringLiteral("Height:"), 12, 1, TShape::largestShape, HeightCaption);
    LayerField = group(QStringLiteral("Layer:"), 0, 0, TShape::largestShape - 1, LayerCaption);
}

// "Wall:" as on the sphere page, its note "solid" beside it, and after it
// the choices, those of one shape in the place of another's.
void TShapesPage::buildsecondrow()
{
    WallCaption = makeCaption(page, 0, 0, QStringLiteral("Wall:"));
    WallField = makeField(page, QRect(0, 0, sizeFieldWidth, fieldHeight), 1, 1, 1);
    nameAfter(WallField, WallCaption);
    wallnote = makeCaption(page, 0, 0, QString());
    wallnote->setMinimumWidth(wallnote->fontMetrics().horizontalAdvance(QStringLiteral("solid")) + 4);
    wallnote->setAccessibleDescription(QStringLiteral("Whether the wall fills the shape"));
    DomeBox = makeChoice(page, QStringLiteral("Dome"));
    AxisCaption = makeCaption(page, 0, 0, QStringLiteral("Axis:"));
    AxisBox = new QComboBox(page);
    AxisBox->addItems({QStringLiteral("Upright"), QStringLiteral("East\u2013west"), QStringLiteral("North\u2013south")});
    nameAfter(AxisBox, AxisCaption);
    OpenEndsBox = makeChoice(page, QStringLiteral("Open ends"));
}

bool TShapesPage::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == page && event->type() == QEvent::Resize)
        place();
    return QObject::eventFilter(watched, event);
}

// Two rows of fields as tall as the designed ones: the lower at the page's
// foot, as the sphere page's "Wall:", the upper at the designed row's top
// where the page is tall enough for both, else just above the lower. The
// groups follow each other in the keyboard's order, and the first that
// would pass the page's right edge begins the lower row; the first group of
// a row has its field under the designed first field. The choices of every
// shape take one place, as wide as the widest.
void TShapesPage::place()
{
    const int right = page->width() - rightMargin;
    const int lower = std::max(page->height() - footRows - fieldHeight, fieldHeight);
    const int tops[2] = {std::clamp(lower - fieldHeight - rowGap, 0, fieldTop), lower};
    int row = 0;
    int left = captionLeft;
    // Where a group goes, its width at a left given by wide(left).
    const auto next = [&](const auto& wide) {
        if (row == 0 && left > captionLeft && left + wide(left) > right) {
            row = 1;
            left = captionLeft;
        }
        const QPoint at(left, tops[row]);
        left += wide(left) + groupGap;
        return at;
    };
    const auto fieldafter = [](int at, int caption) {
        return std::max(at + caption + captionGap, at == captionLeft ? fieldLeft : 0);
    };
    const auto group = [&](TLabel* caption, QWidget* field, int fieldwidth, int after) {
        const int words = captionWidth(caption);
        const QPoint at = next([&](int from) { return fieldafter(from, words) - from + fieldwidth + after; });
        caption->move(at.x(), at.y() + captionDrop);
        const int fieldat = fieldafter(at.x(), words);
        field->setGeometry(fieldat, at.y(), fieldwidth, fieldHeight);
        return fieldat + fieldwidth;
    };
    group(ShapeCaption, ShapeBox, fieldWidth, 0);
    for (auto [caption, field] : {std::pair<TLabel*, QWidget*>{WidthCaption, WidthField}, {DepthCaption, DepthField},
                                  {HeightCaption, HeightField}, {LayerCaption, LayerField}})
        group(caption, field, sizeFieldWidth, 0);
    const int note = wallnote->minimumWidth();
    const int wallend = group(WallCaption, WallField, sizeFieldWidth, captionGap + note);
    wallnote->setGeometry(wallend + captionGap, tops[row] + captionDrop, note, WallCaption->height());
    const int dome = DomeBox->sizeHint().width();
    const int axis = captionWidth(AxisCaption) + captionGap + fieldWidth;
    const int open = OpenEndsBox->sizeHint().width();
    const QPoint at = next([&](int) { return std::max(dome, axis + groupGap + open); });
    DomeBox->setGeometry(at.x(), at.y(), dome, fieldHeight);
    AxisCaption->move(at.x(), at.y() + captionDrop);
    AxisBox->setGeometry(at.x() + captionWidth(AxisCaption) + captionGap, at.y(), fieldWidth, fieldHeight);
    OpenEndsBox->setGeometry(at.x() + axis + groupGap, at.y(), open, fieldHeight);
}

// Set only now, as the window's own, so that no change fires while the
// fields take their first values.
void TShapesPage::connecthandlers()
{
    const TNotifyEvent solid = [this](QObject* sender) { SolidChange(sender); };
    for (TAdvSpinEdit* field : {WidthField, DepthField, HeightField, WallField})
        field->OnChange = solid;
    LayerField->OnChange = [this](QObject* sender) { LayerChange(sender); };
    for (QComboBox* box : {ShapeBox, AxisBox})
        connect(box, &QComboBox::currentIndexChanged, this, [solid, box] { fire(solid, box); });
    for (QCheckBox* box : {DomeBox, OpenEndsBox})
        connect(box, &QCheckBox::toggled, this, [solid, box] { fire(solid, box); });
}

// A size typed digit by digit can pass its bound before the field is left;
// every field is held to its bounds here, so the solid never grows past the
// largest the page allows. The wall's bound follows the shape built.
void TShapesPage::SolidChange(QObject*)
{
    showchoices();
    built = described();
    WallField->MaxValue = built.solidwall();
    wallnote->setText(built.filled() ? QStringLiteral("solid") : QString());
    form.changesize(*LayerField, built.layers());
    showlayer();
}

void TShapesPage::LayerChange(QObject*)
{
    showlayer();
}

TShape TShapesPage::described() const
{
    const std::int32_t width = held(*WidthField);
    const std::int32_t depth = held(*DepthField);
    const std::int32_t height = held(*HeightField);
    const std::int32_t wall = std::max(WallField->Value(), 1);
    switch (kinds[std::clamp(ShapeBox->currentIndex(), 0, 3)]) {
    case TShape::TKind::cylinder:
        return TShape::cylinder(width, depth, height, static_cast<TShape::TAxis>(std::clamp(AxisBox->currentIndex(), 0, 2)),
                                OpenEndsBox->isChecked(), wall);
    case TShape::TKind::cone:
        return TShape::cone(width, depth, height, wall);
    case TShape::TKind::torus:
        return TShape::torus(width, depth, height, wall);
    default:
        break;
    }
    return TShape::ellipsoid(width, depth, height, wall, DomeBox->isChecked());
}

void TShapesPage::showchoices()
{
    const TShape::TKind kind = kinds[std::clamp(ShapeBox->currentIndex(), 0, 3)];
    DomeBox->setVisible(kind == TShape::TKind::ellipsoid);
    for (QWidget* choice : {static_cast<QWidget*>(AxisCaption), static_cast<QWidget*>(AxisBox),
                            static_cast<QWidget*>(OpenEndsBox)})
        choice->setVisible(kind == TShape::TKind::cylinder);
}

// As the sphere's: the area cleared, the figures, then the record of the
// squares and its line before the squares, so that a failure leaves the area
// as clear as the record says.
void TShapesPage::showlayer()
{
    form.PaintBox1->Refresh();
    form.noteshown(TDrawnLayer());
    const std::int32_t layer = LayerField->Value();
    const std::int64_t count = built.blocks(layer);
    const std::int64_t rest = built.blocks(std::max(layer, 0), built.layers() - 1);
    form.writereadout(static_cast<std::int32_t>(count), static_cast<std::int32_t>(rest));
    const std::int32_t size = TDrawnLayer::shapesquare(built, form.getlength());
    TDrawnLayer drawn = TDrawnLayer::boxed(built, layer, size);
    const TForm1::TShownLine line = form.shownline(drawn);
    paintdrawn(form.PaintBox1->Canvas(), drawn);
    form.noteshown(std::move(drawn), line);
    // A shape wider than the area has pixels shows nothing, and is drawn
    // once the area grows, as a layer a shrink hid is.
    if (size == 0)
        form.hidden = TDrawnLayer::boxed(built, layer, 1);
}

QWidget* TShapesPage::lastcontrol() const
{
    return OpenEndsBox;
}
