// A random session with the whole window. From a seed, thousands of events go
// through the real controls: clicks on "Iterate", "Reset" and the pager's
// tabs, digits, erasing, refused characters, step keys, held spin buttons,
// Tab and clicks that move the focus, window resizes and pastes of hostile
// texts. The session keeps its own model of the three spin fields (their
// reading, bounds, typing, paste check, steps, the correction on leaving and
// the change handler runs) and of the window's state. After every event each
// field's text and caret, each change handler run with the text it saw, the
// read-out and the squares drawn are checked against that model, the sponge's
// digit rule and the sphere's shell rule, never by asking the code under test.
// Only what is not the fields' to decide is taken from the window: where the
// focus went, where a click put the caret and how often a held button
// repeated.
//
// Environment:
//   QUARRYMATE_SEEDS   comma-separated seeds to run (default 1,2,3,4)
//   QUARRYMATE_EVENTS  events for each seed (default 1500)
// A failure prints its seed and every event that led to it, so that it can be
// run again alone: QUARRYMATE_SEEDS=<seed> QUARRYMATE_EVENTS=<events>.

#include "digitrule.h"
#include "offsetrule.h"
#include "picture.h"
#include "pointerrule.h"
#include "shellrule.h"
#include "sphere/sphere.h"
#include "testmain.h"
#include "toolkit/handlers.h"
#include "windowtest.h"

#include <QClipboard>
#include <QElapsedTimer>
#include <QFocusEvent>
#include <QLineEdit>
#include <QMessageBox>
#include <QRegularExpression>
#include <QResizeEvent>
#include <QToolButton>
#include <QWheelEvent>

#include <algorithm>
#include <array>
#include <cmath>
#include <functional>
#include <limits>
#include <memory>
#include <optional>
#include <random>
#include <utility>
#include <vector>

namespace {

constexpr qint64 hangMs = 5000;
constexpr qint64 largestDiameter = 64;
constexpr int deepestLevel = 4;
// Held buttons start repeating sooner than on a desktop, so that a session
// can hold them often and still stay short.
constexpr int repeatDelayMs = 30;
constexpr int repeatIntervalMs = 15;

QList<quint64> seeds()
{
    const QString chosen = qEnvironmentVariable("QUARRYMATE_SEEDS");
    if (chosen.trimmed().isEmpty())
        return {1, 2, 3, 4};
    QList<quint64> list;
    for (const QString& part : chosen.split(u',', Qt::SkipEmptyParts)) {
        bool ok = false;
        const quint64 seed = part.trimmed().toULongLong(&ok);
        if (ok)
            list.append(seed);
        else
            qWarning("QUARRYMATE_SEEDS: \"%s\" is not a seed", qPrintable(part));
    }
    if (list.isEmpty()) {
        qWarning("QUARRYMATE_SEEDS names no seed; running the seeds 1,2,3,4");
        return {1, 2, 3, 4};
    }
    return list;
}

int eventsPerSeed()
{
    bool ok = false;
    const int events = qEnvironmentVariableIntValue("QUARRYMATE_EVENTS", &ok);
    if (ok && events > 0)
        return events;
    if (qEnvironmentVariableIsSet("QUARRYMATE_EVENTS"))
        qWarning("QUARRYMATE_EVENTS is not a number of events; running 1500");
    return 1500;
}

QStringList hostileTexts()
{
    return {QString(),
            QStringLiteral(" 12 "),
            QStringLiteral("+7"),
            QStringLiteral("-0"),
            QStringLiteral("-5"),
            QStringLiteral("3.5"),
            QStringLiteral("1e3"),
            QStringLiteral("0x10"),
            QStringLiteral("2147483647"),
            QStringLiteral("2147483648"),
            QStringLiteral("-2147483649"),
            QString(1000, u'7'),
            QStringLiteral("\u0661\u0662"),
            QStringLiteral("1,5"),
            QStringLiteral("NaN"),
            QStringLiteral("7") + QChar(u'\0'),
            QString::fromUtf8("\xF0\x9F\x98\x80")};
}

// A text as the log shows it: control and non-ASCII characters escaped, long
// texts cut short.
QString shown(const QString& text)
{
    if (text.size() > 24)
        return QStringLiteral("%1... (%2 characters)").arg(shown(text.left(8))).arg(text.size());
    QString out;
    for (QChar c : text) {
        if (c.unicode() < 0x20 || c.unicode() > 0x7E)
            out += QStringLiteral("\\u%1").arg(c.unicode(), 4, 16, QChar(u'0'));
        else
            out += c;
    }
    return u'"' + out + u'"';
}

// ---- The spin field, as the session expects it to behave ----

constexpr qint64 lowest32 = std::numeric_limits<qint32>::min();
constexpr qint64 highest32 = std::numeric_limits<qint32>::max();
// A line edit holds at most this many characters.
constexpr qsizetype longestText = 32767;

// The text without its blanks at either end; a blank is any character up to
// the space, control characters included.
QString withoutBlanks(const QString& text)
{
    static const QRegularExpression ends(QStringLiteral("^[\\x{0}-\\x{20}]+|[\\x{0}-\\x{20}]+$"));
    return QString(text).remove(ends);
}

// The field's reading of a text: 0 when only blanks are left, the whole
// number when it is one within 32 bits, the lower bound for anything else.
qint64 readField(const QString& text, qint64 lower)
{
    static const QRegularExpression whole(QStringLiteral("^[+-]?[0-9]+$"));
    const QString number = withoutBlanks(text);
    if (number.isEmpty())
        return 0;
    if (!whole.match(number).hasMatch())
        return lower;
    bool ok = false;
    const qlonglong value = number.toLongLong(&ok);
    return ok && value >= lowest32 && value <= highest32 ? value : lower;
}

// A paste may bring a sign, digits and one decimal point with a digit beside it.
bool pastable(const QString& text)
{
    static const QRegularExpression number(QStringLiteral("^[+-]?([0-9]+[.]?[0-9]*|[.][0-9]+)$"));
    return number.match(withoutBlanks(text)).hasMatch();
}

// No bounds when both are 0; otherwise the lower bound is tried first.
qint64 bounded(qint64 value, qint64 lower, qint64 upper)
{
    if (lower == 0 && upper == 0)
        return value;
    if (value < lower)
        return lower;
    return std::min(value, upper);
}

// Which keyboard convention the platform follows for an arrow key pressed
// over a selection, found once on a plain line edit.
bool arrowsStopAtSelection()
{
    static const bool stops = [] {
        QLineEdit probe(QStringLiteral("abc"));
        probe.selectAll();
        QTest::keyClick(&probe, Qt::Key_Left);
        return probe.cursorPosition() == 0;
    }();
    return stops;
}

// One spin field as the session expects it: its text, its bounds and the
// caret of the line edit it is, moved by the same keys. Every change of the
// text is one run of the field's change handler.
struct FieldModel
{
    QString text;
    qint64 lower = 0;
    qint64 upper = 0;
    qsizetype cursor = 0;
    // The selection runs from `from` up to `to`; none when they are equal.
    qsizetype from = 0;
    qsizetype to = 0;

