// The line in the side panel that names what is drawn, the group "Under the
// pointer:" below it, which reads the drawn grid under the pointer, and the
// wheel over the drawing area, which steps the layer field of the page in
// front.

#include "main/buildkeeper.h"
#include "main/cellcursor.h"
#include "main/form1.h"
#include "main/shapespage.h"
#include "core/wrapatblanks.h"
#include "pointer/pointertexts.h"
#include "toolkit/controls.h"
#include "toolkit/paintbox.h"
#include "toolkit/panels.h"
#include "toolkit/spinedit.h"
#include "toolkit/texts.h"

#include <QStringList>

#include <algorithm>

namespace {

// Below the read-out, on its grid: headings at 15, lines at 33, 22 apart.
constexpr int headingLeft = 15;
constexpr int lineLeft = 33;
constexpr int lineStep = 22;
// A wrapped line keeps this much of the panel free at the right.
constexpr int rightMargin = 8;

// Breaks a line only at its blanks, so that a run such as "6–11" always stays
// on one line.
QString wrapAtBlanks(const QString& text, const QFontMetrics& metrics, int width)
{
    const auto advance = [&metrics](const std::string& piece) {
        return static_cast<std::size_t>(std::max(metrics.horizontalAdvance(QString::fromStdString(piece)), 0));
    };
    QStringList lines;
    for (const std::string& line : wrapatblanks(text.toStdString(), static_cast<std::size_t>(std::max(width, 0)), advance))
        lines << QString::fromStdString(line);
    return lines.join(u'\n');
}

QString fitOrWrap(const QString& text, const QFontMetrics& metrics, int width)
{
    return metrics.horizontalAdvance(text) <= width ? text : wrapAtBlanks(text, metrics, width);
}

// A line too long for the width breaks first after its colon, so that the
// solid's name stays whole where it fits.
QString wrapAfterColon(const QString& text, const QFontMetrics& metrics, int width)
{
    const qsizetype colon = text.indexOf(QStringLiteral(": "));
    if (colon < 0)
        return fitOrWrap(text, metrics, width);
    if (metrics.horizontalAdvance(text) <= width)
        return text;
    return fitOrWrap(text.left(colon + 1), metrics, width) + u'\n' +
           fitOrWrap(text.mid(colon + 2), metrics, width);
}

// The next line down from one that may have wrapped into several rows.
int below(const TLabel* line)
{
    return line->y() + line->height() + lineStep - line->fontMetrics().height();
}

} // namespace

void TForm1::buildpointer()
{
    QWidget* side = AdvSmoothPanel2;
    Label14 = new TLabel(QString::fromUtf8(pointertexts::heading), side);
    for (TLabel** line : {&Label15, &Label16, &Label17})
        *line = new TLabel(QString(), side);
    // Empty while the pointer is off the grid, so a screen reader reads what
    // each line is for.
    Label15->setAccessibleDescription(QStringLiteral("The cell under the pointer"));
    Label16->setAccessibleDescription(QStringLiteral("The blocks of the row under the pointer"));
    Label17->setAccessibleDescription(QStringLiteral("The blocks of the column under the pointer"));
    nothingline = shownline(TDrawnLayer());
    noteshown(TDrawnLayer(), nothingline);
    placepointerlines();
}

// Each line starts below the one before, however many rows it wrapped into.
void TForm1::placepointerlines()
{
    const TLabel* above = DrawnLine;
    if (BuildStanding && !BuildStanding->isHidden()) {
        BuildStanding->move(headingLeft, below(DrawnLine));
        above = BuildStanding;
    }
    Label14->move(headingLeft, below(above));
    int top = Label14->y() + lineStep;
    for (TLabel* line : {Label15, Label16, Label17}) {
        line->move(lineLeft, top);
        top = below(line);
    }
}

// Read from the record the pointer reads, so it names exactly what is drawn.
TForm1::TShownLine TForm1::shownline(const TDrawnLayer& drawn) const
{
    QString name = fromUtf8(pointertexts::drawnline(drawn));
    if (buildkeeper && !drawn.nothing() && drawn.layer() < drawn.shape().layers()) {
        if (const TWorldPlace place = buildkeeper->records.place(drawn.shape()); place.set)
            name += QStringLiteral(", ") + fromUtf8(place.heightwords(drawn.layer()));
    }
    if (buildkeeper && !drawn.nothing() && buildkeeper->records.built(drawn.shape(), drawn.layer()))
        name += QStringLiteral(", built");
    const QString caption = wrapAfterColon(name, DrawnLine->fontMetrics(), DrawnLine->width());
    return {caption, name, onerow + static_cast<int>(caption.count(u'\n')) * rowstep};
}

TWorldPlace TForm1::worldplace() const
{
    return buildkeeper && !shown.nothing() ? buildkeeper->records.place(shown.shape()) : TWorldPlace{};
}

TAdvSpinEdit* TForm1::layerfield() const
{
    if (shapespage && AdvOfficePager1->currentWidget() == shapespage->page)
        return shapespage->LayerField;
    return AdvOfficePager1->currentWidget() == AdvOfficePager12 ? AdvSpinEdit3 : AdvSpinEdit1;
}

void TForm1::PaintBox1MouseMove(QObject*)
{
    showpointer();
}

void TForm1::PaintBox1MouseLeave(QObject*)
{
    showpointer();
}

void TForm1::PaintBox1MouseWheelUp(QObject*)
{
    layerfield()->StepUp();
}

void TForm1::PaintBox1MouseWheelDown(QObject*)
{
    layerfield()->StepDown();
}

void TForm1::noteshown(TDrawnLayer drawn, TShownLine line)
{
    if (line.name.isNull())
        line = drawn.nothing() ? nothingline : shownline(drawn);
    shown = std::move(drawn);
    hidden = TDrawnLayer();
    // The line of nothing drawn, which every handler shows for a moment
    // before it draws, leaves the rows as they are, so that the group below
    // moves only for a drawing that needs it to.
    const bool moves = shown.nothing() ? DrawnLine->height() < line.height : DrawnLine->height() != line.height;
    DrawnLine->setText(line.caption);
    DrawnLine->setAccessibleName(line.name);
    if (moves) {
        DrawnLine->resize(DrawnLine->width(), line.height);
        placepointerlines();
    }
    showpointer();
    emit shownChanged();
}

// Only what is still on the screen is read: the part of the picture that a
// shrink of the drawing area cut off reads as nothing.
void TForm1::showpointer()
{
    pointertexts::TLines lines;
    const std::optional<QPoint> at = PaintBox1->pointer();
    if (const std::optional<QPoint> on = cellcursor && cellcursor->speaks() ? cellcursor->point() : drawnpoint(at))
        lines = pointertexts::at(shown, on->x(), on->y(), worldplace());
    const QFontMetrics metrics = Label15->fontMetrics();
    const int width = AdvSmoothPanel2->width() - lineLeft - rightMargin;
    const QString cell = wrapAtBlanks(fromUtf8(lines.cell), metrics, width);
    const QString row = wrapAtBlanks(fromUtf8(lines.row), metrics, width);
    const QString column = wrapAtBlanks(fromUtf8(lines.column), metrics, width);
    if (cell == Label15->Caption() && row == Label16->Caption() && column == Label17->Caption())
        return;
    Label15->SetCaption(cell);
    Label16->SetCaption(row);
    Label17->SetCaption(column);
    placepointerlines();
}
