// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/Resources.h"

#include <QtGlobal>

// Links in the resource data, which a linker could drop from a static library.
void InitZandrelResources()
{
    Q_INIT_RESOURCE(zandrel);
}
