// Memory running out at every allocation of every handler at its largest
// size: each handler is run through the real widgets with its k-th allocation
// failing, for k = 1, 2, ... until a run no longer reaches k. After every
// failed run the program goes on, the failure was shown once (the "Show
// Layer:" handler ends quietly instead), the models are whole, and the next
// handlers answer by the digit rule and the shell rule.

#include "digitrule.h"
#include "failingnew.h"
#include "picture.h"
#include "shellrule.h"
#include "sponge/mengercube.h"
#include "testmain.h"
#include "toolkit/application.h"
#include "windowtest.h"

#include <QEvent>

#include <cstdint>
#include <vector>

using namespace windowtest;

namespace {

enum class Handler { Iterate, ShowLayer, Reset, Diameter, Layer };

// Every k up to a few hundred, then k grows by a tenth each run.
std::uint64_t nextK(std::uint64_t k)
{
    return k < 300 ? k + 1 : k + k / 10;
}

// Walks the whole tree once: every leaf lies at depth `depth`, and the leaves
// of each layer number what the digit rule says.
bool wholeSponge(const TMengerCube& root, int depth)
{
    std::vector<std::int64_t> perLayer(static_cast<std::size_t>(digitrule::layers(depth)), 0);
    bool even = true;
    auto walk = [&](auto& self, const TMengerCube& cube, int level) -> void {
        if (!cube.iterated) {
            even = even && level == depth && cube.height >= 0 && cube.height < std::ssize(perLayer);
            if (even)
                ++perLayer[static_cast<std::size_t>(cube.height)];
            return;
        }
        for (int s = 0; s < 27; ++s) {
            if (const TMengerCube* sub = cube.sub(s))
                self(self, *sub, level + 1);
        }
    };
    walk(walk, root, 0);
    if (!even)
        return false;
    for (std::int64_t layer = 0; layer < std::ssize(perLayer); ++layer) {
        if (perLayer[static_cast<std::size_t>(layer)] != digitrule::blocks(layer, depth))
            return false;
    }
    return true;
}

// Closes every error box on the screen and returns how many there were.
int closeErrorBoxes(QStringList& texts)
{
    const auto boxes = errorBoxes();
    for (QMessageBox* box : boxes) {
        texts << box->windowTitle() + u'|' + box->text();
        box->close();
    }
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    return static_cast<int>(boxes.size());
}

} // namespace

Q_DECLARE_METATYPE(Handler)

class TestOutOfMemory : public QObject
{
    Q_OBJECT

private slots:
    void everyAllocationOfEveryHandler_data();
    void everyAllocationOfEveryHandler();
    void failureOutsideAnyHandler();

private:
    void setUp(Handler handler);
    void act(Handler handler);
    TNotifyEvent& handlerOf(Handler handler);
    void checkSponge(Handler handler);
    void checkSphere();
    std::int64_t shownCells(int d, int layer) const;

    std::unique_ptr<TForm1> form;
    // The layers "Show Layer:" and "Layer:" show.
    int spongeLayer = 0;
    int sphereLayer = 0;
};

void TestOutOfMemory::everyAllocationOfEveryHandler_data()
{
    QTest::addColumn<Handler>("handler");
    QTest::newRow("the fourth Iterate") << Handler::Iterate;
    QTest::newRow("Show Layer: at level 4") << Handler::ShowLayer;
    QTest::newRow("Reset at level 4") << Handler::Reset;
    QTest::newRow("Diameter: 64") << Handler::Diameter;
    QTest::newRow("Layer: at diameter 64") << Handler::Layer;
}

TNotifyEvent& TestOutOfMemory::handlerOf(Handler handler)
{
    switch (handler) {
    case Handler::Iterate: return form->AdvGlowButton1->OnClick;
    case Handler::ShowLayer: return form->AdvSpinEdit1->OnChange;
    case Handler::Reset: return form->AdvGlowButton2->OnClick;
    case Handler::Diameter: return form->AdvSpinEdit2->OnChange;
    case Handler::Layer: break;
    }
    return form->AdvSpinEdit3->OnChange;
}

// Brings a new window to the moment just before the handler runs.
void TestOutOfMemory::setUp(Handler handler)
{
    form = open();
    spongeLayer = 0;
    sphereLayer = 0;
    switch (handler) {
    case Handler::Iterate:
        for (int i = 0; i < 3; ++i)
            click(form->AdvGlowButton1);
        break;
    case Handler::ShowLayer:
    case Handler::Reset:
        for (int i = 0; i < 4; ++i)
            click(form->AdvGlowButton1);
        break;
    case Handler::Diameter:
        showPage(*form, 1);
        break;
    case Handler::Layer:
        showPage(*form, 1);
        paste(form->AdvSpinEdit2, QStringLiteral("64"));
        break;
    }
}

void TestOutOfMemory::act(Handler handler)
{
    switch (handler) {
    case Handler::Iterate: click(form->AdvGlowButton1); break;
    case Handler::Reset: click(form->AdvGlowButton2); break;
    case Handler::ShowLayer:
        paste(form->AdvSpinEdit1, QStringLiteral("40"));
        spongeLayer = 40;
        break;
    case Handler::Diameter:
        paste(form->AdvSpinEdit2, QStringLiteral("64"));
        break;
    case Handler::Layer:
        paste(form->AdvSpinEdit3, QStringLiteral("32"));
        sphereLayer = 32;
        break;
    }
}

