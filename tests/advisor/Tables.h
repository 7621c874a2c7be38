#pragma once

#include "advisor/SingleTable.h"

// Each table is solved once per test program.
inline const SingleTable& GameTable()
{
    static const SingleTable table(TableRules::Zandrel);
    return table;
}
