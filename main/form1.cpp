#include "form1.h"

#include "core/round.h"
#include "main/buildkeeper.h"
#include "main/shapespage.h"
#include "main/spherepagelayout.h"
#include "main/view3dwindow.h"
#include "core/builderwords.h"
#include "solid/shape.h"
#include "sphere/sphere.h"
#include "sponge/mengercube.h"
#include "toolkit/controls.h"
#include "toolkit/formstyler.h"
#include "toolkit/look.h"
#include "toolkit/paintbox.h"
#include "toolkit/panels.h"
#include "toolkit/spinedit.h"
#include "toolkit/texts.h"

#include <QBoxLayout>
#include <QCheckBox>
#include <QStackedWidget>

namespace {

// A line of the side panel keeps this much of it free at the right.
constexpr int rightMargin = 8;

TAdvSpinEdit* makeSpinEdit(QWidget* page, const QRect& place, std::int32_t value, std::int32_t maxValue)
{
    auto* field = new TAdvSpinEdit(page);
    field->setGeometry(place);
    field->MinValue = 0;
    field->MaxValue = maxValue;
    field->SetValue(value);
    return field;
}

TLabel* makeLabel(QWidget* parent, int left, int top, const QString& caption)
{
    auto* label = new TLabel(caption, parent);
    label->move(left, top);
    return label;
}

// A screen reader names a field after the label beside it.
void nameAfter(TAdvSpinEdit* field, TLabel* label)
{
    label->setBuddy(field);
    field->SetAccessibleName(label->Caption());
}

// A figure of the read-out is a bare number; its description says what it counts.
void describe(TLabel* figure, const QString& what)
{
    figure->setAccessibleDescription(what);
}

// A screen reader names every part of the window; the side panel and the
// pages go by their captions.
void nameTheContainers(TForm1& form)
{
    form.AdvSmoothPanel1->setAccessibleName(QStringLiteral("Drawing"));
    form.PaintBox1->setAccessibleName(QStringLiteral("Drawing of the layer"));
    form.AdvSmoothPanel3->setAccessibleName(QStringLiteral("Pages"));
    form.AdvOfficePager1->setAccessibleName(QStringLiteral("Solids"));
    if (auto* stack = form.AdvOfficePager1->findChild<QStackedWidget*>())
        stack->setAccessibleName(QStringLiteral("Page"));
}

} // namespace

TForm1::TForm1(QWidget* parent)
    : TForm(parent)
{
    SetCaption(QStringLiteral("Quarrymate"));
    SetClientSize(782, 703);
    buildpanels();
    buildreadout();
    buildpointer();
    buildspongepage();
    buildspherepage();
    shapespage = new TShapesPage(*this);
    nameTheContainers(*this);
    AdvFormStyler1 = new TAdvFormStyler(this);
    AdvFormStyler1->SetStyle(TAdvFormStyler::TStyle::tsWindows7);
    FormCreate(this);
    connecthandlers();
    shapespage->connecthandlers();
    buildview3d();
    buildmenu();
    buildzoom();
    buildkeeper = new TBuildKeeper(*this);
}

// The 3D view is a window of its own: it is hidden and gone while the form's
// window still exists, since the platform may tie the view's surface to it.
TForm1::~TForm1()
{
    if (view3d) {
        view3d->hide();
        view3d.reset();
    }
}

void TForm1::buildpanels()
{
    AdvSmoothPanel1 = new TAdvSmoothPanel(this);
    AdvSmoothPanel2 = new TAdvSmoothPanel(this);
    AdvSmoothPanel2->SetCaption(QStringLiteral("Data"));
    AdvSmoothPanel2->setFixedWidth(236);
    AdvSmoothPanel3 = new TAdvSmoothPanel(this);
    AdvSmoothPanel3->setFixedHeight(87);

    // The bottom panel takes the full width, the side panel the full height
    // left above it, and the drawing panel what remains. Nothing holds the
    // window at a minimum size.
    auto* upper = new QHBoxLayout;
    upper->setContentsMargins(0, 0, 0, 0);
    upper->setSpacing(0);
    upper->addWidget(AdvSmoothPanel1, 1);
    upper->addWidget(AdvSmoothPanel2);
    auto* window = new QVBoxLayout(this);
    window->setContentsMargins(0, 0, 0, 0);
    window->setSpacing(0);
    window->setSizeConstraint(QLayout::SetNoConstraint);
    window->addLayout(upper, 1);
    window->addWidget(AdvSmoothPanel3);

    PaintBox1 = new TPaintBox(AdvSmoothPanel1);
    auto* drawing = new QVBoxLayout(AdvSmoothPanel1);
    drawing->setContentsMargins(0, 0, 0, 0);
    drawing->addWidget(PaintBox1);

    AdvOfficePager1 = new TAdvOfficePager(AdvSmoothPanel3);
    auto* bottom = new QVBoxLayout(AdvSmoothPanel3);
    bottom->setContentsMargins(0, 0, 0, 0);
    bottom->addWidget(AdvOfficePager1);
}