// The sponge is whole at the level the window shows, exactly one of "Iterate"
// and "Reset" shows, and the next handlers answer right: "Reset" if it shows,
// "Iterate", and a new layer. A "Reset" that failed after the sponge was gone
// may still show; clicking it again finishes it.
void TestOutOfMemory::checkSponge(Handler handler)
{
    const int level = form->iteration;
    QVERIFY(level >= 0 && level <= 4);
    if (form->meng) {
        QVERIFY2(wholeSponge(*form->meng, level), "the tree is not the sponge of the level shown");
        QCOMPARE(form->Label1->Caption(), QStringLiteral("Iterations: %1").arg(level));
    } else {
        QCOMPARE(level, 0);
    }
    QVERIFY(form->AdvGlowButton1->isVisible() != form->AdvGlowButton2->isVisible());
    if (level == 4)
        QVERIFY(form->AdvGlowButton2->isVisible());
    else if (form->AdvGlowButton2->isVisible())
        QCOMPARE(handler, Handler::Reset);
    int next = level + 1;
    if (form->AdvGlowButton2->isVisible()) {
        click(form->AdvGlowButton2);
        QVERIFY(!form->meng);
        QVERIFY(form->AdvGlowButton1->isVisible());
        next = 1;
    }
    click(form->AdvGlowButton1);
    QCOMPARE(form->Label1->Caption(), QStringLiteral("Iterations: %1").arg(next));
    QVERIFY(wholeSponge(*form->meng, next));
    for (int layer : {spongeLayer, 1}) {
        if (layer != spongeLayer)
            paste(form->AdvSpinEdit1, QString::number(layer));
        const std::int64_t size = digitrule::layers(next);
        QCOMPARE(readout(*form), expected(digitrule::blocks(layer, next), digitrule::rest(layer, size, next)));
        QCOMPARE(picture::countAreas(form->PaintBox1->picture(), picture::black), digitrule::blocks(layer, next));
    }
}

// The black squares of a sphere's layer that the drawing area has room for.
std::int64_t TestOutOfMemory::shownCells(int d, int layer) const
{
    const int side = form->drawsize;
    const QSize area = form->PaintBox1->size();
    std::int64_t n = 0;
    for (int i = 0; i < d; ++i) {
        for (int j = 0; j < d; ++j)
            n += side >= 3 && i * side + 1 < area.width() && j * side + 1 < area.height() && shellrule::inShell(d, i, j, layer);
    }
    return n;
}

// The next diameter and layer answer right, whatever the failed handler left.
void TestOutOfMemory::checkSphere()
{
    type(form->AdvSpinEdit2, QStringLiteral("63"));
    for (int layer : {sphereLayer, 20}) {
        if (layer != sphereLayer)
            paste(form->AdvSpinEdit3, QString::number(layer));
        QCOMPARE(form->AdvSpinEdit3->MaxValue, 62);
        QCOMPARE(readout(*form), expected(shellrule::cells(63, layer), shellrule::rest(63, layer, 63)));
        QCOMPARE(picture::countAreas(form->PaintBox1->picture(), picture::black), shownCells(63, layer));
    }
}

void TestOutOfMemory::everyAllocationOfEveryHandler()
{
    QUARRYMATE_SKIP_ON_WAYLAND(QUARRYMATE_NEEDS_CLIPBOARD);
    QFETCH(Handler, handler);
    const bool quiet = handler == Handler::ShowLayer;
    const bool sponge = handler == Handler::Iterate || handler == Handler::ShowLayer || handler == Handler::Reset;

    std::uint64_t runs = 0;
    for (std::uint64_t k = 1;; k = nextK(k)) {
        setUp(handler);
        TNotifyEvent& slot = handlerOf(handler);
        const TNotifyEvent original = slot;
        slot = [original, k](QObject* sender) {
            failingnew::arm(long(k));
            try {
                original(sender);
            } catch (...) {
                failingnew::disarm();
                throw;
            }
            failingnew::disarm();
        };
        act(handler);
        slot = original;
        const bool failed = failingnew::failed();
        failingnew::disarm();
        ++runs;

        QStringList texts;
        const int boxes = closeErrorBoxes(texts);
        if (!failed) {
            QCOMPARE(boxes, 0);
            if (sponge)
                checkSponge(handler);
            else
                checkSphere();
            break;
        }
        const QString where = QStringLiteral("allocation %1 failing").arg(k);
        QVERIFY2(boxes == (quiet ? 0 : 1), qPrintable(where + QStringLiteral(": %1 error boxes").arg(boxes)));
        if (!quiet)
            QVERIFY2(texts.front().startsWith(QLatin1String("Quarrymate|")), qPrintable(where + texts.front()));
        if (sponge)
            checkSponge(handler);
        else
            checkSphere();
        if (QTest::currentTestFailed()) {
            qWarning("%s", qPrintable(where));
            return;
        }
    }
    qInfo("%llu runs", static_cast<unsigned long long>(runs));
    form.reset();
}

// An object whose events fail: the application's own net catches what no
// widget caught, shows it once, and the window goes on.
class Failing : public QObject
{
public:
    bool event(QEvent* event) override
    {
        if (event->type() == QEvent::User)
            throw std::bad_alloc();
        return QObject::event(event);
    }
};

void TestOutOfMemory::failureOutsideAnyHandler()
{
    form = open();
    Failing failing;
    QEvent event(QEvent::User);
    QCOMPARE(QCoreApplication::sendEvent(&failing, &event), false);
    QStringList texts;
    QCOMPARE(closeErrorBoxes(texts), 1);
    QCOMPARE(texts, QStringList{QStringLiteral("Quarrymate|Out of memory.")});
    click(form->AdvGlowButton1);
    QCOMPARE(readout(*form), expected(digitrule::blocks(0, 1), digitrule::rest(0, 3, 1)));
    form.reset();
}

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    TApplication app;
    app.SetTitle(QStringLiteral("Quarrymate"));
    app.setAttribute(Qt::AA_Use96Dpi, true);
    TestOutOfMemory test;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}

#include "test_outofmemory.moc"
