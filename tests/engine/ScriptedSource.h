// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "engine/Rand.h"

#include <deque>
#include <stdexcept>

// Hands out the values a test wrote down, in order.
class ScriptedSource final : public RandomSource {
public:
    // Starts with an empty script, to be filled by Push before the first draw.
    ScriptedSource() = default;
    ScriptedSource(std::initializer_list<int> values) : script(values) {}

    void Push(int value) { script.push_back(value); }
    int Below(int range) override
    {
        // Running out throws instead of inventing a value, so code that draws more often than the
        // test foresaw fails at once.
        if (script.empty())
            throw std::logic_error("the script ran out of random values");
        const int value = script.front();
        script.pop_front();
        // The bound depends on the caller, so a script out of step with the draws tends to be
        // caught here.
        if (value < 0 || value >= range)
            throw std::logic_error("scripted value out of range");
        return value;
    }
    // Lets a test check that its values were all drawn.
    std::size_t Left() const { return script.size(); }

private:
    std::deque<int> script;
};
