#include "layerrangebox.h"

#include "toolkit/handlers.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QSpinBox>

#include <algorithm>

TLayerRangeBox::TLayerRangeBox(std::int32_t layers, QWidget* parent)
    : QWidget(parent)
    , layers(std::max(layers, 1))
    , from(new QSpinBox(this))
    , to(new QSpinBox(this))
    , note(new QLabel(this))
{
    setObjectName(QStringLiteral("planLayers"));
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    for (QSpinBox* field : {from, to}) {
        field->setRange(0, this->layers - 1);
        connect(field, &QSpinBox::valueChanged, this, [this] { shielded([this] { changed(); }); });
    }
    from->setObjectName(QStringLiteral("planFirstLayer"));
    from->setAccessibleName(QStringLiteral("First layer printed"));
    from->setValue(0);
    to->setObjectName(QStringLiteral("planLastLayer"));
    to->setAccessibleName(QStringLiteral("Last layer printed"));
    to->setValue(this->layers - 1);
    auto* between = new QLabel(QStringLiteral("to"), this);
    between->setBuddy(to);
    note->setObjectName(QStringLiteral("planLayersNote"));
    row->addWidget(from);
    row->addWidget(between);
    row->addWidget(to);
    row->addWidget(note, 1);
    changed();
}

std::int32_t TLayerRangeBox::first() const
{
    return std::min(from->value(), to->value());
}

std::int32_t TLayerRangeBox::last() const
{
    return std::max(from->value(), to->value());
}

bool TLayerRangeBox::whole() const
{
    return first() == 0 && last() == layers - 1;
}

void TLayerRangeBox::changed()
{
    const std::int32_t count = last() - first() + 1;
    note->setText(whole() ? QStringLiteral("all %1").arg(layers) : QStringLiteral("%1 of %2").arg(count).arg(layers));
    if (OnChanged)
        OnChanged();
}
