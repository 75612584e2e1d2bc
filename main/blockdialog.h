#pragma once

#include <QString>
#include <QStringList>

#include <functional>

class QInputDialog;
class QWidget;

// The question which block a schematic is built of: a list of blocks whose
// text the person may edit into any other, the current one filled in. The
// text stays as typed: the list completes nothing into it, and Return does
// not swap it for an entry of the list.
// OK runs chosen as a handler, given the text as it stands: the dialog closes
// when it takes it, and stays open with the text as typed when it refuses it
// (saying why), so that it can be mended. Cancel runs nothing.
using TBlockChosen = std::function<bool(const QString& block)>;

QInputDialog* askblock(QWidget& parent, const QString& current, const QStringList& blocks, TBlockChosen chosen);
