#pragma once

#include <QObject>

class QEvent;
class TForm1;

// Where the sphere page's legend and its wall group ("Wall:", its field,
// "Dome" and the note) stand, set again whenever the page changes width. The
// page is one designed row high and a little more, so the wall's field, as
// tall as the designed ones, finds room only right of "Layer:": under the
// legend while the legend has its designed place on the designed row, and
// beside "Layer:" once the page is too narrow for that, the legend then
// taking the row under the designed fields, whole. Nothing designed moves.
class TSphereRowLayout : public QObject
{
    Q_OBJECT

public:
    // Made once the page's controls are; the form must outlive it.
    explicit TSphereRowLayout(TForm1& form);

    // Sets every place for the page's width now.
    void place();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void placegroup(int left, int top, int fieldwidth, bool domebelow);

    TForm1& form;
    // The page watched, kept apart from the form: its events go on while the
    // form is being taken apart, when the form's members are no more to read.
    QObject* page;
};
