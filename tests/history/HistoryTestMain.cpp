// SPDX-License-Identifier: GPL-3.0-or-later
// The SQL driver is a plugin, found through the application's library paths.
#include <QCoreApplication>

#include <gtest/gtest.h>

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
