// CPicture::LoadFromFile reads a file as the archive reads an entry: only a regular file,
// never more than an entry can hold, and never waiting on a pipe or a device.
#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <functional>
#include <future>
#include <memory>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

#include "show/gui/picture.h"
#include "show/show_archive.h"
#include "support/grey_jpeg.h"

namespace zelba {
namespace {

// A load that should return at once. Should it block, `release` is called to let it
// finish and the test fails instead of hanging; a load that cannot be released (a device
// that never ends) fails the whole run.
PictureFault LoadGuarded(const QString& path, const std::function<void()>& release = {})
{
    auto load = std::make_shared<std::packaged_task<PictureFault()>>([path] {
        CPicture picture;
        picture.LoadFromFile(path, QSize(64, 48));
        return picture.Fault();
    });
    std::future<PictureFault> result = load->get_future();
    std::thread([load] { (*load)(); }).detach();
    if (result.wait_for(std::chrono::seconds(10)) == std::future_status::ready) {
        return result.get();
    }
    if (!release) {
        std::fprintf(stderr, "loading %s did not return\n", qPrintable(path));
        std::_Exit(EXIT_FAILURE);
    }
    release();
    ADD_FAILURE() << "loading " << path.toStdString() << " blocked";
    return result.get();
}

class PictureDiskReadTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(folder_.isValid()); }

    QString MakeFifo(const char* name) const
    {
        const QString path = folder_.filePath(QString::fromLatin1(name));
        EXPECT_EQ(::mkfifo(QFile::encodeName(path).constData(), 0600), 0);
        return path;
    }

    QTemporaryDir folder_;
};

TEST_F(PictureDiskReadTest, APipeWithoutAWriterIsRefusedWithoutWaiting)
{
    const QString fifo = MakeFifo("waiting.jpg");
    const PictureFault fault = LoadGuarded(fifo, [&] {
        // A reader blocked in its open is let through by a writer that closes at once.
        const int writer = ::open(QFile::encodeName(fifo).constData(), O_WRONLY | O_NONBLOCK);
        if (writer >= 0) {
            ::close(writer);
        }
    });
    EXPECT_EQ(fault, PictureFault::kNotAFile);
}

TEST_F(PictureDiskReadTest, APipeHeldOpenByASilentWriterIsRefusedWithoutWaiting)
{
    const QString fifo = MakeFifo("silent.jpg");
    int writer = ::open(QFile::encodeName(fifo).constData(), O_RDWR | O_NONBLOCK);
    ASSERT_GE(writer, 0);
    const PictureFault fault = LoadGuarded(fifo, [&] {
        ::close(writer);
        writer = -1;
    });
    if (writer >= 0) {
        ::close(writer);
    }
    EXPECT_EQ(fault, PictureFault::kNotAFile);
}

TEST_F(PictureDiskReadTest, ADeviceThatNeverEndsIsRefusedWithoutReading)
{
    EXPECT_EQ(LoadGuarded(QStringLiteral("/dev/zero")), PictureFault::kNotAFile);
}

// An entry holds at most kMaxContentLength bytes: a longer file is refused before a byte
// of it is read, one of exactly that length is read (here: zeros, no picture).
TEST_F(PictureDiskReadTest, AFileLongerThanAnEntryIsRefusedBeforeItIsRead)
{
    struct Case {
        const char* name;
        std::uint64_t length;
        PictureFault fault;
    } const cases[] = {
        {"longest.jpg", ShowArchive::kMaxContentLength, PictureFault::kNotAPicture},
        {"longer.jpg", ShowArchive::kMaxContentLength + 1, PictureFault::kFileTooLarge},
        {"huge.jpg", std::uint64_t{3} << 30, PictureFault::kFileTooLarge},
    };
    for (const Case& c : cases) {
        QFile file(folder_.filePath(QString::fromLatin1(c.name)));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        // Sparse: the length costs no disk space.
        ASSERT_TRUE(file.resize(static_cast<qint64>(c.length)));
        file.close();
        EXPECT_EQ(LoadGuarded(file.fileName()), c.fault) << c.name;
    }
}

TEST_F(PictureDiskReadTest, ARegularPictureFileIsStillRead)
{
    QFile file(folder_.filePath(QStringLiteral("grey.jpg")));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(testing::GreyJpeg(64, 48));
    file.close();
    CPicture picture;
    EXPECT_TRUE(picture.LoadFromFile(file.fileName()));
    EXPECT_EQ(picture.Fault(), PictureFault::kNone);
    EXPECT_EQ(picture.Width(), 64);
    EXPECT_EQ(picture.SourcePath(), file.fileName());
}

}  // namespace
}  // namespace zelba
