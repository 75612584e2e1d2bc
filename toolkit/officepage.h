#pragma once

#include <QWidget>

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