    qint64 value() const { return readField(text, lower); }
    bool selected() const { return to > from; }
    qsizetype start() const { return selected() ? from : cursor; }
    void deselect() { from = to = 0; }
    void moveTo(qsizetype at)
    {
        cursor = at;
        deselect();
    }
    void selectAll()
    {
        from = 0;
        to = cursor = text.size();
    }
    void replaceSelection(const QString& with)
    {
        const qsizetype at = start();
        text = text.left(at) + with + text.mid(at + (to - from));
        moveTo(at + with.size());
    }
    void write(qint64 number)
    {
        text = QString::number(number);
        moveTo(text.size());
    }

    void type(QChar digit)
    {
        if (text.size() - (to - from) < longestText)
            replaceSelection(QString(digit));
    }
    void backspace()
    {
        if (selected())
            replaceSelection({});
        else if (cursor > 0)
            text.remove(--cursor, 1);
    }
    void del()
    {
        if (selected())
            replaceSelection({});
        else if (cursor < text.size())
            text.remove(cursor, 1);
    }
    // Left and Right leave a selection at its ends, or, in the keyboard
    // convention of some platforms, move on from the cursor.
    void left() { moveTo(selected() && arrowsStopAtSelection() ? from : std::max<qsizetype>(cursor - 1, 0)); }
    void right() { moveTo(selected() && arrowsStopAtSelection() ? to : std::min(cursor + 1, text.size())); }
    void paste(const QString& clip)
    {
        const QString result = text.left(start()) + clip + text.mid(start() + (to - from));
        if (!clip.isEmpty() && result.size() <= longestText && pastable(result))
            replaceSelection(clip);
    }
    void step(qint64 by) { write(bounded(std::clamp(value() + by, lowest32, highest32), lower, upper)); }
    // Leaving keeps a text of blanks as it is; any other text is brought
    // within the bounds.
    void leave()
    {
        deselect();
        if (withoutBlanks(text).isEmpty())
            return;
        if (bounded(value(), lower, upper) != value())
            write(bounded(value(), lower, upper));
    }
    // Tab brings the focus in with the whole text selected.
    void tabbedIn()
    {
        if (!selected())
            selectAll();
    }
};

// ---- What the drawing area should show ----

// length / parts to the nearest whole number, a half going to the even one.
qint64 roundedShare(qint64 length, qint64 parts)
{
    const qint64 whole = length / parts;
    const qint64 left = length % parts;
    return whole + (2 * left > parts || (2 * left == parts && whole % 2 == 1) ? 1 : 0);
}

enum class Seen { yes, no, unsure };

Seen both(Seen a, Seen b)
{
    if (a == Seen::no || b == Seen::no)
        return Seen::no;
    return a == Seen::yes && b == Seen::yes ? Seen::yes : Seen::unsure;
}

// Whether a square from `from` to `to` along one axis, each end rounded to
// the nearest pixel (a half to the even one) when drawn, shows its inside
// within `edge` pixels: it needs a pixel between its two outlines, inside the
// area. The ends are reals, summed differently by the model, so an end within
// a hair of a half pixel may round either way.
Seen insideShows(double from, double to, int edge)
{
    constexpr double hair = 1e-7;
    bool any = false;
    bool all = true;
    for (double a : {from - hair, from + hair}) {
        for (double b : {to - hair, to + hair}) {
            const double x1 = std::nearbyint(a);
            const double x2 = std::nearbyint(b);
            const bool shows = x2 - x1 >= 3 && x1 + 1 < edge;
            any = any || shows;
            all = all && shows;
        }
    }
    return all ? Seen::yes : any ? Seen::unsure : Seen::no;
}

// The squares that should show: black ones between `lowest` and `highest`
// (they differ only where rounding decides), and gray ones.
struct Squares
{
    qint64 lowest = 0;
    qint64 highest = 0;
    qint64 gray = 0;
};

// True when the sponge, split `splits` times, has a block in that column and
// row of the layer: at no split do two of the three base-3 digits equal 1.
bool spongeBlock(qint64 column, qint64 row, qint64 layer, int splits)
{
    for (int i = 0; i < splits; ++i, column /= 3, row /= 3, layer /= 3) {
        if ((column % 3 == 1) + (row % 3 == 1) + (layer % 3 == 1) >= 2)
            return false;
    }
    return true;
}

// The squares that the last handler drew on an area of the size kept; a
// resize draws them again at the new size, as long as some square of them
// showed when they were drawn.
struct Drawing
{
    enum class Solid { none, sponge, sphere };
    Solid solid = Solid::none;
    bool known = true;
    qint64 layer = 0;
    int splits = 0;
    double side = 0;
    qint64 diameter = 0;
    qint64 square = 0;
    QSize kept;
    bool redraws = false;
};

Squares spongeSquares(const Drawing& drawing)
{
    const qint64 layers = digitrule::layers(drawing.splits);
    Squares squares;
    if (drawing.layer < 0 || drawing.layer >= layers)
        return squares;
    const double length = drawing.side / static_cast<double>(layers);
    for (qint64 column = 0; column < layers; ++column) {
        const Seen across = insideShows(column * length, (column + 1) * length, drawing.kept.width());
        for (qint64 row = 0; row < layers; ++row) {
            if (across == Seen::no || !spongeBlock(column, row, drawing.layer, drawing.splits))
                continue;
            const Seen seen = both(across, insideShows(row * length, (row + 1) * length, drawing.kept.height()));
            squares.lowest += seen == Seen::yes;
            squares.highest += seen != Seen::no;
        }
    }
    return squares;
}

Squares sphereSquares(const Drawing& drawing)
{
    const qint64 d = drawing.diameter;
    const qint64 layer = drawing.layer;
    const qint64 side = drawing.square;
    Squares squares;
    for (qint64 i = 0; i < d; ++i) {
        for (qint64 j = 0; j < d; ++j) {
            const bool inside = side >= 3 && i * side + 1 < drawing.kept.width() && j * side + 1 < drawing.kept.height();
            if (!inside)
                continue;
            const bool black = shellrule::inShell(d, i, j, layer);
            squares.lowest += black;
            squares.gray += !black && layer > 0 && shellrule::inShell(d, i, j, layer - 1);
        }
    }
    squares.highest = squares.lowest;
    return squares;
}

// Whether any square of the drawing covers a pixel and holds a block, black
// or gray: a drawing of none leaves nothing for a resize to draw again.
bool anythingShows(const Drawing& drawing)
{
    const qint64 layer = drawing.layer;
    if (drawing.solid == Drawing::Solid::sponge) {
        const qint64 across = digitrule::layers(drawing.splits);
        const auto side = static_cast<qint64>(drawing.side);
        const auto covers = [&](qint64 c) {
            return pointerrule::spongeEdge(c + 1, side, across) > pointerrule::spongeEdge(c, side, across);
        };
        for (qint64 column = 0; column < across; ++column) {
            for (qint64 row = 0; row < across; ++row) {
                if (covers(column) && covers(row) && spongeBlock(column, row, layer, drawing.splits))
                    return true;
            }
        }
        return false;
    }
    if (drawing.solid != Drawing::Solid::sphere || drawing.square <= 0)
        return false;
    const qint64 d = drawing.diameter;
    for (qint64 i = 0; i < d; ++i) {
        for (qint64 j = 0; j < d; ++j) {
            if (shellrule::inShell(d, i, j, layer) || (layer > 0 && shellrule::inShell(d, i, j, layer - 1)))
                return true;
        }
    }
    return false;
}

Squares expectedSquares(const Drawing& drawing)
{
    switch (drawing.solid) {
    case Drawing::Solid::sponge:
        return spongeSquares(drawing);
    case Drawing::Solid::sphere:
        return sphereSquares(drawing);
    case Drawing::Solid::none:
        break;
    }
    return {};
}

// What the window should hold and show, worked out event by event.
struct Model
{
    std::array<FieldModel, 3> fields;
    int iteration = 0;
    bool sponge = false;
    std::optional<double> spongeSide;
    qint64 diameter = 10;
    std::optional<qint64> drawsize = 0;
    // Whether a diameter has set the square size, and which one: "Layer:"
    // sizes the squares for that diameter on the area as it is.
    bool drawsized = false;
    qint64 sizedDiameter = 0;
    QStringList readout = {"0", "0", "", ""};
    QString iterations = QStringLiteral("Iterations: 0");
    int errorBoxes = 0;
    Drawing drawing;
    // The change handler runs the session expects, with the text each sees.
    std::vector<std::pair<int, QString>> calls;
};

// Sees every size the drawing area takes.
class ResizeWatch : public QObject
{
public:
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::Resize)
            sizes.push_back(static_cast<QResizeEvent*>(event)->size());
        return false;
    }

    std::vector<QSize> sizes;
};