void TForm1::buildreadout()
{
    QWidget* side = AdvSmoothPanel2;
    Label3 = makeLabel(side, 15, 32, QStringLiteral("Materials needed for that layer:"));
    Label4 = makeLabel(side, 33, 54, QStringLiteral("0"));
    Label8 = makeLabel(side, 80, 54, QStringLiteral("in stacks:"));
    Label9 = makeLabel(side, 140, 54, QString());
    Label5 = makeLabel(side, 15, 76, QStringLiteral("Materials needed for the rest: "));
    Label6 = makeLabel(side, 33, 98, QStringLiteral("0"));
    Label7 = makeLabel(side, 80, 98, QStringLiteral("in stacks:"));
    Label10 = makeLabel(side, 140, 98, QString());
    describe(Label4, QStringLiteral("Materials needed for that layer"));
    describe(Label9, QStringLiteral("Materials needed for that layer, in stacks"));
    describe(Label6, QStringLiteral("Materials needed for the rest"));
    describe(Label10, QStringLiteral("Materials needed for the rest, in stacks"));
    // The designed figures are rounded; under them, the stacks a builder
    // fetches, and then whose figures these are. Their sizes are set here
    // and not measured at every handler, which would cost the handlers'
    // time; each text fits the width (test_form1).
    LayerStacks = makeLabel(side, 33, 120, QStringLiteral("X"));
    RestStacks = makeLabel(side, 33, 142, QStringLiteral("X"));
    DrawnLine = makeLabel(side, 15, 164, QStringLiteral("X\nX"));
    rowstep = DrawnLine->height() - LayerStacks->height();
    onerow = LayerStacks->height();
    for (TLabel* line : {LayerStacks, RestStacks, DrawnLine}) {
        line->setText(QString());
        line->setAlignment(Qt::AlignLeft | Qt::AlignTop);
        line->resize(side->width() - line->x() - rightMargin, onerow);
    }
    describe(LayerStacks, QStringLiteral("Materials needed for that layer, in whole stacks and blocks left over"));
    describe(RestStacks, QStringLiteral("Materials needed for the rest, in whole stacks and blocks left over"));
    describe(DrawnLine, QStringLiteral("What the drawing and the figures belong to"));
}

void TForm1::buildspongepage()
{
    AdvOfficePager11 = new TAdvOfficePage;
    AdvOfficePager1->AddPage(AdvOfficePager11, QStringLiteral("Menger Sponge"));
    AdvGlowButton1 = new TAdvGlowButton(QStringLiteral("Iterate"), AdvOfficePager11);
    AdvGlowButton1->setGeometry(16, 14, 100, 35);
    AdvGlowButton2 = new TAdvGlowButton(QStringLiteral("Reset"), AdvOfficePager11);
    AdvGlowButton2->setGeometry(16, 14, 100, 35);
    AdvGlowButton2->hide();
    Label1 = makeLabel(AdvOfficePager11, 138, 24, QStringLiteral("Iterations: 0"));
    Label2 = makeLabel(AdvOfficePager11, 249, 24, QStringLiteral("Show Layer:"));
    AdvSpinEdit1 = makeSpinEdit(AdvOfficePager11, QRect(335, 22, 89, 26), 0, 10);
    nameAfter(AdvSpinEdit1, Label2);
    setTabOrder(AdvGlowButton1, AdvGlowButton2);
    setTabOrder(AdvGlowButton2, AdvSpinEdit1);
}

