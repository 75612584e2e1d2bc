#pragma once

#include <QString>

#include <functional>

class QDialog;
class QWidget;

// The question where the solid's paste point stands in the world: fields
// for x, y and z, whole numbers, filled with the place given before or empty.
// chosen runs as a handler once the dialog has closed with OK, given the
// three texts as they stand; Cancel runs nothing.
using TPlaceChosen = std::function<void(const QString& x, const QString& y, const QString& z)>;

QDialog* askplace(QWidget& parent, const QString& x, const QString& y, const QString& z, TPlaceChosen chosen);