// One thing an event did to the window, in the order it happened. The
// focus moves come from watching the fields; the rest the events add.
struct Step
{
    enum class Act {
        focusIn, focusOut, caret, digit, backspace, del, home, end, left, right, selectAll,
        refused, step, hold, paste, iterate, reset
    };
    explicit Step(Act act, int field = -1)
        : act(act)
        , field(field)
    {
    }

    Act act;
    int field;
    Qt::FocusReason reason = Qt::OtherFocusReason;
    QChar digit;
    qint64 by = 0;
    int repeats = 1;
    QString clip;
    qsizetype cursor = 0;
    qsizetype from = 0;
    qsizetype to = 0;
};

// Sees the focus enter and leave the fields.
class FocusWatch : public QObject
{
public:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() != QEvent::FocusIn && event->type() != QEvent::FocusOut)
            return false;
        for (int i = 0; i < 3; ++i) {
            if (watched != fields[i])
                continue;
            Step step{event->type() == QEvent::FocusIn ? Step::Act::focusIn : Step::Act::focusOut, i};
            step.reason = static_cast<QFocusEvent*>(event)->reason();
            steps->push_back(step);
        }
        return false;
    }

    std::array<QObject*, 3> fields{};
    std::vector<Step>* steps = nullptr;
};

class Session
{
public:
    explicit Session(quint64 seed);
    // Runs the events; the first problem found, or an empty text.
    QString run(int events);

private:
    enum Field { showLayer, diameter, layer };
    using Texts = std::array<QString, 3>;

    struct Event
    {
        QString what;
        bool resize = false;
    };

    int below(int n) { return static_cast<int>(random() % static_cast<quint64>(n)); }
    bool chance(int percent) { return below(100) < percent; }
    static QString name(int field);
    Texts texts() const;
    QString changes(const Texts& before) const;
    bool reachable(QWidget* widget, QPoint at) const;
    QSize area() const { return form->PaintBox1->size(); }
    std::vector<int> visibleFields() const;
    void add(Step::Act act, int field);
    void addCaret(int field);

    Event perform();
    int focusField(Event& event);
    bool clickIterate(Event& event);
    bool clickReset(Event& event);
    bool clickButton(Event& event, QWidget* button, const char* caption);
    bool switchPage(Event& event);
    bool typeDigit(Event& event);
    bool erase(Event& event);
    bool moveCursor(Event& event);
    bool typeRefused(Event& event);
    bool stepKey(Event& event);
    bool holdButton(Event& event);
    bool tabAway(Event& event);
    bool clickField(Event& event);
    bool resizeWindow(Event& event);
    bool paste(Event& event);
    bool movePointer(Event& event);
    bool turnWheel(Event& event);
    QPoint somewhereOnTheArea();

    void follow(const Event& event);
    void apply(const Step& step);
    void hold(const Step& step);
    void edit(int field, const std::function<void(FieldModel&)>& change);
    void fieldChanged(int field);
    void showLayerRan();
    void diameterRan();
    void layerRan();
    void iterateRan();
    void resetRan();
    void drawSponge();
    void drawSphere();

    void check(qint64 ms);
    void checkReadout();
    void checkState();
    void checkFields();
    void checkDrawing();
    void checkPointer();
    void closeErrorBoxes();
    void activate();
    void note(const QString& text);
    template <class Shown, class Expected>
    void same(const char* what, const Shown& shown, const Expected& expected);
    void report() const;

    quint64 seed;
    std::mt19937_64 random;
    // Filled while the window works, so they outlive it.
    std::vector<Step> steps;
    // The change handler runs the window made, with the text each saw.
    std::vector<std::pair<int, QString>> calls;
    ResizeWatch watch;
    FocusWatch focusWatch;
    std::unique_ptr<TForm1> form;
    std::array<TAdvSpinEdit*, 3> fields{};
    Model model;
    QStringList log;
    QStringList problems;
    int events = 0;
    int undrawn = 0;
    int handlerRuns = 0;
    std::optional<std::pair<qint64, qint64>> counted;
    qint64 countedKey = 0;
    bool countedGray = false;
};

