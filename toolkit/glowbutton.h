#pragma once

#include "toolkit/notifyevent.h"

#include <QPushButton>

// A push button whose click runs OnClick.
class TAdvGlowButton : public QPushButton
{
    Q_OBJECT

public:
    explicit TAdvGlowButton(const QString& caption, QWidget* parent = nullptr);

    TNotifyEvent OnClick;
};
