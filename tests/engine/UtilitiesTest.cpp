// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/Sort.h"
#include "engine/StrFunc.h"

#include <gtest/gtest.h>

namespace {

// Tries the index sort and the two space trimmers on literal cases. The sort fills a separate list
// of indices and must leave its input unchanged. One trimmer shortens the caller's buffer and
// returns it, while the other returns a later pointer into an unchanged buffer.
TEST(SortList, OrdersIndicesByFallingValueKeepingTies)
{
    struct Case {
        std::vector<int> values;
        std::vector<int> order;
    };
    // In the first case 300 at index 3 leads, 250 at index 1 follows, and the two 120s stay as 0
    // before 2.
    const Case cases[] = {
        {{120, 250, 120, 300}, {3, 1, 0, 2}},
        {{42}, {0}},
        {{9, 5, 1}, {0, 1, 2}},
        {{7, 7, 7, 7}, {0, 1, 2, 3}},
        {{120, 250, 250, 90}, {1, 2, 0, 3}},
    };
    for (const Case& c : cases) {
        std::vector<int> order;
        const std::vector<int> values = c.values;
        Sort::SortList(static_cast<int>(values.size()), values.data(), order);
        EXPECT_EQ(order, c.order);
        EXPECT_EQ(values, c.values);
    }
}

TEST(Trimming, TrailingSpacesGoInPlace)
{
    const StrFunc strfunc;
    char ann[] = "Ann  ";
    EXPECT_EQ(strfunc.DeleteTrailingSpaces(ann), ann);
    EXPECT_STREQ(ann, "Ann");
    char leading[] = " Ann";
    EXPECT_STREQ(strfunc.DeleteTrailingSpaces(leading), " Ann");
    char blanks[] = "   ";
    EXPECT_STREQ(strfunc.DeleteTrailingSpaces(blanks), "");
    // A tab does not count as a space, so it stays.
    char tab[] = "Ann\t";
    EXPECT_STREQ(strfunc.DeleteTrailingSpaces(tab), "Ann\t");
}

TEST(Trimming, LeadingSpacesAreSkippedWithoutChangingTheString)
{
    const StrFunc strfunc;
    char ann[] = "  Ann";
    EXPECT_EQ(strfunc.DeleteLeadingSpaces(ann), ann + 2);
    EXPECT_STREQ(ann, "  Ann");
    char blanks[] = "   ";
    // With nothing but blanks the result points at the terminator.
    EXPECT_EQ(strfunc.DeleteLeadingSpaces(blanks), blanks + 3);
    char empty[] = "";
    EXPECT_EQ(strfunc.DeleteLeadingSpaces(empty), empty);
}

}  // namespace
