#include "ui/QNApp.h"

// The command line is not read.
int main(int argc, char** argv)
{
    QNApp app(argc, argv);
    return app.Run();
}
