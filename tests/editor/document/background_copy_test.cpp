// A long copy into the project folder off the interface thread: the worker reports its
// progress to the interface thread and stops when cancelled; the progress dialog shows
// it and its Cancel button stops it.
#include <gtest/gtest.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QLabel>
#include <QProgressDialog>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>

#include <atomic>
#include <chrono>
#include <thread>

#include "editor/document/background_copy.h"
#include "editor/widgets/copy_progress_dlg.h"
#include "editor/shared/edition.h"

namespace zelba {
namespace {

using Result = FileCopyOutcome::Result;

// A copy of `chunks` chunks that takes `pause` for each and stops when its progress says
// so, as CopyFileInto does.
CopyWork SlowCopy(int chunks, std::chrono::milliseconds pause, std::atomic<int>* done = nullptr)
{
    return [chunks, pause, done](const CopyProgress& progress) -> FileCopyOutcome {
        for (int i = 0; i <= chunks; ++i) {
            if (!progress(static_cast<std::uint64_t>(i), static_cast<std::uint64_t>(chunks))) {
                return {Result::kCancelled, QString()};
            }
            if (done != nullptr) {
                *done = i;
            }
            if (i < chunks) {
                std::this_thread::sleep_for(pause);
            }
        }
        return {Result::kCopied, QString()};
    };
}

bool WaitFor(const std::function<bool()>& condition, int ms = 5000)
{
    QElapsedTimer clock;
    clock.start();
    while (!condition() && clock.elapsed() < ms) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    }
    return condition();
}

TEST(BackgroundCopyTest, CopiesOnAThreadOfItsOwnAndReportsToTheInterfaceThread)
{
    const std::thread::id interfaceThread = std::this_thread::get_id();
    std::atomic<std::thread::id> copyThread;
    BackgroundCopy copy([&copyThread](const CopyProgress& progress) -> FileCopyOutcome {
        copyThread = std::this_thread::get_id();
        for (std::uint64_t copied = 0; copied <= 40000; copied += 8) {
            progress(copied, 40000);  // 5,001 chunks
        }
        return {Result::kFailed, QStringLiteral("disk full")};
    });
    std::vector<int> perMille;
    std::vector<std::thread::id> signalThreads;
    QObject::connect(&copy, &BackgroundCopy::Progressed, [&](int value) {
        perMille.push_back(value);
        signalThreads.push_back(std::this_thread::get_id());
    });
    QSignalSpy finished(&copy, &BackgroundCopy::Finished);
    copy.Start();
    ASSERT_TRUE(WaitFor([&] { return finished.count() == 1; }));
    EXPECT_EQ(copy.Outcome().result, Result::kFailed);
    EXPECT_NE(copyThread.load(), interfaceThread);
    EXPECT_EQ(copy.Outcome().reason, QStringLiteral("disk full"));
    // Each thousandth once, in order, whatever the number of chunks.
    ASSERT_EQ(perMille.size(), 1001u);
    for (std::size_t i = 0; i < perMille.size(); ++i) {
        EXPECT_EQ(perMille[i], static_cast<int>(i));
        EXPECT_EQ(signalThreads[i], interfaceThread);
    }
}

TEST(BackgroundCopyTest, ACancelStopsTheCopyAtItsNextChunk)
{
    std::atomic<int> done{0};
    BackgroundCopy copy(SlowCopy(100000, std::chrono::milliseconds(1), &done));
    QSignalSpy finished(&copy, &BackgroundCopy::Finished);
    copy.Start();
    ASSERT_TRUE(WaitFor([&] { return done > 3; }));
    copy.Cancel();
    ASSERT_TRUE(WaitFor([&] { return finished.count() == 1; }));
    EXPECT_EQ(copy.Outcome().result, Result::kCancelled);
    EXPECT_LT(done, 100000);

    // Going away while the copy runs cancels it and waits for it.
    std::atomic<int> abandoned{0};
    {
        BackgroundCopy running(SlowCopy(100000, std::chrono::milliseconds(1), &abandoned));
        running.Start();
        ASSERT_TRUE(WaitFor([&] { return abandoned > 0; }));
    }
    const int stoppedAt = abandoned;
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    EXPECT_EQ(abandoned, stoppedAt);
    EXPECT_LT(stoppedAt, 100000);
}

// The dialog appears for a copy that takes a while, in the edition's language, follows
// the copy, and its Cancel button stops it.
TEST(CopyProgressDialogTest, ShowsTheCopyAndCancelStopsIt)
{
    for (const Edition edition : {Edition::kEnglish, Edition::kGerman}) {
        QString label;
        QString button;
        int value = -1;
        QTimer watcher;
        watcher.setInterval(20);
        QObject::connect(&watcher, &QTimer::timeout, [&] {
            auto* dialog = qobject_cast<QProgressDialog*>(QApplication::activeModalWidget());
            if (dialog == nullptr || !dialog->isVisible() || dialog->value() < 20) {
                return;
            }
            label = dialog->findChild<QLabel*>()->text();
            button = dialog->findChild<QPushButton*>()->text();
            value = dialog->value();
            QTest::mouseClick(dialog->findChild<QPushButton*>(), Qt::LeftButton);
        });
        watcher.start();
        const FileCopyOutcome outcome =
            CopyWithProgressDialog(nullptr, edition, QStringLiteral("song.mp3"), SlowCopy(1000, std::chrono::milliseconds(5)));
        watcher.stop();
        EXPECT_EQ(outcome.result, Result::kCancelled) << EditionCharacter(edition);
        EXPECT_GE(value, 20) << EditionCharacter(edition);
        EXPECT_EQ(label, edition == Edition::kGerman ? QString::fromUtf8("„song.mp3“ wird in den Projektordner kopiert...")
                                        : QStringLiteral("Copying \"song.mp3\" into the project folder..."));
        EXPECT_EQ(button, edition == Edition::kGerman ? QStringLiteral("Abbrechen") : QStringLiteral("Cancel"));
    }

    // A short copy ends without a window and gives what the copy gave.
    const FileCopyOutcome quick =
        CopyWithProgressDialog(nullptr, Edition::kEnglish, QStringLiteral("a.mp3"), SlowCopy(3, std::chrono::milliseconds(1)));
    EXPECT_EQ(quick.result, Result::kCopied);
}

}  // namespace
}  // namespace zelba
