#pragma once

#include <QString>

#include <functional>

class QDialog;
class QWidget;

// The question where the solid's paste point stands in the world: fields
// for x, y and z, whole numbers, filled with the place given before or empty.
// OK runs chosen as a handler, given the three texts as they stand: the
// dialog closes when it takes them, and stays open with the texts as typed
// when it refuses them (saying why), so that they can be mended. Cancel runs
// nothing.
using TPlaceChosen = std::function<bool(const QString& x, const QString& y, const QString& z)>;

QDialog* askplace(QWidget& parent, const QString& x, const QString& y, const QString& z, TPlaceChosen chosen);
