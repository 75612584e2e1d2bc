// A random session with the whole window. From a seed, thousands of events go
// through the real controls: clicks on "Iterate", "Reset" and the pager's
// tabs, digits, erasing, refused characters, step keys, held spin buttons,
// Tab and clicks that move the focus, window resizes and pastes of hostile
// texts. After every event what the window shows is checked against the
// sponge's digit rule and the sphere's shell rule, worked out here from the
// fields' texts and the window's public state, never by asking the models.
//
// Environment:
//   QUARRYMATE_SEEDS   comma-separated seeds to run (default 1,2,3,4)
//   QUARRYMATE_EVENTS  events for each seed (default 1500)
// A failure prints its seed and every event that led to it, so that it can be
// run again alone: QUARRYMATE_SEEDS=<seed> QUARRYMATE_EVENTS=<events>.

#include "digitrule.h"
#include "picture.h"
#include "shellrule.h"
#include "sphere/sphere.h"
#include "testmain.h"
#include "toolkit/handlers.h"
#include "windowtest.h"

#include <QClipboard>
#include <QElapsedTimer>
#include <QMessageBox>
#include <QResizeEvent>
#include <QToolButton>

#include <algorithm>
#include <array>
#include <cmath>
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
    return list;
}

int eventsPerSeed()
{
    bool ok = false;
    const int events = qEnvironmentVariableIntValue("QUARRYMATE_EVENTS", &ok);
    return ok && events > 0 ? events : 1500;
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

// The number a field's text stands for: blanks (every character up to the
// space) dropped at both ends, 0 when nothing is left, and the lower bound 0
// for anything that is not a whole number in the 32-bit signed range.
qint64 fieldValue(const QString& text)
{
    qsizetype begin = 0;
    qsizetype end = text.size();
    while (begin < end && text[begin].unicode() <= 0x20)
        ++begin;
    while (end > begin && text[end - 1].unicode() <= 0x20)
        --end;
    if (begin == end)
        return 0;
    const bool negative = text[begin] == u'-';
    if (text[begin] == u'-' || text[begin] == u'+')
        ++begin;
    while (end - begin > 1 && text[begin] == u'0')
        ++begin;
    if (begin == end || end - begin > 10)
        return 0;
    qint64 magnitude = 0;
    for (qsizetype i = begin; i < end; ++i) {
        if (text[i] < u'0' || text[i] > u'9')
            return 0;
        magnitude = magnitude * 10 + (text[i].unicode() - u'0');
    }
    const qint64 value = negative ? -magnitude : magnitude;
    if (value < std::numeric_limits<qint32>::min() || value > std::numeric_limits<qint32>::max())
        return 0;
    return value;
}

// length / parts to the nearest whole number, a half going to the even one.
qint64 roundedShare(qint64 length, qint64 parts)
{
    const qint64 whole = length / parts;
    const qint64 left = length % parts;
    return whole + (2 * left > parts || (2 * left == parts && whole % 2 == 1) ? 1 : 0);
}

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

enum class Seen { yes, no, unsure };

// Whether the inside of a square whose edge lies at `start` (rounded to a
// whole pixel when drawn) shows in an area `edge` pixels across: its first
// inner pixel is the one after the edge. Where the rounding of the sponge's
// reals decides, the answer is unsure.
Seen insideShows(double start, int edge)
{
    if (start + 0.51 < edge - 1)
        return Seen::yes;
    if (start - 0.51 >= edge - 2)
        return Seen::no;
    return Seen::unsure;
}

struct Squares
{
    qint64 black = 0;
    qint64 gray = 0;
};

// What the drawing area should show: the squares that the last handler drew,
// as far as the area has kept them since (a smaller area cuts them off).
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
};

