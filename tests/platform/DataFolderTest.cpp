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
    void SetUp() override { qputenv("XDG_DATA_HOME", home.filePath(QStringLiteral("data")).toLocal8Bit()); }
    void TearDown() override
    {
        QDir::setCurrent(startFolder);
        qunsetenv("XDG_DATA_HOME");
    }
    QTemporaryDir home;
    const QString startFolder = QDir::currentPath();
};

TEST_F(DataFolderTest, IsMadePrivateWithItsParentsAndBecomesTheWorkingFolder)
{
    EXPECT_EQ(DataFolder::Path(), home.filePath(QStringLiteral("data/zandrel")));
    EXPECT_EQ(DataFolder::Enter(), QString());
    EXPECT_EQ(QDir::currentPath(), DataFolder::Path());
    const QFile::Permissions permissions = QFileInfo(DataFolder::Path()).permissions();
    EXPECT_TRUE(permissions.testFlags(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
    EXPECT_FALSE(permissions & (QFile::ReadGroup | QFile::WriteGroup | QFile::ExeGroup | QFile::ReadOther |
                                QFile::WriteOther | QFile::ExeOther));
}

TEST_F(DataFolderTest, KeepsAFolderThatIsThereAndRefusesAFileInItsPlace)
{
    ASSERT_TRUE(QDir().mkpath(DataFolder::Path()));
    QFile::setPermissions(DataFolder::Path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner | QFile::ReadGroup |
                                                  QFile::ExeGroup);
    EXPECT_EQ(DataFolder::Enter(), QString());
    EXPECT_TRUE(QFileInfo(DataFolder::Path()).permissions() & QFile::ReadGroup);

    QDir::setCurrent(startFolder);
    ASSERT_TRUE(QDir(DataFolder::Path()).removeRecursively());
    QFile blocker(DataFolder::Path());
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    EXPECT_TRUE(DataFolder::Enter().contains(DataFolder::Path()));
    EXPECT_EQ(QDir::currentPath(), startFolder);
}

}  // namespace
