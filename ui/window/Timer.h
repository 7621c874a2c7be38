// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>

class TWindow;

// One window timer with a budget of ticks: the throw in progress.
class Timer {
public:
    TWindow* Wptr;
    std::uint16_t TimerId;
    std::int16_t MaxCount;
    std::int16_t Count = 0;

    Timer(TWindow* wptr, unsigned timerId, int maxCount, unsigned rate);
    ~Timer() { StopTimer(); }
    Timer(const Timer&) = delete;
    Timer& operator=(const Timer&) = delete;

    void StopTimer();
    // counts this tick; 1 once the budget is used up
    int Expired();
};
