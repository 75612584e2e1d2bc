#include "shapespage.h"

#include "main/form1.h"
#include "pointer/drawnpicture.h"
#include "toolkit/controls.h"
#include "toolkit/handlers.h"
#include "toolkit/paintbox.h"
#include "toolkit/panels.h"
#include "toolkit/spinedit.h"

#include <QCheckBox>
#include <QComboBox>

#include <algorithm>

namespace {

// The rows of the sphere page: the designed one, fields 26 high, and under
// it the one of "Wall:", fields 18 high, the captions two pixels lower.
constexpr int firstRowTop = 17;
constexpr int firstRowHeight = 26;
constexpr int secondRowTop = 43;
constexpr int secondRowHeight = 18;
// As on the sphere page: captions at 16 and the first fields at 79, 121 wide.
constexpr int captionLeft = 16;
constexpr int fieldLeft = 79;
constexpr int firstFieldWidth = 121;
// A number of up to three digits and its arrows.
constexpr int sizeFieldWidth = 64;
constexpr int captionGap = 6;
constexpr int groupGap = 15;
// The cells a shape's whole-solid readers hold: one square a layer, as wide
// as TSolidCells makes them.
constexpr std::int32_t widestCells = 256;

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

QCheckBox* makeChoice(QWidget* page, int left, const QString& caption)
{
    auto* box = new QCheckBox(caption, page);
    box->adjustSize();
    box->setGeometry(left, secondRowTop, box->width(), secondRowHeight);
    box->setAccessibleName(caption);
    return box;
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
}

// "Shape:" where the sphere page has "Diameter:", then the box's three
// sides and "Layer:", each field after its caption.
void TShapesPage::buildfirstrow()
{
    ShapeCaption = makeCaption(page, captionLeft, firstRowTop + 2, QStringLiteral("Shape:"));
    ShapeBox = new QComboBox(page);
    ShapeBox->addItems({QStringLiteral("Ellipsoid"), QStringLiteral("Cylinder"), QStringLiteral("Cone"),
                        QStringLiteral("Torus")});
    ShapeBox->setGeometry(fieldLeft, firstRowTop, firstFieldWidth, firstRowHeight);
    nameAfter(ShapeBox, ShapeCaption);
    int left = fieldLeft + firstFieldWidth + groupGap;
    const auto group = [this, &left](const QString& caption, std::int32_t value, std::int32_t low,
                                     std::int32_t high, TLabel*& label) {
        label = makeCaption(page, left, firstRowTop + 2, caption);
        const int fieldat = label->geometry().right() + 1 + captionGap;
        TAdvSpinEdit* field = makeField(page, QRect(fieldat, firstRowTop, sizeFieldWidth, firstRowHeight), value,
                                        low, high);
        nameAfter(field, label);
        left = fieldat + sizeFieldWidth + groupGap;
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
    WallCaption = makeCaption(page, captionLeft, secondRowTop + 2, QStringLiteral("Wall:"));
    WallField = makeField(page, QRect(fieldLeft, secondRowTop, firstFieldWidth, secondRowHeight), 1, 1, 1);
    nameAfter(WallField, WallCaption);
    wallnote = makeCaption(page, fieldLeft + firstFieldWidth + captionGap, secondRowTop + 2, QString());
    wallnote->setMinimumWidth(wallnote->fontMetrics().horizontalAdvance(QStringLiteral("solid")) + 4);
    wallnote->setAccessibleDescription(QStringLiteral("Whether the wall fills the shape"));
    const int choices = WidthCaption->x();
    DomeBox = makeChoice(page, choices, QStringLiteral("Dome"));
    AxisCaption = makeCaption(page, choices, secondRowTop + 2, QStringLiteral("Axis:"));
    AxisBox = new QComboBox(page);
    AxisBox->addItems({QStringLiteral("Upright"), QStringLiteral("East\u2013west"), QStringLiteral("North\u2013south")});
    const int axisat = AxisCaption->geometry().right() + 1 + captionGap;
    AxisBox->setGeometry(axisat, secondRowTop, firstFieldWidth, secondRowHeight);
    nameAfter(AxisBox, AxisCaption);
    OpenEndsBox = makeChoice(page, axisat + firstFieldWidth + groupGap, QStringLiteral("Open ends"));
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

bool TShapesPage::cellsholdit() const
{
    return !built.nothing() && built.rows() <= built.columns() && built.layers() <= built.columns() &&
           built.columns() <= widestCells;
}

QWidget* TShapesPage::lastcontrol() const
{
    return OpenEndsBox;
}