Session::Session(quint64 seed)
    : seed(seed)
    , random(seed)
    , form(windowtest::open())
{
    fields = {form->AdvSpinEdit1, form->AdvSpinEdit2, form->AdvSpinEdit3};
    // The fields as the window builds them; from here on the session works
    // out every text itself.
    const std::array<qint64, 3> values{0, 10, 0};
    const std::array<qint64, 3> uppers{10, 64, 64};
    for (int i = 0; i < 3; ++i) {
        FieldModel& field = model.fields[i];
        field.write(values[i]);
        field.upper = uppers[i];
    }
    focusWatch.steps = &steps;
    for (int i = 0; i < 3; ++i) {
        TAdvSpinEdit* field = fields[i];
        for (QToolButton* button : {field->upButton(), field->downButton()}) {
            button->setAutoRepeatDelay(repeatDelayMs);
            button->setAutoRepeatInterval(repeatIntervalMs);
        }
        focusWatch.fields[i] = field;
        field->installEventFilter(&focusWatch);
        field->OnChange = [this, i, handler = field->OnChange](QObject* sender) {
            calls.emplace_back(i, fields[i]->text());
            handler(sender);
        };
    }
    form->PaintBox1->installEventFilter(&watch);
    model.drawing.kept = area();
}

QString Session::run(int count)
{
    for (int i = 0; i < count && problems.isEmpty(); ++i) {
        if (!form->isActiveWindow())
            activate();
        const Texts before = texts();
        watch.sizes.clear();
        QElapsedTimer timer;
        timer.start();
        const Event event = perform();
        const qint64 ms = timer.elapsed();
        ++events;
        log << event.what + changes(before);
        follow(event);
        check(ms);
    }
    // The drawing cannot be worked out when the area changed size while a
    // handler drew; that must stay rare.
    if (problems.isEmpty() && undrawn * 50 > events)
        problems << QStringLiteral("the drawing went unchecked after %1 of %2 events, more than one in 50")
                        .arg(undrawn)
                        .arg(events);
    qInfo("seed %llu: %d events, %d change handler runs, the drawing checked after %d of them",
          seed, events, handlerRuns, events - undrawn);
    if (problems.isEmpty())
        return {};
    report();
    return QStringLiteral("seed %1, event %2: %3").arg(seed).arg(log.size()).arg(problems.front());
}

QString Session::name(int field)
{
    static const std::array<QString, 3> names{QStringLiteral("Show Layer"), QStringLiteral("Diameter"),
                                              QStringLiteral("Layer")};
    return names[field];
}

Session::Texts Session::texts() const
{
    return {fields[0]->text(), fields[1]->text(), fields[2]->text()};
}

// The fields whose text the event changed, as the log shows them.
QString Session::changes(const Texts& before) const
{
    QString text;
    const Texts after = texts();
    for (int i = 0; i < 3; ++i) {
        if (after[i] != before[i])
            text += QStringLiteral("; %1 now %2").arg(name(i), shown(after[i]));
    }
    return text;
}

// A person can click only what shows inside the window, uncovered.
bool Session::reachable(QWidget* widget, QPoint at) const
{
    if (!widget->isVisible())
        return false;
    const QPoint inForm = widget->mapTo(form.get(), at);
    return form->rect().contains(inForm) && form->childAt(inForm) == widget;
}

std::vector<int> Session::visibleFields() const
{
    std::vector<int> shownFields;
    for (int i = 0; i < 3; ++i) {
        if (fields[i]->isVisible())
            shownFields.push_back(i);
    }
    return shownFields;
}

void Session::add(Step::Act act, int field)
{
    steps.emplace_back(act, field);
}

// Where a click puts the caret depends on the font; the session takes it from
// the field.
void Session::addCaret(int field)
{
    Step step{Step::Act::caret, field};
    step.cursor = fields[field]->cursorPosition();
    if (fields[field]->hasSelectedText()) {
        step.from = fields[field]->selectionStart();
        step.to = fields[field]->selectionEnd();
    }
    steps.push_back(step);
}

// ---- The events ----

Session::Event Session::perform()
{
    struct Kind
    {
        int weight;
        bool (Session::*act)(Event&);
    };
    // Every kind of event, with how often it comes.
    static constexpr Kind kinds[] = {
        {6, &Session::clickIterate}, {4, &Session::clickReset},   {6, &Session::switchPage},
        {18, &Session::typeDigit},   {8, &Session::erase},        {4, &Session::moveCursor},
        {5, &Session::typeRefused},  {12, &Session::stepKey},     {1, &Session::holdButton},
        {5, &Session::tabAway},      {6, &Session::clickField},   {3, &Session::resizeWindow},
        {10, &Session::paste},       {6, &Session::movePointer},  {5, &Session::turnWheel},
    };
    int total = 0;
    for (const Kind& kind : kinds)
        total += kind.weight;
    for (;;) {
        int pick = below(total);
        const Kind* chosen = kinds;
        while (pick >= chosen->weight)
            pick -= (chosen++)->weight;
        Event event;
        if ((this->*chosen->act)(event))
            return event;
    }
}

// The field that has the focus, after clicking one of those shown if none
// has it; -1 when none can be clicked.
int Session::focusField(Event& event)
{
    for (int i : visibleFields()) {
        if (fields[i]->hasFocus())
            return i;
    }
    std::vector<int> clickable;
    for (int i : visibleFields()) {
        if (reachable(fields[i], QPoint(6, fields[i]->height() / 2)))
            clickable.push_back(i);
    }
    if (clickable.empty())
        return -1;
    const int i = clickable[below(static_cast<int>(clickable.size()))];
    QTest::mouseClick(fields[i], Qt::LeftButton, {}, QPoint(6, fields[i]->height() / 2));
    addCaret(i);
    event.what += QStringLiteral("click %1, ").arg(name(i));
    return i;
}

bool Session::clickIterate(Event& event)
{
    if (!clickButton(event, form->AdvGlowButton1, "Iterate"))
        return false;
    add(Step::Act::iterate, -1);
    return true;
}

bool Session::clickReset(Event& event)
{
    if (!clickButton(event, form->AdvGlowButton2, "Reset"))
        return false;
    add(Step::Act::reset, -1);
    return true;
}

bool Session::clickButton(Event& event, QWidget* button, const char* caption)
{
    const QPoint at = button->rect().center();
    if (!reachable(button, at))
        return false;
    QTest::mouseClick(button, Qt::LeftButton, {}, at);
    event.what = QStringLiteral("click %1").arg(QLatin1String(caption));
    return true;
}

