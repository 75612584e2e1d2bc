// The window keeps its light colours whatever colours the desktop hands Qt,
// so every text reads at the WCAG AA contrast of 4.5:1 or better, measured on
// a picture of the real window; and at the designed size every caption fits
// inside its parent, in Tahoma and in the face that stands in for it.
//
// CTest runs this three times: on the platform's own colours, on a dark GTK
// desktop (QUARRYMATE_TEST_DARK_DESKTOP, with the GTK platform theme and
// Adwaita:dark), and without the Tahoma of fonts-wine
// (QUARRYMATE_TEST_WITHOUT_TAHOMA).

#include "testmain.h"
#include "windowtest.h"

#include "toolkit/application.h"
#include "toolkit/look.h"
#include "toolkit/panels.h"
#include "main/shapespage.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QFontInfo>
#include <QScreen>
#include <QToolButton>
#include <QWindow>

#include <algorithm>
#include <cmath>
#include <vector>

using namespace windowtest;

namespace {

// WCAG's relative luminance of an sRGB colour.
double luminance(QRgb rgb)
{
    const auto channel = [](int value) {
        const double c = value / 255.0;
        return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * channel(qRed(rgb)) + 0.7152 * channel(qGreen(rgb)) + 0.0722 * channel(qBlue(rgb));
}

double contrast(double a, double b)
{
    return (std::max(a, b) + 0.05) / (std::min(a, b) + 0.05);
}

// The text of an area and what lies behind it: most pixels of a caption's
// box are background, so the median luminance is the background's and the
// darkest pixel is the ink's.
struct Reading {
    double ink;
    double background;
    double ratio() const { return contrast(ink, background); }
};

Reading read(const QImage& shot, const QRect& area)
{
    std::vector<double> lights;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            lights.push_back(luminance(shot.pixel(x, y)));
    std::sort(lights.begin(), lights.end());
    return {lights.front(), lights[lights.size() / 2]};
}

// A picture of the window as the screen shows it where the platform can take
// one, else as the window paints itself.
QImage picture(TForm1& form, const char*& how)
{
    form.repaint();
    QTest::qWait(100);
    QImage shot = form.screen()->grabWindow(form.winId()).toImage();
    how = "screen grab";
    if (shot.isNull() || shot.width() < form.width()) {
        shot = form.grab().toImage();
        how = "widget grab";
    }
    return shot.convertToFormat(QImage::Format_RGB32);
}

// Where a widget's area lies on the picture, which may have more pixels than
// the window has layout pixels.
QRect onPicture(const QImage& shot, const TForm1& form, const QWidget* widget, const QRect& area)
{
    const double scale = double(shot.width()) / form.width();
    const QRect inForm(widget->mapTo(&form, area.topLeft()), area.size());
    return QRect(QPoint(int(std::ceil(inForm.left() * scale)), int(std::ceil(inForm.top() * scale))),
                 QPoint(int(inForm.right() * scale), int(inForm.bottom() * scale)));
}

struct Text {
    QString what;
    const QWidget* widget;
    QRect area;
    bool field;
};

// Every text on the visible page, the side panel and the tabs.
std::vector<Text> texts(const TForm1& form)
{
    std::vector<Text> found;
    for (const TLabel* label : form.findChildren<TLabel*>())
        if (label->isVisible() && !label->Caption().trimmed().isEmpty())
            found.push_back({label->Caption(), label, label->rect(), false});
    for (const TAdvSpinEdit* field : form.findChildren<TAdvSpinEdit*>())
        if (field->isVisible())
            found.push_back({field->accessibleName() + u' ' + field->text(), field,
                             field->rect().adjusted(3, 3, -(3 + field->upButton()->width()), -3), true});
    for (const TAdvGlowButton* button : form.findChildren<TAdvGlowButton*>())
        if (button->isVisible())
            found.push_back({button->text(), button, button->rect().adjusted(3, 3, -3, -3), false});
    const QTabBar* tabs = form.AdvOfficePager1->tabBar();
    for (int i = 0; i < tabs->count(); ++i)
        found.push_back({tabs->tabText(i), tabs, tabs->tabRect(i).adjusted(4, 4, -4, -2), false});
    found.push_back({QStringLiteral("Data"), form.AdvSmoothPanel2, QRect(2, 2, 60, 23), false});
    return found;
}

// Every text of both pages reads dark on light at 4.5:1 or better.
void checkEveryText(TForm1& form)
{
    click(form.AdvGlowButton1);
    for (int page : {0, 1}) {
        showPage(form, page);
        const char* how = nullptr;
        const QImage shot = picture(form, how);
        double lowest = 100;
        for (const Text& text : texts(form)) {
            const Reading reading = read(shot, onPicture(shot, form, text.widget, text.area));
            const QByteArray what = text.what.toUtf8();
            QVERIFY2(reading.ink < reading.background, what + " is lighter than what lies behind it");
            QVERIFY2(reading.ratio() >= 4.5, what + QByteArray(" has a contrast of ") +
                                                QByteArray::number(reading.ratio(), 'f', 2));
            if (text.field)
                QVERIFY2(reading.background > 0.7, what + " is not a light field");
            lowest = std::min(lowest, reading.ratio());
        }
        qInfo("page %d, %s on %s: lowest contrast %.1f:1", page, how, qPrintable(QGuiApplication::platformName()),
              lowest);
    }
}

QPalette dark()
{
    QPalette colours(QColor(60, 60, 60), QColor(45, 45, 45));
    colours.setColor(QPalette::WindowText, QColor(240, 240, 240));
    colours.setColor(QPalette::Text, QColor(240, 240, 240));
    colours.setColor(QPalette::ButtonText, QColor(240, 240, 240));
    colours.setColor(QPalette::Base, QColor(30, 30, 30));
    colours.setColor(QPalette::Highlight, QColor(60, 90, 140));
    colours.setColor(QPalette::HighlightedText, QColor(240, 240, 240));
    return colours;
}

QPalette highContrast()
{
    QPalette colours(Qt::black, Qt::black);
    colours.setColor(QPalette::WindowText, Qt::white);
    colours.setColor(QPalette::Text, Qt::white);
    colours.setColor(QPalette::ButtonText, Qt::white);
    colours.setColor(QPalette::Base, Qt::black);
    colours.setColor(QPalette::Highlight, Qt::yellow);
    colours.setColor(QPalette::HighlightedText, Qt::black);
    return colours;
}

bool wineTahomaThere()
{
    return QFile::exists(look::wineFontFolder + QStringLiteral("/tahoma.ttf"));
}

} // namespace

class TestLook : public QObject
{
    Q_OBJECT

private slots:
    void textReadsOnTheDesktopsColours();
    void textReadsOnAnApplicationPalette_data();
    void textReadsOnAnApplicationPalette();
    void selectionStaysVisible();
    void captionsFitTheirParents();
    void sphereRowFitsAtEveryWidth_data();
    void sphereRowFitsAtEveryWidth();
    void shapesRowsFitAtEveryWidth_data();
    void shapesRowsFitAtEveryWidth();
    void windowUsesTheFontItWasGiven();
};

void TestLook::textReadsOnTheDesktopsColours()
{
    if (qEnvironmentVariableIsSet("QUARRYMATE_TEST_DARK_DESKTOP")) {
        const QColor window = QApplication::palette().color(QPalette::Window);
        if (window.lightness() >= 128)
            QSKIP("the dark GTK desktop did not come up: it needs qt6-gtk-platformtheme and a display GTK can "
                  "open (DISPLAY or WAYLAND_DISPLAY); the desktop's window colour is light");
        qInfo("desktop window colour %s", qPrintable(window.name()));
    }
    auto form = open();
    checkEveryText(*form);
}

void TestLook::textReadsOnAnApplicationPalette_data()
{
    QTest::addColumn<QPalette>("colours");
    QTest::addColumn<bool>("beforeTheWindow");
    QTest::newRow("dark, set before the window opens") << dark() << true;
    QTest::newRow("dark, set while it is open") << dark() << false;
    QTest::newRow("high contrast, set before") << highContrast() << true;
    QTest::newRow("high contrast, set while open") << highContrast() << false;
}

void TestLook::textReadsOnAnApplicationPalette()
{
    QFETCH(QPalette, colours);
    QFETCH(bool, beforeTheWindow);
    const QPalette desktop = QApplication::palette();
    if (beforeTheWindow)
        QApplication::setPalette(colours);
    auto form = open();
    if (!beforeTheWindow)
        QApplication::setPalette(colours);
    checkEveryText(*form);
    QApplication::setPalette(desktop);
}

// A selected number shows on a band of the selection colour that stands out
// from the white field, with its digits readable on it.
void TestLook::selectionStaysVisible()
{
    const QPalette desktop = QApplication::palette();
    QApplication::setPalette(dark());
    auto form = open();
    TAdvSpinEdit* field = form->AdvSpinEdit1;
    field->SetValue(888);
    field->setFocus(Qt::MouseFocusReason);
    field->selectAll();
    const char* how = nullptr;
    const QImage shot = picture(*form, how);
    const int middle = field->height() / 2;
    const int textEnd = 4 + field->fontMetrics().horizontalAdvance(field->text());
    const QRect selected(QPoint(6, middle - 4), QPoint(textEnd - 2, middle + 4));
    std::vector<double> lights;
    const QRect area = onPicture(shot, *form, field, selected);
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            lights.push_back(luminance(shot.pixel(x, y)));
    std::sort(lights.begin(), lights.end());
    // The band is the darkest there, the digits on it the lightest.
    const double band = lights.front();
    const double digits = lights.back();
    const double white = 1.0;
    qInfo("selection band against the field %.1f:1, selected digits on the band %.1f:1", contrast(band, white),
          contrast(digits, band));
    QVERIFY(contrast(band, white) >= 3);
    QVERIFY(contrast(digits, band) >= 3);
    QApplication::setPalette(desktop);
}

void TestLook::captionsFitTheirParents()
{
    auto form = open();
    QCOMPARE(form->geometry().size(), QSize(782, 703));
    click(form->AdvGlowButton1);
    showPage(*form, 1);
    QCOMPARE(form->AdvOfficePager12->width(), 780);
    for (const TLabel* label : form->findChildren<TLabel*>()) {
        const QByteArray what = label->Caption().toUtf8();
        QVERIFY2(label->geometry().right() < label->parentWidget()->width(), what + " runs past its parent");
        QVERIFY2(label->fontMetrics().horizontalAdvance(label->Caption()) <= label->width(), what + " is cut off");
    }
    const int legendEnd = form->Label13->geometry().right() + 1;
    qInfo("legend ends at %d of %d in %s", legendEnd, form->AdvOfficePager12->width(),
          qPrintable(QFontInfo(form->Label13->font()).family()));
}

// The sphere page at the designed size and narrower: the legend is whole,
// on one line or wrapped, the wall's field is as tall as the designed ones
// with arrows as tall as theirs, and no control covers another or runs past
// the page's visible part. At the designed size the designed controls keep
// their places.
void TestLook::sphereRowFitsAtEveryWidth_data()
{
    QTest::addColumn<QSize>("window");
    QTest::newRow("designed") << QSize(782, 703);
    QTest::newRow("640 x 480") << QSize(640, 480);
    QTest::newRow("500 x 400") << QSize(500, 400);
}

void TestLook::sphereRowFitsAtEveryWidth()
{
    QFETCH(QSize, window);
    auto form = open();
    showPage(*form, 1);
    form->resize(window);
    QTRY_COMPARE(form->AdvOfficePager12->width(), window.width() - 2);
    QWidget* page = form->AdvOfficePager12;
    // The pager's frame covers the page's last two rows at a scale of 2.
    const QRect visible = page->rect().adjusted(0, 0, 0, -2) & QRect(QPoint(0, 0), QSize(window.width() - 2, 1000));
    const TLabel* legend = form->Label13;
    const QString words = legend->Caption();
    const QFontMetrics metrics(legend->font());
    const QRect needed = legend->wordWrap()
                             ? metrics.boundingRect(QRect(0, 0, legend->width(), 1000), Qt::TextWordWrap, words)
                             : QRect(0, 0, metrics.horizontalAdvance(words), metrics.height());
    qInfo() << window << "legend" << legend->geometry() << "needs" << needed.size() << "wall" << form->Label18->geometry()
            << form->AdvSpinEdit4->geometry() << "dome" << form->CheckBox1->geometry() << "note"
            << form->wallnote->geometry();
    QVERIFY2(needed.width() <= legend->width() && needed.height() <= legend->height(), "the legend is cut");
    QCOMPARE(form->AdvSpinEdit4->height(), form->AdvSpinEdit2->height());
    QCOMPARE(form->AdvSpinEdit4->upButton()->height(), form->AdvSpinEdit2->upButton()->height());
    QCOMPARE(form->AdvSpinEdit4->downButton()->height(), form->AdvSpinEdit2->downButton()->height());
    form->wallnote->setText(QStringLiteral("solid"));
    const QList<QWidget*> controls{form->Label11, form->AdvSpinEdit2, form->Label12,    form->AdvSpinEdit3, form->Label13,
                                   form->Label18, form->AdvSpinEdit4, form->CheckBox1, form->wallnote};
    for (int i = 0; i < controls.size(); ++i) {
        const QRect at = controls[i]->geometry();
        QVERIFY2(visible.contains(at), qPrintable(controls[i]->accessibleName() + u' ' + controls[i]->metaObject()->className()));
        for (int j = i + 1; j < controls.size(); ++j)
            QVERIFY2(!at.intersects(controls[j]->geometry()),
                     qPrintable(QString::number(i) + QStringLiteral(" covers ") + QString::number(j)));
    }
    if (window == QSize(782, 703)) {
        QCOMPARE(form->Label11->pos(), QPoint(16, 19));
        QCOMPARE(form->AdvSpinEdit2->geometry(), QRect(79, 17, 121, 26));
        QCOMPARE(form->Label12->pos(), QPoint(215, 19));
        QCOMPARE(form->AdvSpinEdit3->geometry(), QRect(257, 17, 96, 26));
        QCOMPARE(legend->pos(), QPoint(376, 19));
    }
}

// The Shapes page at the designed size and narrower, for the ellipsoid's
// choice and the cylinder's: every field and box is as tall as the designed
// ones, the number fields' arrows as tall as theirs, no control covers
// another, and every control lies in the page's visible part but where the
// window is too narrow for the page's groups in two rows (whole is false).
void TestLook::shapesRowsFitAtEveryWidth_data()
{
    QTest::addColumn<QSize>("window");
    QTest::addColumn<int>("shape");
    QTest::addColumn<bool>("whole");
    QTest::newRow("designed, ellipsoid") << QSize(782, 703) << 0 << true;
    QTest::newRow("designed, cylinder") << QSize(782, 703) << 1 << true;
    QTest::newRow("640 x 480, ellipsoid") << QSize(640, 480) << 0 << true;
    QTest::newRow("640 x 480, cylinder") << QSize(640, 480) << 1 << true;
    QTest::newRow("500 x 400, ellipsoid") << QSize(500, 400) << 0 << true;
    QTest::newRow("500 x 400, cylinder") << QSize(500, 400) << 1 << false;
}

void TestLook::shapesRowsFitAtEveryWidth()
{
    QFETCH(QSize, window);
    QFETCH(int, shape);
    QFETCH(bool, whole);
    auto form = open();
    TShapesPage& shapes = *form->shapespage;
    // The designed fields place their arrows once they are first shown.
    showPage(*form, 1);
    showPage(*form, 2);
    shapes.ShapeBox->setCurrentIndex(shape);
    form->resize(window);
    QWidget* page = shapes.page;
    QTRY_COMPARE(page->width(), window.width() - 2);
    const QRect visible = page->rect().adjusted(0, 0, 0, -2) & QRect(QPoint(0, 0), QSize(window.width() - 2, 1000));
    const TAdvSpinEdit* designed = form->AdvSpinEdit2;
    for (const TAdvSpinEdit* field : page->findChildren<TAdvSpinEdit*>()) {
        const QByteArray what = field->accessibleName().toUtf8();
        QVERIFY2(field->height() == designed->height(), what + " is not as tall as the designed fields");
        QVERIFY2(field->upButton()->height() == designed->upButton()->height(), what + "'s up arrow");
        QVERIFY2(field->downButton()->height() == designed->downButton()->height(), what + "'s down arrow");
    }
    for (const QComboBox* box : page->findChildren<QComboBox*>())
        QVERIFY2(box->height() == designed->height(), qPrintable(box->accessibleName() + " is not as tall"));
    shapes.wallnote->setText(QStringLiteral("solid"));
    QList<QWidget*> controls;
    for (QWidget* child : page->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
        if (child->isVisibleTo(page))
            controls.push_back(child);
    QVERIFY(controls.size() >= (shape == 0 ? 13 : 15));
    qInfo() << window << "lowest" << std::max_element(controls.begin(), controls.end(), [](QWidget* a, QWidget* b) {
        return a->geometry().bottom() < b->geometry().bottom();
    })[0]->geometry() << "rightmost" << std::max_element(controls.begin(), controls.end(), [](QWidget* a, QWidget* b) {
        return a->geometry().right() < b->geometry().right();
    })[0]->geometry();
    for (int i = 0; i < controls.size(); ++i) {
        const QRect at = controls[i]->geometry();
        const QByteArray what = (controls[i]->accessibleName() + u' ' + controls[i]->metaObject()->className()).toUtf8();
        QVERIFY2(visible.contains(at) || !whole, what + " is not wholly on the page");
        QVERIFY2(at.top() >= 0 && at.bottom() < visible.bottom() + 1, what + " runs past the page's top or foot");
        for (int j = i + 1; j < controls.size(); ++j)
            QVERIFY2(!at.intersects(controls[j]->geometry()),
                     what + " covers " + (controls[j]->accessibleName() + u' ' + controls[j]->metaObject()->className()).toUtf8());
    }
}

void TestLook::windowUsesTheFontItWasGiven()
{
    auto form = open();
    const QString family = QFontInfo(form->Label13->font()).family();
    if (qEnvironmentVariableIsSet("QUARRYMATE_TEST_WITHOUT_TAHOMA")) {
        if (family == QLatin1String("Tahoma"))
            QSKIP("fontconfig has a Tahoma of its own, so the face standing in for it cannot be tried");
        QVERIFY(form->Label13->font().stretch() < 100);
        return;
    }
    if (!wineTahomaThere())
        QSKIP("fonts-wine is not installed: there is no Tahoma to load");
    for (const QWidget* widget : {static_cast<QWidget*>(form->Label3), static_cast<QWidget*>(form->AdvSpinEdit2),
                                  static_cast<QWidget*>(form->AdvGlowButton1)}) {
        QCOMPARE(QFontInfo(widget->font()).family(), QStringLiteral("Tahoma"));
        QCOMPARE(widget->font().pixelSize(), 13);
    }
    QCOMPARE(QFontInfo(form->AdvOfficePager1->tabBar()->font()).family(), QStringLiteral("Tahoma"));
    QCOMPARE(form->AdvOfficePager1->tabBar()->font().pixelSize(), 11);
}

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // GTK ends the process when it finds no display to open.
    const bool gtkCanStart = !qEnvironmentVariableIsEmpty("DISPLAY") || !qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY");
    if (qEnvironmentVariableIsSet("QUARRYMATE_TEST_DARK_DESKTOP") && !gtkCanStart)
        qunsetenv("QT_QPA_PLATFORMTHEME");
    TApplication application;
    application.Initialize();
    application.SetTitle(QStringLiteral("Quarrymate"));
    if (qEnvironmentVariableIsSet("QUARRYMATE_TEST_WITHOUT_TAHOMA"))
        look::loadTahoma(QString());
    TestLook test;
    return QTest::qExec(&test, argc, argv);
}

#include "test_look.moc"
