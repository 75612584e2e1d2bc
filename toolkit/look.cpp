/*
 * Supplies the font, colours and panel background that the controls share. tahoma() first makes
 * sure loadTahoma() has had its one attempt, then asks Qt for the face; when another family is
 * matched, narrow() squeezes that one. The outcome of the attempt stays in two file-wide flags for
 * the rest of the run.
 */
#include "look.h"

#include <QDir>
#include <QFontDatabase>
#include <QFontInfo>
#include <QFontMetricsF>
#include <QLinearGradient>
#include <QPainter>
#include <QRect>

#include <algorithm>
#include <cmath>

namespace look {

namespace {

// Letters and digits set in Tahoma take 34.6 times the font's pixel height.
const QString widthSample = QStringLiteral("abcdefghijklmnopqrstuvwxyz ABCDEFGHIJKLMNOPQRSTUVWXYZ 0123456789");
constexpr double tahomaSampleWidth = 34.6;
constexpr int minimumStretch = 50;

bool triedTahoma = false;
bool foundTahoma = false;

bool isTahoma(const QFont& font)
{
    // QFontInfo reports the face Qt matched, whereas font.family() would only echo the name asked
    // for.
    return QFontInfo(font).family().compare(QLatin1String("Tahoma"), Qt::CaseInsensitive) == 0;
}

// The face standing in for Tahoma, narrowed until the sample is no wider
// than in Tahoma at the same height, measured as it will be drawn (a
// condensed face of the family may be picked on the way). A face that is
// narrow enough is left as it is.
void narrow(QFont& font)
{
    const double tahomaWidth = tahomaSampleWidth * font.pixelSize();
    const auto width = [&font] { return QFontMetricsF(font).horizontalAdvance(widthSample); };
    const double unstretched = width();
    if (unstretched <= tahomaWidth || unstretched <= 0)
        return;
    int stretch = std::max(minimumStretch, static_cast<int>(std::floor(100 * tahomaWidth / unstretched)));
    font.setStretch(stretch);
    // Real advances need not shrink in exact proportion, so the result is measured again and
    // tightened one percent at a time.
    while (stretch > minimumStretch && width() > tahomaWidth)
        font.setStretch(--stretch);
}

} // namespace

bool loadTahoma(const QString& folder)
{
    if (triedTahoma)
        return foundTahoma;
    // Set before the folder is looked at, so an empty folder also uses up the attempt and keeps
    // tahoma() from trying the default one.
    triedTahoma = true;
    if (folder.isEmpty())
        return false;
    const QDir fonts(folder);
    for (const char* file : {"tahoma.ttf", "tahomabd.ttf"}) {
        const int id = QFontDatabase::addApplicationFont(fonts.filePath(QString::fromLatin1(file)));
        // A negative id means the file could not be loaded; one of the two files is enough for
        // success.
        if (id >= 0 && QFontDatabase::applicationFontFamilies(id).contains(QLatin1String("Tahoma")))
            foundTahoma = true;
    }
    return foundTahoma;
}

QFont tahoma(int pixelHeight)
{
    loadTahoma();
    QFont font(QStringLiteral("Tahoma"));
    font.setStyleHint(QFont::SansSerif);
    font.setPixelSize(pixelHeight);
    if (!isTahoma(font))
        narrow(font);
    return font;
}

QPalette palette()
{
    struct Role {
        QPalette::ColorRole role;
        QRgb normal;
        QRgb disabled;
    };
    // Qt's own light palette, as Fusion shows it on a light desktop.
    static const Role roles[] = {
        {QPalette::WindowText, 0xff000000, 0xffbebebe},
        {QPalette::Button, 0xffefefef, 0xffefefef},
        {QPalette::Light, 0xffffffff, 0xffffffff},
        {QPalette::Midlight, 0xffcacaca, 0xffcacaca},
        {QPalette::Dark, 0xff9f9f9f, 0xffbebebe},
        {QPalette::Mid, 0xffb8b8b8, 0xffb8b8b8},
        {QPalette::Text, 0xff000000, 0xffbebebe},
        {QPalette::BrightText, 0xffffffff, 0xffffffff},
        {QPalette::ButtonText, 0xff000000, 0xffbebebe},
        {QPalette::Base, 0xffffffff, 0xffefefef},
        {QPalette::Window, 0xffefefef, 0xffefefef},
        {QPalette::Shadow, 0xff767676, 0xffb1b1b1},
        {QPalette::Highlight, 0xff308cc6, 0xff919191},
        {QPalette::HighlightedText, 0xffffffff, 0xffffffff},
        {QPalette::Link, 0xff0000ff, 0xff0000ff},
        {QPalette::LinkVisited, 0xffff00ff, 0xffff00ff},
        {QPalette::AlternateBase, 0xfff7f7f7, 0xfff7f7f7},
        {QPalette::NoRole, 0xff000000, 0xff000000},
        {QPalette::ToolTipBase, 0xffffffdc, 0xffffffdc},
        {QPalette::ToolTipText, 0xff000000, 0xff000000},
        {QPalette::PlaceholderText, 0x80000000, 0x80000000},
    };
    QPalette colours;
    for (const Role& role : roles) {
        // fromRgba() keeps the alpha byte, which the half-transparent PlaceholderText needs.
        const QColor normal = QColor::fromRgba(role.normal);
        colours.setColor(QPalette::Active, role.role, normal);
        // Inactive matches Active, so the colours stay put when the window loses focus.
        colours.setColor(QPalette::Inactive, role.role, normal);
        colours.setColor(QPalette::Disabled, role.role, QColor::fromRgba(role.disabled));
    }
    return colours;
}

void paintPanel(QPainter& painter, const QRect& rect)
{
    QLinearGradient gradient(rect.topLeft(), rect.bottomLeft());
    gradient.setColorAt(0, gradientTop);
    gradient.setColorAt(1, gradientBottom);
    painter.fillRect(rect, gradient);
    painter.setPen(border);
    painter.setBrush(Qt::NoBrush);
    // A one-pixel outline reaches one pixel past the rectangle's size, so a panel 100 wide is
    // outlined as 99 to keep its right edge inside.
    painter.drawRect(rect.adjusted(0, 0, -1, -1));
}

} // namespace look