std::optional<Squares> spongeSquares(const Drawing& drawing)
{
    const qint64 layers = digitrule::layers(drawing.splits);
    if (drawing.layer < 0 || drawing.layer >= layers)
        return Squares{};
    const double length = drawing.side / static_cast<double>(layers);
    if (length < 4)
        return std::nullopt;
    Squares squares;
    for (qint64 column = 0; column < layers; ++column) {
        for (qint64 row = 0; row < layers; ++row) {
            if (!spongeBlock(column, row, drawing.layer, drawing.splits))
                continue;
            const Seen across = insideShows(column * length, drawing.kept.width());
            const Seen down = insideShows(row * length, drawing.kept.height());
            if (across == Seen::no || down == Seen::no)
                continue;
            if (across == Seen::unsure || down == Seen::unsure)
                return std::nullopt;
            ++squares.black;
        }
    }
    return squares;
}

std::optional<Squares> sphereSquares(const Drawing& drawing)
{
    const qint64 d = drawing.diameter;
    const qint64 layer = drawing.layer;
    Squares all;
    Squares inside;
    for (qint64 i = 0; i < d; ++i) {
        for (qint64 j = 0; j < d; ++j) {
            const bool black = shellrule::inShell(d, i, j, layer);
            const bool gray = !black && layer > 0 && shellrule::inShell(d, i, j, layer - 1);
            all.black += black;
            all.gray += gray;
            const qint64 from = drawing.square;
            if (i * from + 1 >= drawing.kept.width() || j * from + 1 >= drawing.kept.height())
                continue;
            inside.black += black;
            inside.gray += gray;
        }
    }
    if (all.black == 0 && all.gray == 0)
        return Squares{};
    if (drawing.square < 3)
        return std::nullopt;
    return inside;
}

std::optional<Squares> expectedSquares(const Drawing& drawing)
{
    if (!drawing.known)
        return std::nullopt;
    switch (drawing.solid) {
    case Drawing::Solid::none:
        return Squares{};
    case Drawing::Solid::sponge:
        return spongeSquares(drawing);
    case Drawing::Solid::sphere:
        return sphereSquares(drawing);
    }
    return std::nullopt;
}

// What the window should hold and show, worked out event by event.
struct Model
{
    int iteration = 0;
    bool sponge = false;
    std::optional<double> spongeSide;
    qint64 size = 0;
    qint64 showLayerMax = 10;
    qint64 layerMax = 64;
    qint64 diameter = 10;
    std::optional<qint64> drawsize = 0;
    std::optional<QStringList> readout = QStringList{"0", "0", "", ""};
    QString iterations = QStringLiteral("Iterations: 0");
    int errorBoxes = 0;
    Drawing drawing;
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
        int field = -1;
        enum class Click { none, iterate, reset } click = Click::none;
        bool resize = false;
        bool refused = false;
    };

    int below(int n) { return static_cast<int>(random() % static_cast<quint64>(n)); }
    bool chance(int percent) { return below(100) < percent; }
    static QString name(int field);
    Texts texts() const;
    QString changes(const Texts& before) const;
    bool reachable(QWidget* widget, QPoint at) const;
    QSize area() const { return form->PaintBox1->size(); }
    std::vector<int> visibleFields() const;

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

    void follow(const Event& event, const Texts& before);
    void fieldChanged(int field);
    void showLayerRan();
    void diameterRan();
    void layerRan();
    void iterateRan();
    void resetRan();
    void changesize(qint64 ns);
    void drawSponge();
    void drawSphere();

    void check(const Event& event, const Texts& before, qint64 ms);
    void checkReadout();
    void checkState();
    void checkFields(const Event& event, const Texts& before);
    void checkDrawing();
    void closeErrorBoxes();
    void activate();
    void note(const QString& text);
    template <class Shown, class Expected>
    void same(const char* what, const Shown& shown, const Expected& expected);
    void report() const;

    quint64 seed;
    std::mt19937_64 random;
    ResizeWatch watch;
    std::unique_ptr<TForm1> form;
    std::array<TAdvSpinEdit*, 3> fields{};
    Model model;
    QStringList log;
    QStringList problems;
    std::optional<Squares> counted;
    qint64 countedKey = 0;
    bool countedGray = false;
};

