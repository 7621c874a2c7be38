// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/DataFolder.h"
#include "tests/support/QtPrinters.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// XDG_DATA_HOME points into a fresh folder; the working folder and the variable are put back after.
class DataFolderTest : public testing::Test {
protected:
    // Nothing creates the "data" folder under the temporary home here, so a test that enters the
    // data folder also proves that missing parents are made.
    void SetUp() override { qputenv("XDG_DATA_HOME", home.filePath(QStringLiteral("data")).toLocal8Bit()); }
    void TearDown() override
    {
        // The working folder must leave the temporary home before the fixture is destroyed,
        // because QTemporaryDir then deletes that tree and the next test would start in a folder
        // that no longer exists.
        QDir::setCurrent(startFolder);
        qunsetenv("XDG_DATA_HOME");
        qputenv("HOME", startHome);
    }
    QTemporaryDir home;
    // Both start values are read while the fixture is constructed, before SetUp and the test body
    // change anything.
    const QString startFolder = QDir::currentPath();
    const QByteArray startHome = qgetenv("HOME");
};

TEST_F(DataFolderTest, IsMadePrivateWithItsParentsAndBecomesTheWorkingFolder)
{
    EXPECT_EQ(DataFolder::Path(), home.filePath(QStringLiteral("data/zandrel")));
    EXPECT_EQ(DataFolder::Enter(), QString());
    EXPECT_EQ(QDir::currentPath(), DataFolder::Path());
    const QFile::Permissions permissions = QFileInfo(DataFolder::Path()).permissions();
    // testFlags wants all three owner bits at once, while the mask below is non-zero as soon as
    // one group or other bit is set.
    EXPECT_TRUE(permissions.testFlags(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
    EXPECT_FALSE(permissions & (QFile::ReadGroup | QFile::WriteGroup | QFile::ExeGroup | QFile::ReadOther |
                                QFile::WriteOther | QFile::ExeOther));
}

TEST_F(DataFolderTest, KeepsAFolderThatIsThereAndRefusesAFileInItsPlace)
{
    ASSERT_TRUE(QDir().mkpath(DataFolder::Path()));
    // The group bits mark this folder as different from one that Enter makes itself, so finding
    // ReadGroup afterwards proves that an existing folder keeps its permissions.
    QFile::setPermissions(DataFolder::Path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner | QFile::ReadGroup |
                                                  QFile::ExeGroup);
    EXPECT_EQ(DataFolder::Enter(), QString());
    EXPECT_TRUE(QFileInfo(DataFolder::Path()).permissions() & QFile::ReadGroup);

    // The first Enter moved into the data folder, which is about to be removed. Going back also
    // gives the refused Enter below a known working folder to leave unchanged.
    QDir::setCurrent(startFolder);
    ASSERT_TRUE(QDir(DataFolder::Path()).removeRecursively());
    QFile blocker(DataFolder::Path());
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    EXPECT_TRUE(DataFolder::Enter().contains(DataFolder::Path()));
    EXPECT_EQ(QDir::currentPath(), startFolder);
}

// Where the variables name no folder of the player's own, none is made, least of all at the
// root of the file system, and the working folder stays.
TEST_F(DataFolderTest, WithoutHomeOrDataHomeNoFolderIsFoundAndNoneIsMade)
{
    struct Case {
        const char* what;
        const char* dataHome;  // nullptr: not set
        bool homeSet;
        // An empty path means that Enter must fail. A relative data home counts as unset: "data"
        // beside a home gives .local/share/zandrel under that home, and without a home gives
        // nothing.
        QString path;
    };
    for (const Case& c : {Case{"neither set", nullptr, false, QString()},
                          Case{"both empty", "", false, QString()},
                          Case{"a relative data home and no home", "data", false, QString()},
                          Case{"a relative data home beside a home", "data", true,
                               home.filePath(QStringLiteral(".local/share/zandrel"))},
                          Case{"a home alone", nullptr, true, home.filePath(QStringLiteral(".local/share/zandrel"))}}) {
        // A case that succeeds leaves the process in its data folder, so each round starts again
        // from the same place.
        QDir::setCurrent(startFolder);
        if (c.dataHome)
            qputenv("XDG_DATA_HOME", c.dataHome);
        else
            qunsetenv("XDG_DATA_HOME");
        if (c.homeSet)
            qputenv("HOME", home.path().toLocal8Bit());
        else
            qunsetenv("HOME");
        EXPECT_EQ(DataFolder::Path(), c.path) << c.what;
        const QString failure = DataFolder::Enter();
        if (c.path.isEmpty()) {
            EXPECT_TRUE(failure.startsWith(QStringLiteral("No data folder can be found"))) << c.what;
            EXPECT_EQ(QDir::currentPath(), startFolder) << c.what;
        } else {
            EXPECT_EQ(failure, QString()) << c.what;
            EXPECT_EQ(QDir::currentPath(), c.path) << c.what;
        }
        // This is the path that results if an unset or empty HOME is simply joined with the
        // default subfolder.
        EXPECT_FALSE(QFileInfo::exists(QStringLiteral("/.local/share/zandrel"))) << c.what;
    }
}

}  // namespace
