#pragma once

#include <QWidget>

#include <cstdint>
#include <functional>

class QLabel;
class QSpinBox;

// The layers a plan prints, for the plan's save dialog: two numbers, the
// layers between them both included whichever is typed first, at first the
// whole solid, and a note saying how many of its layers that is. A builder
// prints a day's layers, not the whole solid again.
class TLayerRangeBox : public QWidget
{
    Q_OBJECT

public:
    TLayerRangeBox(std::int32_t layers, QWidget* parent);

    std::int32_t first() const;
    std::int32_t last() const;
    bool whole() const;
    // The field the dialog's label names.
    QSpinBox* firstfield() const { return from; }

    // Runs whenever either number changes.
    std::function<void()> OnChanged;

private:
    void changed();

    std::int32_t layers;
    QSpinBox* from;
    QSpinBox* to;
    QLabel* note;
};