Session::Session(quint64 seed)
    : seed(seed)
    , random(seed)
    , form(windowtest::open())
{
    fields = {form->AdvSpinEdit1, form->AdvSpinEdit2, form->AdvSpinEdit3};
    for (TAdvSpinEdit* field : fields) {
        for (QToolButton* button : {field->upButton(), field->downButton()}) {
            button->setAutoRepeatDelay(repeatDelayMs);
            button->setAutoRepeatInterval(repeatIntervalMs);
        }
    }
    form->PaintBox1->installEventFilter(&watch);
    model.drawing.kept = area();
}

QString Session::run(int events)
{
    for (int i = 0; i < events && problems.isEmpty(); ++i) {
        if (!form->isActiveWindow())
            activate();
        const Texts before = texts();
        watch.sizes.clear();
        QElapsedTimer timer;
        timer.start();
        const Event event = perform();
        const qint64 ms = timer.elapsed();
        log << event.what + changes(before);
        follow(event, before);
        check(event, before, ms);
    }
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

// ---- The events ----

Session::Event Session::perform()
{
    struct Kind
    {
        int weight;
        bool (Session::*act)(Event&);
    };
    static constexpr Kind kinds[] = {
        {6, &Session::clickIterate}, {4, &Session::clickReset},   {6, &Session::switchPage},
        {18, &Session::typeDigit},   {8, &Session::erase},        {4, &Session::moveCursor},
        {5, &Session::typeRefused},  {12, &Session::stepKey},     {1, &Session::holdButton},
        {5, &Session::tabAway},      {6, &Session::clickField},   {3, &Session::resizeWindow},
        {10, &Session::paste},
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
    event.what += QStringLiteral("click %1, ").arg(name(i));
    return i;
}

bool Session::clickIterate(Event& event)
{
    event.click = Event::Click::iterate;
    return clickButton(event, form->AdvGlowButton1, "Iterate");
}

bool Session::clickReset(Event& event)
{
    event.click = Event::Click::reset;
    return clickButton(event, form->AdvGlowButton2, "Reset");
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
        event.what += QStringLiteral("select all, ");
    }
    const char digit = static_cast<char>('0' + below(10));
    QTest::keyClick(fields[field], digit);
    event.what += QStringLiteral("type %1 into %2").arg(QLatin1Char(digit)).arg(name(field));
    event.field = field;
    return true;
}

bool Session::erase(Event& event)
{
    const int field = focusField(event);
    if (field < 0)
        return false;
    const bool back = chance(60);
    QTest::keyClick(fields[field], back ? Qt::Key_Backspace : Qt::Key_Delete);
    event.what += QStringLiteral("%1 in %2").arg(QLatin1String(back ? "Backspace" : "Delete"), name(field));
    event.field = field;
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
    };
    static const Move moves[] = {{Qt::Key_Home, {}, "Home"},
                                 {Qt::Key_End, {}, "End"},
                                 {Qt::Key_Left, {}, "Left"},
                                 {Qt::Key_Right, {}, "Right"},
                                 {Qt::Key_A, Qt::ControlModifier, "Ctrl+A"}};
    const Move& move = moves[below(5)];
    QTest::keyClick(fields[field], move.key, move.modifiers);
    event.what += QStringLiteral("%1 in %2").arg(QLatin1String(move.what), name(field));
    event.field = field;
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
    event.what += QStringLiteral("type %1 into %2").arg(shown(QString(c)), name(field));
    event.field = field;
    event.refused = true;
    return true;
}

