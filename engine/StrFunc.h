// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Trims player names; a space is the character 0x20 only.
class StrFunc {
public:
    // removes the trailing spaces in place
    char* DeleteTrailingSpaces(char* str) const;
    // the first character that is not a space; the string itself is unchanged
    char* DeleteLeadingSpaces(char* str) const;
};
