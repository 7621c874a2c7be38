// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "engine/ScoreSheet.h"

#include <QString>

#include <cstring>

// A name as plain text, read no further than its 11 bytes.
inline QString NameText(const char (&name)[NAME_SIZE])
{
    const void* end = std::memchr(name, '\0', NAME_SIZE);
    const auto length = end ? static_cast<const char*>(end) - name : NAME_SIZE;
    return QString::fromLatin1(name, length);
}