bool Session::stepKey(Event& event)
{
    const int field = focusField(event);
    if (field < 0)
        return false;
    static const std::array<std::pair<Qt::Key, const char*>, 4> keys{{{Qt::Key_Up, "Up"},
                                                                       {Qt::Key_Down, "Down"},
                                                                       {Qt::Key_PageUp, "PageUp"},
                                                                       {Qt::Key_PageDown, "PageDown"}}};
    const auto& [key, keyName] = keys[below(4)];
    QTest::keyClick(fields[field], key);
    event.what += QStringLiteral("%1 in %2").arg(QLatin1String(keyName), name(field));
    event.field = field;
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
    event.what = QStringLiteral("hold the %1 button of %2 for %3 ms")
                     .arg(QLatin1String(up ? "up" : "down"), name(field))
                     .arg(ms);
    event.field = field;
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
    event.what = QStringLiteral("click %1 at x %2").arg(name(field)).arg(at.x());
    event.field = field;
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
        event.what += QStringLiteral("select all, ");
    }
    QTest::keyClick(fields[field], Qt::Key_V, Qt::ControlModifier);
    event.what += QStringLiteral("paste %1 into %2").arg(shown(text), name(field));
    event.field = field;
    return true;
}

// ---- What the window should do ----

// The handlers that ran: those of the fields whose text changed, the field
// that lost the focus before the one the event went to, then the button.
void Session::follow(const Event& event, const Texts& before)
{
    const Texts after = texts();
    std::vector<int> others;
    for (int i = 0; i < 3; ++i) {
        if (i != event.field && after[i] != before[i])
            others.push_back(i);
    }
    for (int i : others)
        fieldChanged(i);
    if (event.field >= 0 && after[event.field] != before[event.field])
        fieldChanged(event.field);
    if (event.click == Event::Click::iterate)
        iterateRan();
    else if (event.click == Event::Click::reset)
        resetRan();
    if (others.size() > 1) {
        // Which of them ran last cannot be told.
        note(QStringLiteral("more than one other field changed"));
        model.readout.reset();
        model.drawing.known = false;
    }

    for (QSize size : watch.sizes)
        model.drawing.kept = model.drawing.kept.boundedTo(size);
    if (!event.resize && !watch.sizes.empty()) {
        // The area changed size while handlers drew: what they drew, and the
        // sizes they took from the area, can no longer be told.
        note(QStringLiteral("the drawing area changed size meanwhile"));
        model.drawing.known = false;
        model.drawsize.reset();
        model.spongeSide.reset();
    }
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
    const qint64 shownLayer = fieldValue(fields[showLayer]->text());
    model.readout = windowtest::expected(digitrule::blocks(shownLayer, model.iteration),
                                         digitrule::rest(shownLayer, model.size, model.iteration));
    drawSponge();
}

void Session::diameterRan()
{
    // A diameter past the field's upper bound is held to that bound.
    const qint64 d = std::min(fieldValue(fields[diameter]->text()), largestDiameter);
    model.diameter = d;
    if (d < 0) {
        ++model.errorBoxes;
        return;
    }
    changesize(d);
    model.drawsize = roundedShare(std::min(area().width(), area().height()), d + 1);
    layerRan();
}

void Session::layerRan()
{
    const qint64 shownLayer = fieldValue(fields[layer]->text());
    const qint64 d = model.diameter;
    model.readout = windowtest::expected(shellrule::cells(d, shownLayer), shellrule::rest(d, shownLayer, model.size));
    drawSphere();
}

void Session::iterateRan()
{
    if (!model.sponge) {
        model.sponge = true;
        model.spongeSide = std::min(area().width(), area().height());
    }
    ++model.iteration;
    changesize(digitrule::layers(model.iteration));
    const qint64 shownLayer = fieldValue(fields[showLayer]->text());
    model.readout = windowtest::expected(digitrule::blocks(shownLayer, model.iteration),
                                         digitrule::rest(shownLayer, model.size, model.iteration));
    model.iterations = QStringLiteral("Iterations: %1").arg(model.iteration);
    drawSponge();
}

void Session::resetRan()
{
    model.sponge = false;
    model.spongeSide = 0;
    model.iteration = 0;
}

void Session::changesize(qint64 ns)
{
    model.size = ns;
    model.showLayerMax = ns - 1;
    model.layerMax = ns - 1;
}

