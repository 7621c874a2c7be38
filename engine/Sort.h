// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <vector>

class Sort {
public:
    // the indices of list ordered by falling value; equal values keep their order
    static void SortList(int count, const int* list, std::vector<int>& ary);
};
