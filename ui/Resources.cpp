#include "ui/Resources.h"

#include <QtGlobal>

void InitZandrelResources()
{
    Q_INIT_RESOURCE(zandrel);
}