void Session::drawSponge()
{
    Drawing& drawing = model.drawing;
    drawing = Drawing{};
    drawing.solid = Drawing::Solid::sponge;
    drawing.known = model.spongeSide.has_value();
    drawing.layer = fieldValue(fields[showLayer]->text());
    drawing.splits = model.iteration;
    drawing.side = model.spongeSide.value_or(0);
    drawing.kept = area();
}

void Session::drawSphere()
{
    Drawing& drawing = model.drawing;
    drawing = Drawing{};
    drawing.solid = Drawing::Solid::sphere;
    drawing.known = model.drawsize.has_value();
    drawing.layer = fieldValue(fields[layer]->text());
    drawing.diameter = model.diameter;
    drawing.square = model.drawsize.value_or(0);
    drawing.kept = area();
}

// ---- The checks ----

template <class Shown, class Expected>
void Session::same(const char* what, const Shown& shown, const Expected& expected)
{
    if (shown == expected)
        return;
    QString text;
    QDebug(&text).nospace() << what << ": the window has " << shown << ", it should be " << expected;
    problems << text;
}

void Session::check(const Event& event, const Texts& before, qint64 ms)
{
    if (ms > hangMs)
        problems << QStringLiteral("the event took %1 ms").arg(ms);
    closeErrorBoxes();
    checkReadout();
    checkState();
    checkFields(event, before);
    checkDrawing();
}

void Session::checkReadout()
{
    const QStringList shownNow = windowtest::readout(*form);
    if (model.readout)
        same("count, rest and both in stacks", shownNow, *model.readout);
    if (!shownNow[2].isEmpty())
        same("count in stacks", shownNow[2], QString::number(windowtest::stacks(shownNow[0].toLongLong())));
    if (!shownNow[3].isEmpty())
        same("rest in stacks", shownNow[3], QString::number(windowtest::stacks(shownNow[1].toLongLong())));
    same("the iterations label", form->Label1->Caption(), model.iterations);
}

void Session::checkState()
{
    same("iteration", form->iteration, model.iteration);
    same("size", qint64{form->size}, model.size);
    if (model.drawsize)
        same("drawsize", qint64{form->drawsize}, *model.drawsize);
    same("the sphere's diameter", qint64{form->sphere->diameter}, model.diameter);
    same("upper bound of Show Layer", qint64{form->AdvSpinEdit1->MaxValue}, model.showLayerMax);
    same("upper bound of Layer", qint64{form->AdvSpinEdit3->MaxValue}, model.layerMax);
    same("upper bound of Diameter", qint64{form->AdvSpinEdit2->MaxValue}, largestDiameter);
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

void Session::checkFields(const Event& event, const Texts& before)
{
    for (int i = 0; i < 3; ++i) {
        same(qPrintable(name(i) + QStringLiteral(" reads")), qint64{fields[i]->Value()},
             fieldValue(fields[i]->text()));
        same(qPrintable(name(i) + QStringLiteral(" lower bound")), fields[i]->MinValue, 0);
    }
    if (event.refused)
        same("text after a refused character", fields[event.field]->text(), before[event.field]);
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

    const std::optional<Squares> expected = expectedSquares(model.drawing);
    if (!expected)
        return;
    // Counting is slow on a large picture: it is done again only once the
    // picture has changed.
    const bool sphere = model.drawing.solid == Drawing::Solid::sphere;
    if (!counted || drawn.cacheKey() != countedKey || sphere != countedGray) {
        counted = Squares{picture::countAreas(drawn, picture::black),
                          sphere ? picture::countAreas(drawn, picture::gray) : 0};
        countedKey = drawn.cacheKey();
        countedGray = sphere;
    }
    same("black squares", counted->black, expected->black);
    if (sphere)
        same("gray squares", counted->gray, expected->gray);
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
    if (!QTest::qWaitForWindowActive(form.get()))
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
