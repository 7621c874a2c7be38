// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/StrFunc.h"

#include <cstring>

// Trims a C string without allocating: one method overwrites trailing spaces with terminators, the
// other returns a pointer into the same buffer.
char* StrFunc::DeleteTrailingSpaces(char* str) const
{
    // The length test comes first, so an empty or all-space string is never read before its start.
    for (std::size_t length = std::strlen(str); length > 0 && str[length - 1] == ' '; --length)
        str[length - 1] = '\0';
    return str;
}

char* StrFunc::DeleteLeadingSpaces(char* str) const
{
    while (*str == ' ')
        ++str;
    return str;
}
