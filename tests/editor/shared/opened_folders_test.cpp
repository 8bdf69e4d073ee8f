// A folder whose name is not UTF-8, handed to Qt's file classes: files written by the
// path it gets land in that very folder, and the user and other programs see its name.
#include "editor/shared/opened_folders.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

#include <sys/stat.h>
#include <unistd.h>

#include "editor/shared/file_name_bytes.h"

namespace zelba {
namespace {

class OpenedFoldersTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        base_ = QFile::encodeName(temp_.path());
        ASSERT_EQ(::mkdir((base_ + "/caf\xe9").constData(), 0700), 0);
    }
    void TearDown() override
    {
        // QTemporaryDir cannot see such a name to remove it.
        ::unlink((base_ + "/caf\xe9/ZELBA.ZLB").constData());
        ::rmdir((base_ + "/caf\xe9").constData());
    }

    QTemporaryDir temp_;
    QByteArray base_;
};

TEST_F(OpenedFoldersTest, QtWritesIntoTheFolderByThePathItGets)
{
    OpenedFolders folders;
    const QString chosen = DecodeFileName(base_ + "/caf\xe9");
    const QString usable = folders.UsablePath(chosen);
    ASSERT_FALSE(usable.isEmpty());
    EXPECT_TRUE(IsOpenedFolderPath(usable));
    EXPECT_EQ(folders.UsablePath(chosen), usable) << "one descriptor per folder";

    QFile archive(usable + QStringLiteral("/ZELBA.ZLB"));
    ASSERT_TRUE(archive.open(QIODevice::WriteOnly));
    archive.write("show");
    archive.close();
    struct stat info {};
    ASSERT_EQ(::stat((base_ + "/caf\xe9/ZELBA.ZLB").constData(), &info), 0);
    EXPECT_EQ(info.st_size, 4);

    EXPECT_EQ(ShownFolderPath(usable), temp_.path() + QStringLiteral("/caf\ufffd"));
    EXPECT_EQ(ShownFolderPath(usable + QStringLiteral("/ZELBA.ZLB")),
              temp_.path() + QStringLiteral("/caf\ufffd/ZELBA.ZLB"));
    EXPECT_EQ(LocalFolderUrl(usable).toEncoded(), "file://" + base_.toPercentEncoding("/") + "/caf%E9");
}

TEST_F(OpenedFoldersTest, OtherFoldersAreLeftAsTheyAre)
{
    OpenedFolders folders;
    EXPECT_EQ(folders.UsablePath(temp_.path()), temp_.path());
    EXPECT_FALSE(IsOpenedFolderPath(temp_.path()));
    EXPECT_EQ(ShownFolderPath(temp_.path()), temp_.path());
    EXPECT_EQ(LocalFolderUrl(temp_.path()), QUrl::fromLocalFile(temp_.path()));
    // A folder that is gone (or a file) cannot be opened as one.
    EXPECT_TRUE(folders.UsablePath(DecodeFileName(base_ + "/gone\xe9")).isEmpty());
}

}  // namespace
}  // namespace zelba
