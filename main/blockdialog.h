#pragma once

#include <QString>
#include <QStringList>

#include <functional>

class QInputDialog;
class QWidget;

// The question which block a schematic is built of: a list of blocks whose
// text the person may edit into any other, the current one filled in.
// chosen runs as a handler once the dialog has closed with OK, given the text
// as it stands; Cancel runs nothing.
using TBlockChosen = std::function<void(const QString& block)>;

QInputDialog* askblock(QWidget& parent, const QString& current, const QStringList& blocks, TBlockChosen chosen);
