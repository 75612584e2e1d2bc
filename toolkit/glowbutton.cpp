/*
 * Routes Qt's clicked signal through fire(), reading OnClick at each click.
 */
#include "glowbutton.h"

TAdvGlowButton::TAdvGlowButton(const QString& caption, QWidget* parent)
    : QPushButton(caption, parent)
{
    connect(this, &QPushButton::clicked, this, [this] { fire(OnClick, this); });
}