void TForm1::buildspherepage()
{
    AdvOfficePager12 = new TAdvOfficePage;
    AdvOfficePager1->AddPage(AdvOfficePager12, QStringLiteral("Sphere"));
    Label11 = makeLabel(AdvOfficePager12, 16, 19, QStringLiteral("Diameter:"));
    AdvSpinEdit2 = makeSpinEdit(AdvOfficePager12, QRect(79, 17, 121, 26), 10, TShape::widestDiameter);
    Label12 = makeLabel(AdvOfficePager12, 215, 19, QStringLiteral("Layer:"));
    AdvSpinEdit3 = makeSpinEdit(AdvOfficePager12, QRect(257, 17, 96, 26), 0, 64);
    Label13 = makeLabel(AdvOfficePager12, 376, 19,
                        QStringLiteral("The gray block are the blocks from the previous layer for orientation"));
    nameAfter(AdvSpinEdit2, Label11);
    nameAfter(AdvSpinEdit3, Label12);
    setTabOrder(AdvSpinEdit2, AdvSpinEdit3);
    buildsolidrow();
    AdvOfficePager1->setCurrentWidget(AdvOfficePager11);
}

// "Wall:" and "Dome", with the note on the wall, made here and placed to
// the page's width, as the legend is, by TSphereRowLayout.
void TForm1::buildsolidrow()
{
    Label18 = makeLabel(AdvOfficePager12, 0, 0, QStringLiteral("Wall:"));
    AdvSpinEdit4 = makeSpinEdit(AdvOfficePager12, QRect(0, 0, 121, AdvSpinEdit2->height()), 1,
                                TShape::ballwall(AdvSpinEdit2->Value()));
    AdvSpinEdit4->MinValue = 1;
    CheckBox1 = new QCheckBox(QStringLiteral("Dome"), AdvOfficePager12);
    CheckBox1->adjustSize();
    CheckBox1->setAccessibleName(QStringLiteral("Dome"));
    wallnote = makeLabel(AdvOfficePager12, 0, 0, QString());
    wallnote->setMinimumWidth(wallnote->fontMetrics().horizontalAdvance(QStringLiteral("solid")) + 4);
    describe(wallnote, QStringLiteral("Whether the wall fills the ball"));
    nameAfter(AdvSpinEdit4, Label18);
    setTabOrder(AdvSpinEdit3, AdvSpinEdit4);
    setTabOrder(AdvSpinEdit4, CheckBox1);
    new TSphereRowLayout(*this);
}

// The handlers are set only now, so that no change event fires while the
// fields take their initial values.
void TForm1::connecthandlers()
{
    AdvGlowButton1->OnClick = [this](QObject* sender) { AdvGlowButton1Click(sender); };
    AdvGlowButton2->OnClick = [this](QObject* sender) { AdvGlowButton2Click(sender); };
    AdvSpinEdit1->OnChange = [this](QObject* sender) { AdvSpinEdit1Change(sender); };
    AdvSpinEdit2->OnChange = [this](QObject* sender) { AdvSpinEdit2Change(sender); };
    AdvSpinEdit3->OnChange = [this](QObject* sender) { AdvSpinEdit3Change(sender); };
    AdvSpinEdit4->OnChange = [this](QObject* sender) { AdvSpinEdit4Change(sender); };
    connect(CheckBox1, &QCheckBox::toggled, this,
            [this] { fire([this](QObject* sender) { CheckBox1Click(sender); }, CheckBox1); });
    PaintBox1->OnMouseMove = [this](QObject* sender) { PaintBox1MouseMove(sender); };
    PaintBox1->OnMouseLeave = [this](QObject* sender) { PaintBox1MouseLeave(sender); };
    PaintBox1->OnMouseWheelUp = [this](QObject* sender) { PaintBox1MouseWheelUp(sender); };
    PaintBox1->OnMouseWheelDown = [this](QObject* sender) { PaintBox1MouseWheelDown(sender); };
    PaintBox1->OnResize = [this](QObject* sender) { PaintBox1Resize(sender); };
}

void TForm1::FormCreate(QObject*)
{
    createsphere();
    PaintBox1->Canvas().Brush.Color = clWhite;
    PaintBox1->Canvas().Pen.Color = clBlack;
}

std::int32_t TForm1::getlength() const
{
    return PaintBox1->width() > PaintBox1->height() ? PaintBox1->height() : PaintBox1->width();
}

void TForm1::changesize(TAdvSpinEdit& layerfield, std::int32_t ns)
{
    layerfield.MaxValue = ns - 1;
}

void TForm1::writereadout(std::int32_t n, std::int32_t r)
{
    Label4->SetCaption(QString::number(n));
    Label6->SetCaption(QString::number(r));
    Label9->SetCaption(QString::number(Round(n / 64.0)));
    Label10->SetCaption(QString::number(Round(r / 64.0)));
    LayerStacks->setText(QStringLiteral("That layer: ") + fromUtf8(stackstext(n)));
    RestStacks->setText(QStringLiteral("The rest: ") + fromUtf8(stackstext(r)));
}
