// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/window/Timer.h"

#include "platform/WindowBase.h"

Timer::Timer(TWindow* wptr, unsigned timerId, int maxCount, unsigned rate)
    : Wptr(wptr), TimerId(static_cast<std::uint16_t>(timerId)), MaxCount(static_cast<std::int16_t>(maxCount))
{
    // without a timer no tick comes; the roll button still starts the throw over
    Wptr->SetTimer(TimerId, rate);
}

void Timer::StopTimer()
{
    Wptr->KillTimer(TimerId);
}

int Timer::Expired()
{
    ++Count;
    return Count >= MaxCount ? 1 : 0;
}
