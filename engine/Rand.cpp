// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/Rand.h"

#include <numeric>

// Draws uniform numbers from a seeded generator, one of them shared by the whole process, and
// builds random orders from such draws. The range has to be at least 1.
int SeededSource::Below(int range)
{
    return std::uniform_int_distribution<int>(0, range - 1)(generator);
}

RandomSource& DefaultRandomSource()
{
    static SeededSource source{std::random_device{}()};
    return source;
}

void Rand::RandAry(int count, std::vector<int>& ary) const
{
    std::vector<int> remaining(static_cast<std::size_t>(count));
    std::iota(remaining.begin(), remaining.end(), 0);
    ary.clear();
    ary.reserve(remaining.size());
    for (int i = count; i >= 1; --i) {
        // With a count of 3, draws of 1, 1 and 0 pick 1 from {0, 1, 2}, 2 from {0, 2} and then 0.
        const auto picked = remaining.begin() + RandVal(i);
        ary.push_back(*picked);
        remaining.erase(picked);
    }
}
