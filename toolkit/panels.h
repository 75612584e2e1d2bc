#pragma once

#include <QFont>
#include <QString>
#include <QTabWidget>
#include <QWidget>

// The light-blue surfaces of the window: the gradient panels that divide it,
// and the pager whose pages carry each solid's controls.

// A gradient panel. With a caption it draws it at its top left, in a larger
// font and underlined by a line in the border colour.
class TAdvSmoothPanel : public QWidget
{
    Q_OBJECT

public:
    explicit TAdvSmoothPanel(QWidget* parent = nullptr);

    void SetCaption(const QString& caption);
    QString Caption() const { return caption; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QString caption;
    // Made once, so that a repaint has nothing to build.
    QFont captionFont;
};

// One page of the pager, filled with the panels' gradient; its controls are
// placed on it by position.
class TAdvOfficePage : public QWidget
{
    Q_OBJECT

public:
    explicit TAdvOfficePage(QWidget* parent = nullptr);

protected:
    void paintEvent(QPaintEvent* event) override;
};

// A tabbed pager with its tabs on top, showing only the tabs: no close, list
// or scroll buttons.
class TAdvOfficePager : public QTabWidget
{
    Q_OBJECT

public:
    explicit TAdvOfficePager(QWidget* parent = nullptr);

    void AddPage(TAdvOfficePage* page, const QString& caption);
};
