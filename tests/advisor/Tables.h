// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "advisor/SingleTable.h"

// Each table is solved once per test program.
inline const SingleTable& GameTable()
{
    static const SingleTable table(TableRules::Zandrel);
    return table;
}
