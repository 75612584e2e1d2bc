#pragma once

#include "toolkit/handlers.h"

// The turns of a mouse wheel counted out in notches: a high-resolution wheel
// steps once for every 120 units of angle, like a wheel with notches, and
// what is turned short of a notch waits for the next turn.
class TWheelNotches
{
public:
    // The whole notches the angle completes: positive away from the person.
    int turn(int angle)
    {
        left += angle;
        const int notches = left / notch;
        left -= notches * notch;
        return notches;
    }

    // Runs up once for every notch the angle completes away from the
    // person, down for every one towards.
    void turn(int angle, const TNotifyEvent& up, const TNotifyEvent& down, QObject* sender)
    {
        const int notches = turn(angle);
        for (int i = 0; i < notches; ++i)
            fire(up, sender);
        for (int i = 0; i > notches; --i)
            fire(down, sender);
    }

private:
    static constexpr int notch = 120;
    int left = 0;
};
