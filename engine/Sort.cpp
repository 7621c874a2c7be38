// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/Sort.h"

#include <algorithm>
#include <numeric>

// Fills ary with the positions 0 to count - 1, then sorts those by looking up their values, so {3,
// 5, 5} gives {1, 2, 0}.
void Sort::SortList(int count, const int* list, std::vector<int>& ary)
{
    ary.resize(static_cast<std::size_t>(count));
    std::iota(ary.begin(), ary.end(), 0);
    std::stable_sort(ary.begin(), ary.end(), [list](int a, int b) { return list[a] > list[b]; });
}