// A point of the drawing area; QTest reads (0, 0) as the area's middle.
QPoint Session::somewhereOnTheArea()
{
    const QSize size = area();
    return {1 + below(std::max(1, size.width() - 1)), below(std::max(1, size.height()))};
}

bool Session::movePointer(Event& event)
{
    if (area().width() < 2 || area().height() < 1)
        return false;
    const QPoint at = somewhereOnTheArea();
    quarrymatetest::movePointer(form->PaintBox1, at);
    static_cast<void>(QTest::qWaitFor([&] { return form->PaintBox1->pointer() == std::optional<QPoint>(at); }, 1000));
    event.what = QStringLiteral("pointer to (%1, %2)").arg(at.x()).arg(at.y());
    return true;
}

// A notch, or one made of eight turns of 15 as a high-resolution wheel sends
// it: one step of the layer field of the page in front, the focus left alone.
bool Session::turnWheel(Event& event)
{
    if (area().width() < 2 || area().height() < 1)
        return false;
    const QPoint at = somewhereOnTheArea();
    const int by = chance(50) ? 1 : -1;
    const bool fine = chance(30);
    for (int i = 0; i < (fine ? 8 : 1); ++i) {
        QWheelEvent wheel(at, form->PaintBox1->mapToGlobal(at), QPoint(), QPoint(0, by * (fine ? 15 : 120)),
                          Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(form->PaintBox1, &wheel);
    }
    const int field = form->AdvOfficePager1->currentIndex() == 0 ? showLayer : layer;
    Step step{Step::Act::step, field};
    step.by = by;
    steps.push_back(step);
    // Where the caret goes when a step rewrites an unfocused field is Qt's
    // affair, not the wheel's.
    addCaret(field);
    event.what = QStringLiteral("wheel %1%2 at (%3, %4)")
                     .arg(by > 0 ? "up" : "down", fine ? " in eighths" : "").arg(at.x()).arg(at.y());
    return true;
}

bool Session::switchPage(Event& event)
{
    QTabBar* tabs = form->AdvOfficePager1->tabBar();
    const int other = 1 - tabs->currentIndex();
    const QPoint at = tabs->tabRect(other).center();
    if (!reachable(tabs, at))
        return false;
    QTest::mouseClick(tabs, Qt::LeftButton, {}, at);
    event.what = QStringLiteral("show the page %1").arg(tabs->tabText(other));
    return true;
}

bool Session::typeDigit(Event& event)
{
    const int field = focusField(event);
    if (field < 0)
        return false;
    if (chance(30)) {
        QTest::keyClick(fields[field], Qt::Key_A, Qt::ControlModifier);
        add(Step::Act::selectAll, field);
        event.what += QStringLiteral("select all, ");
    }
    const char digit = static_cast<char>('0' + below(10));
    QTest::keyClick(fields[field], digit);
    Step step{Step::Act::digit, field};
    step.digit = QLatin1Char(digit);
    steps.push_back(step);
    event.what += QStringLiteral("type %1 into %2").arg(QLatin1Char(digit)).arg(name(field));
    return true;
}

bool Session::erase(Event& event)
{
    const int field = focusField(event);
    if (field < 0)
        return false;
    const bool back = chance(60);
    QTest::keyClick(fields[field], back ? Qt::Key_Backspace : Qt::Key_Delete);
    add(back ? Step::Act::backspace : Step::Act::del, field);
    event.what += QStringLiteral("%1 in %2").arg(QLatin1String(back ? "Backspace" : "Delete"), name(field));
    return true;
}

bool Session::moveCursor(Event& event)
{
    const int field = focusField(event);
    if (field < 0)
        return false;
    struct Move
    {
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
        const char* what;
        Step::Act act;
    };
    static const Move moves[] = {{Qt::Key_Home, {}, "Home", Step::Act::home},
                                 {Qt::Key_End, {}, "End", Step::Act::end},
                                 {Qt::Key_Left, {}, "Left", Step::Act::left},
                                 {Qt::Key_Right, {}, "Right", Step::Act::right},
                                 {Qt::Key_A, Qt::ControlModifier, "Ctrl+A", Step::Act::selectAll}};
    const Move& move = moves[below(5)];
    QTest::keyClick(fields[field], move.key, move.modifiers);
    add(move.act, field);
    event.what += QStringLiteral("%1 in %2").arg(QLatin1String(move.what), name(field));
    return true;
}

bool Session::typeRefused(Event& event)
{
    const int field = focusField(event);
    if (field < 0)
        return false;
    static const QString refused = QStringLiteral("aZkx+-. \u00e9\u0661\u20ac\u00df");
    const QChar c = refused[below(static_cast<int>(refused.size()))];
    if (c.unicode() < 0x80)
        QTest::keyClick(fields[field], c.toLatin1());
    else
        QTest::sendKeyEvent(QTest::Click, fields[field], Qt::Key_unknown, QString(c), Qt::NoModifier);
    add(Step::Act::refused, field);
    event.what += QStringLiteral("type %1 into %2").arg(shown(QString(c)), name(field));
    return true;
}

bool Session::stepKey(Event& event)
{
    const int field = focusField(event);
    if (field < 0)
        return false;
    struct Key
    {
        Qt::Key key;
        const char* name;
        qint64 by;
    };
    static const std::array<Key, 4> keys{{{Qt::Key_Up, "Up", 1},
                                          {Qt::Key_Down, "Down", -1},
                                          {Qt::Key_PageUp, "PageUp", 10},
                                          {Qt::Key_PageDown, "PageDown", -10}}};
    const Key& key = keys[below(4)];
    QTest::keyClick(fields[field], key.key);
    Step step{Step::Act::step, field};
    step.by = key.by;
    steps.push_back(step);
    event.what += QStringLiteral("%1 in %2").arg(QLatin1String(key.name), name(field));
    return true;
}

bool Session::holdButton(Event& event)
{
    const std::vector<int> shownFields = visibleFields();
    if (shownFields.empty())
        return false;
    const int field = shownFields[below(static_cast<int>(shownFields.size()))];
    const bool up = chance(50);
    QToolButton* button = up ? fields[field]->upButton() : fields[field]->downButton();
    const QPoint at = button->rect().center();
    if (!reachable(button, at))
        return false;
    const int ms = button->autoRepeatDelay() + repeatIntervalMs / 2 + below(4) * button->autoRepeatInterval();
    QTest::mousePress(button, Qt::LeftButton, {}, at);
    QTest::qWait(ms);
    QTest::mouseRelease(button, Qt::LeftButton, {}, at);
    // How often the button repeated depends on the timers; the session
    // allows any number up to what the time held could give, and more for a
    // slow machine.
    Step step{Step::Act::hold, field};
    step.by = up ? 1 : -1;
    step.repeats = 64;
    steps.push_back(step);
    event.what = QStringLiteral("hold the %1 button of %2 for %3 ms")
                     .arg(QLatin1String(up ? "up" : "down"), name(field))
                     .arg(ms);
    return true;
}

bool Session::tabAway(Event& event)
{
    QWidget* focus = QApplication::focusWidget();
    if (!focus || focus->window() != form.get())
        return false;
    const bool back = chance(30);
    QTest::keyClick(focus, Qt::Key_Tab, back ? Qt::ShiftModifier : Qt::NoModifier);
    event.what = QStringLiteral("%1 from %2").arg(QLatin1String(back ? "Shift+Tab" : "Tab"),
                                                QLatin1String(focus->metaObject()->className()));
    return true;
}

bool Session::clickField(Event& event)
{
    const std::vector<int> shownFields = visibleFields();
    if (shownFields.empty())
        return false;
    const int field = shownFields[below(static_cast<int>(shownFields.size()))];
    const int textWidth = std::max(1, fields[field]->width() - 24);
    const QPoint at(4 + below(textWidth), fields[field]->height() / 2);
    if (!reachable(fields[field], at))
        return false;
    QTest::mouseClick(fields[field], Qt::LeftButton, {}, at);
    addCaret(field);
    event.what = QStringLiteral("click %1 at x %2").arg(name(field)).arg(at.x());
    return true;
}

bool Session::resizeWindow(Event& event)
{
    QSize size;
    const int kind = below(20);
    if (kind < 4)
        size = QSize(120 + below(130), 200 + below(600));
    else if (kind < 8)
        size = QSize(300 + below(800), 50 + below(50));
    else if (kind < 18)
        size = QSize(300 + below(800), 200 + below(700));
    else
        size = QSize(1100 + below(501), 900 + below(501));
    form->resize(size);
    const bool reached = QTest::qWaitFor([&] { return windowtest::windowSize(*form) == size; }, 2000);
    QTest::qWait(5);
    event.what = QStringLiteral("resize the window to %1 x %2 (the drawing area is %3 x %4%5)")
                     .arg(size.width())
                     .arg(size.height())
                     .arg(area().width())
                     .arg(area().height())
                     .arg(reached ? QString() : QStringLiteral(", the window kept another size"));
    event.resize = true;
    return true;
}

bool Session::paste(Event& event)
{
    const int field = focusField(event);
    if (field < 0)
        return false;
    static const QStringList hostile = hostileTexts();
    const QString& text = hostile[below(static_cast<int>(hostile.size()))];
    QApplication::clipboard()->setText(text);
    if (chance(60)) {
        QTest::keyClick(fields[field], Qt::Key_A, Qt::ControlModifier);
        add(Step::Act::selectAll, field);
        event.what += QStringLiteral("select all, ");
    }
    QTest::keyClick(fields[field], Qt::Key_V, Qt::ControlModifier);
    Step step{Step::Act::paste, field};
    step.clip = text;
    steps.push_back(step);
    event.what += QStringLiteral("paste %1 into %2").arg(shown(text), name(field));
    return true;
}

// ---- What the window should do ----

// Plays the event's steps on the model, in the order they happened.
void Session::follow(const Event& event)
{
    for (const Step& step : steps)
        apply(step);
    steps.clear();

    if (!event.resize && !watch.sizes.empty()) {
        // The area changed size while handlers drew: what they drew, and the
        // sizes they took from the area, can no longer be told.
        note(QStringLiteral("the drawing area changed size meanwhile"));
        model.drawing.known = false;
        model.drawsize.reset();
        model.spongeSide.reset();
    }
    Drawing& drawing = model.drawing;
    if (event.resize && drawing.known && drawing.redraws) {
        const qint64 length = std::min(area().width(), area().height());
        drawing.side = static_cast<double>(length);
        if (drawing.diameter > 0)
            drawing.square = roundedShare(length, drawing.diameter + 1);
        drawing.kept = area();
    }
}

void Session::apply(const Step& step)
{
    using Act = Step::Act;
    const int f = step.field;
    switch (step.act) {
    case Act::focusIn:
        if (step.reason == Qt::TabFocusReason || step.reason == Qt::BacktabFocusReason)
            model.fields[f].tabbedIn();
        return;
    case Act::focusOut:
        // The focus leaves for another control of the window, not for a
        // popup or another window.
        if (step.reason != Qt::PopupFocusReason && step.reason != Qt::ActiveWindowFocusReason)
            edit(f, [](FieldModel& m) { m.leave(); });
        return;
    case Act::caret:
        model.fields[f].cursor = step.cursor;
        model.fields[f].from = step.from;
        model.fields[f].to = step.to;
        return;
    case Act::digit:
        return edit(f, [&](FieldModel& m) { m.type(step.digit); });
    case Act::backspace:
        return edit(f, [](FieldModel& m) { m.backspace(); });
    case Act::del:
        return edit(f, [](FieldModel& m) { m.del(); });
    case Act::home:
        return model.fields[f].moveTo(0);
    case Act::end:
        return model.fields[f].moveTo(model.fields[f].text.size());
    case Act::left:
        return model.fields[f].left();
    case Act::right:
        return model.fields[f].right();
    case Act::selectAll:
        return model.fields[f].selectAll();
    case Act::refused:
        return;
    case Act::step:
        return edit(f, [&](FieldModel& m) { m.step(step.by); });
    case Act::hold:
        return hold(step);
    case Act::paste:
        return edit(f, [&](FieldModel& m) { m.paste(step.clip); });
    case Act::iterate:
        return iterateRan();
    case Act::reset:
        return resetRan();
    }
}

// A held button steps once or more; the session takes the number of steps
// whose handler runs match those the window made, and the fewest such.
void Session::hold(const Step& step)
{
    const std::size_t made = model.calls.size();
    const std::vector<std::pair<int, QString>> seen(calls.begin() + std::min(made, calls.size()), calls.end());
    int repeats = 1;
    for (int n = 1; n <= step.repeats; ++n) {
        FieldModel trial = model.fields[step.field];
        std::vector<std::pair<int, QString>> texts;
        for (int i = 0; i < n; ++i) {
            const QString before = trial.text;
            trial.step(step.by);
            if (trial.text != before)
                texts.emplace_back(step.field, trial.text);
        }
        if (texts == seen) {
            repeats = n;
            break;
        }
    }
    note(QStringLiteral("%1 steps").arg(repeats));
    for (int i = 0; i < repeats; ++i)
        edit(step.field, [&](FieldModel& m) { m.step(step.by); });
}

// A change of the field's text runs its handler once, with the new text.
void Session::edit(int field, const std::function<void(FieldModel&)>& change)
{
    FieldModel& m = model.fields[field];
    const QString before = m.text;
    change(m);
    if (m.text == before)
        return;
    model.calls.emplace_back(field, m.text);
    fieldChanged(field);
}

void Session::fieldChanged(int field)
{
    if (field == showLayer)
        showLayerRan();
    else if (field == diameter)
        diameterRan();
    else
        layerRan();
}

void Session::showLayerRan()
{
    model.drawing = Drawing{};
    model.drawing.kept = area();
    if (!model.sponge)
        return;
    const qint64 shownLayer = model.fields[showLayer].value();
    model.readout = windowtest::expected(digitrule::blocks(shownLayer, model.iteration),
                                         digitrule::rest(shownLayer, digitrule::layers(model.iteration), model.iteration));
    drawSponge();
}

void Session::diameterRan()
{
    // A diameter past the field's upper bound is held to that bound.
    const qint64 d = std::min(model.fields[diameter].value(), largestDiameter);
    model.diameter = d;
    if (d < 0) {
        ++model.errorBoxes;
        return;
    }
    model.fields[layer].upper = d - 1;
    model.drawsize = roundedShare(std::min(area().width(), area().height()), d + 1);
    model.drawsized = true;
    model.sizedDiameter = d;
    layerRan();
}

void Session::layerRan()
{
    const qint64 shownLayer = model.fields[layer].value();
    // Each solid counts its own layers; a negative diameter has none.
    const qint64 d = model.diameter;
    if (model.drawsize && model.drawsized)
        model.drawsize = roundedShare(std::min(area().width(), area().height()), model.sizedDiameter + 1);
    model.readout = windowtest::expected(shellrule::cells(d, shownLayer),
                                         shellrule::rest(d, shownLayer, std::max<qint64>(d, 0)));
    drawSphere();
}

void Session::iterateRan()
{
    if (!model.sponge) {
        model.sponge = true;
        model.spongeSide = std::min(area().width(), area().height());
    }
    ++model.iteration;
    model.fields[showLayer].upper = digitrule::layers(model.iteration) - 1;
    const qint64 shownLayer = model.fields[showLayer].value();
    model.readout = windowtest::expected(digitrule::blocks(shownLayer, model.iteration),
                                         digitrule::rest(shownLayer, digitrule::layers(model.iteration), model.iteration));
    model.iterations = QStringLiteral("Iterations: %1").arg(model.iteration);
    drawSponge();
}

void Session::resetRan()
{
    model.sponge = false;
    model.spongeSide = 0;
    model.iteration = 0;
}

void Session::drawSponge()
{
    Drawing& drawing = model.drawing;
    drawing = Drawing{};
    drawing.solid = Drawing::Solid::sponge;
    drawing.known = model.spongeSide.has_value();
    drawing.layer = model.fields[showLayer].value();
    drawing.splits = model.iteration;
    drawing.side = model.spongeSide ? std::min(area().width(), area().height()) : 0;
    drawing.kept = area();
    drawing.redraws = anythingShows(drawing);
}

void Session::drawSphere()
{
    Drawing& drawing = model.drawing;
    drawing = Drawing{};
    drawing.solid = Drawing::Solid::sphere;
    drawing.known = model.drawsize.has_value();
    drawing.layer = model.fields[layer].value();
    drawing.diameter = model.diameter;
    drawing.square = model.drawsize.value_or(0);
    drawing.kept = area();
    drawing.redraws = anythingShows(drawing);
}

// ---- The checks, after every event ----

template <class Shown, class Expected>
void Session::same(const char* what, const Shown& shown, const Expected& expected)
{
    if (shown == expected)
        return;
    QString text;
    QDebug(&text).nospace().noquote() << what << ": the window has " << shown << ", it should be " << expected;
    problems << text;
}

void Session::check(qint64 ms)
{
    if (ms > hangMs)
        problems << QStringLiteral("the event took %1 ms").arg(ms);
    closeErrorBoxes();
    checkFields();
    checkReadout();
    checkState();
    checkDrawing();
    checkPointer();
}

// The group "Under the pointer:" reads the last drawing at the pointer: the
// cell by the squares' places, the runs by the digit or shell rule; nothing
// away from the grid, past what the area kept, or when nothing shows.
void Session::checkPointer()
{
    QStringList shown;
    for (const TLabel* label : {form->Label15, form->Label16, form->Label17})
        shown << label->Caption().replace(u'\n', u' ');
    const Drawing& drawing = model.drawing;
    std::optional<QPoint> at = form->PaintBox1->pointer();
    // A shrink of the area can leave a resting pointer beyond its edges.
    if (at && !QRect(QPoint(0, 0), area()).contains(*at))
        at.reset();
    // Past the area the drawing was made on, nothing was drawn.
    if (at && !QRect(QPoint(0, 0), drawing.kept).contains(*at))
        at.reset();
    if (!drawing.known)
        return;
    QStringList expected{QString(), QString(), QString()};
    std::function<bool(qint64, qint64)> block;
    std::function<bool(qint64, qint64)> below = [](qint64, qint64) { return false; };
    qint64 across = 0;
    qint64 column = -1;
    qint64 row = -1;
    if (at && drawing.solid == Drawing::Solid::sponge && digitrule::blocks(drawing.layer, drawing.splits) > 0) {
        across = digitrule::layers(drawing.splits);
        const auto side = static_cast<qint64>(drawing.side);
        column = pointerrule::spongeCell(at->x(), side, across);
        row = pointerrule::spongeCell(at->y(), side, across);
        block = [&](qint64 c, qint64 r) { return spongeBlock(c, r, drawing.layer, drawing.splits); };
    }
    const qint64 d = drawing.diameter;
    const qint64 k = drawing.layer;
    if (at && drawing.solid == Drawing::Solid::sphere
        && shellrule::cells(d, k) + (k > 0 ? shellrule::cells(d, k - 1) : 0) > 0) {
        across = d;
        column = pointerrule::sphereCell(at->x(), drawing.square, d);
        row = pointerrule::sphereCell(at->y(), drawing.square, d);
        block = [&](qint64 c, qint64 r) { return shellrule::inShell(d, c, r, k); };
        below = [&](qint64 c, qint64 r) { return k > 0 && shellrule::inShell(d, c, r, k - 1); };
    }
    if (column >= 0 && row >= 0) {
        expected[0] = QStringLiteral("Column %1, row %2: ").arg(column).arg(row)
            + (block(column, row) ? "block" : below(column, row) ? "block of the layer below" : "no block")
            + QString::fromStdString(offsetrule::words(across, column, row, drawing.layer));
        expected[1] = QString::fromStdString(
            pointerrule::blocksLine("Row", row, across, [&](qint64 i) { return block(i, row); }));
        expected[2] = QString::fromStdString(
            pointerrule::blocksLine("Column", column, across, [&](qint64 i) { return block(column, i); }));
    }
    same("the lines under the pointer", shown, expected);
}

void Session::checkReadout()
{
    same("count, rest and both in stacks", windowtest::readout(*form), model.readout);
    same("the iterations label", form->Label1->Caption(), model.iterations);
}

void Session::checkState()
{
    same("iteration", form->iteration, model.iteration);
    if (model.drawsize)
        same("drawsize", qint64{form->drawsize}, *model.drawsize);
    same("the sphere's diameter", qint64{form->sphere->diameter}, model.diameter);
    same("Iterate hidden", form->AdvGlowButton1->isHidden(), model.iteration == deepestLevel);
    same("Reset hidden", form->AdvGlowButton2->isHidden(), model.iteration != deepestLevel);
    same("a sponge exists", bool(form->meng), model.sponge);

    const auto& grid = form->sphere->grid;
    bool small = grid.size() <= largestDiameter;
    for (const auto& plane : grid) {
        small = small && plane.size() <= largestDiameter;
        for (const auto& row : plane)
            small = small && row.size() <= largestDiameter;
    }
    if (!small)
        problems << QStringLiteral("the sphere's grid is more than 64 cells across");
}

// Every field's text, reading, bounds and caret, and every run of the change
// handlers, against the model.
void Session::checkFields()
{
    auto described = [this](const std::vector<std::pair<int, QString>>& list) {
        QStringList out;
        for (const auto& [field, text] : list)
            out << name(field) + u' ' + shown(text);
        return out;
    };
    same("change handler runs", described(calls), described(model.calls));
    handlerRuns += static_cast<int>(calls.size());
    calls.clear();
    model.calls.clear();
    for (int i = 0; i < 3; ++i) {
        const FieldModel& m = model.fields[i];
        TAdvSpinEdit* field = fields[i];
        const QByteArray what = name(i).toUtf8();
        same((what + " text").constData(), shown(field->text()), shown(m.text));
        same((what + " reads").constData(), qint64{field->Value()}, m.value());
        same((what + " lower bound").constData(), qint64{field->MinValue}, m.lower);
        same((what + " upper bound").constData(), qint64{field->MaxValue}, m.upper);
        same((what + " cursor").constData(), field->cursorPosition(), m.cursor);
        const qsizetype from = field->hasSelectedText() ? field->selectionStart() : 0;
        same((what + " selection").constData(), std::make_pair(from, from + field->selectedText().size()),
             std::make_pair(m.from, m.to));
    }
}

void Session::checkDrawing()
{
    const QImage& drawn = form->PaintBox1->picture();
    const int scale = std::max(1, static_cast<int>(std::lround(form->PaintBox1->devicePixelRatioF())));
    const QSize device = area() * scale;
    if (device.isEmpty())
        same("picture of an empty drawing area is empty", drawn.isNull() || drawn.size().isEmpty(), true);
    else
        same("picture size", drawn.size(), device);

    if (!model.drawing.known) {
        ++undrawn;
        return;
    }
    Drawing onScreen = model.drawing;
    onScreen.kept = onScreen.kept.boundedTo(area());
    const Squares expected = expectedSquares(onScreen);
    // Counting is slow on a large picture: it is done again only once the
    // picture has changed.
    const bool sphere = model.drawing.solid == Drawing::Solid::sphere;
    if (!counted || drawn.cacheKey() != countedKey || sphere != countedGray) {
        counted = std::make_pair(qint64{picture::countAreas(drawn, picture::black)},
                                 sphere ? qint64{picture::countAreas(drawn, picture::gray)} : 0);
        countedKey = drawn.cacheKey();
        countedGray = sphere;
    }
    if (counted->first < expected.lowest || counted->first > expected.highest)
        problems << QStringLiteral("black squares: the window shows %1, it should show %2")
                        .arg(counted->first)
                        .arg(expected.lowest == expected.highest
                                 ? QString::number(expected.lowest)
                                 : QStringLiteral("%1 to %2").arg(expected.lowest).arg(expected.highest));
    if (sphere)
        same("gray squares", counted->second, expected.gray);
}

// Checks the error boxes the event should have raised and closes them, so
// that the next event reaches the window again.
void Session::closeErrorBoxes()
{
    const std::vector<QMessageBox*> boxes = windowtest::errorBoxes();
    same("error boxes", static_cast<int>(boxes.size()), model.errorBoxes);
    model.errorBoxes = 0;
    if (boxes.empty())
        return;
    for (QMessageBox* box : boxes) {
        if (!box) {
            problems << QStringLiteral("the error box is not a message box");
            continue;
        }
        same("title of the error box", box->windowTitle(), QStringLiteral("Quarrymate"));
        box->close();
    }
    if (!QTest::qWaitFor([this] { return windowtest::errorBoxes().empty(); }))
        problems << QStringLiteral("the error box did not close");
    activate();
}

void Session::activate()
{
    form->activateWindow();
    if (!quarrymatetest::waitForActive(form.get()))
        note(QStringLiteral("the window did not become active again"));
}

// Adds a remark to the last event in the log.
void Session::note(const QString& text)
{
    if (log.isEmpty())
        log << QString();
    log.back() += QStringLiteral(" (%1)").arg(text);
}

void Session::report() const
{
    qWarning("The session with seed %llu went wrong after %lld events:", seed, static_cast<long long>(log.size()));
    for (qsizetype i = 0; i < log.size(); ++i)
        qWarning("  %lld. %s", static_cast<long long>(i + 1), qPrintable(log[i]));
    for (const QString& problem : problems)
        qWarning("  wrong: %s", qPrintable(problem));
}

} // namespace

class TestSession : public QObject
{
    Q_OBJECT

private slots:
    void randomSession_data();
    void randomSession();
};

void TestSession::randomSession_data()
{
    QTest::addColumn<quint64>("seed");
    for (quint64 seed : seeds())
        QTest::addRow("seed %llu", seed) << seed;
}

void TestSession::randomSession()
{
    QFETCH(quint64, seed);
    Session session(seed);
    const QString failure = session.run(eventsPerSeed());
    if (!failure.isEmpty())
        QFAIL(qPrintable(failure));
}

QUARRYMATE_TEST_MAIN(TestSession)
#include "test_session.moc"
