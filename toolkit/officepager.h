#pragma once

#include <QTabWidget>

class TAdvOfficePage;

// A tabbed pager with its tabs on top, showing only the tabs: no close, list
// or scroll buttons.
class TAdvOfficePager : public QTabWidget
{
    Q_OBJECT

public:
    explicit TAdvOfficePager(QWidget* parent = nullptr);

    void AddPage(TAdvOfficePage* page, const QString& caption);
};
