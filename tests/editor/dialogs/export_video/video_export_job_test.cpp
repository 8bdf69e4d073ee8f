// The export on its worker thread: the progress arrives on the interface thread, a cancel
// leaves no file, a failure comes back in the exporter's words, and a job that goes away
// stops its export.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QThread>
#include <QTimer>

#include <fstream>
#include <thread>

#include "editor/dialogs/export_video/export_video_fixture.h"

namespace zelba {
namespace {

using test::ExportFolder;

// Runs the event loop until `job` has said Finished (at most a minute).
void WaitForFinished(VideoExportJob& job)
{
    // A local event loop lets the signals the worker thread queues be delivered on this thread
    // while the test waits; without it neither Progressed nor Finished would reach the handlers.
    QEventLoop loop;
    QObject::connect(&job, &VideoExportJob::Finished, &loop, &QEventLoop::quit);
    // The single shot ends the loop after 60000 ms if Finished never comes, so a stuck job fails
    // the checks that follow instead of hanging the run.
    QTimer::singleShot(60000, &loop, &QEventLoop::quit);
    loop.exec();
}

TEST(VideoExportJobTest, TheProgressArrivesOnTheInterfaceThreadUpToTheLastFrame)
{
    const ExportFolder folder;
    ASSERT_TRUE(folder.Ready());
    VideoExportJob job(folder.Options("show.mp4"));
    std::vector<ExportProgress> seen;
    bool onThisThread = true;
    QObject::connect(&job, &VideoExportJob::Progressed, [&](const ExportProgress& progress) {
        // The job was made on the test's thread, so job.thread() is that thread; the && keeps the
        // flag false once any report has come from elsewhere.
        onThisThread = onThisThread && QThread::currentThread() == job.thread();
        seen.push_back(progress);
    });
    job.Start();
    WaitForFinished(job);
    ASSERT_TRUE(job.IsFinished());
    EXPECT_EQ(job.Result().fault, ExportFault::kNone) << job.Result().message;
    EXPECT_TRUE(onThisThread);
    ASSERT_GE(seen.size(), 3U);
    EXPECT_EQ(seen.front().framesDone, 0);  // before the first frame: "preparing"
    for (std::size_t i = 1; i < seen.size(); ++i) {
        // Each report must count strictly more frames than the one before it, so a repeated or
        // backward report fails here with its index.
        EXPECT_GT(seen[i].framesDone, seen[i - 1].framesDone) << i;
    }
    // The last report counts every frame of the summary as both done and total.
    EXPECT_EQ(seen.back().framesDone, job.Summary().frames);
    EXPECT_EQ(seen.back().framesTotal, job.Summary().frames);
    EXPECT_GT(job.Summary().frames, 25);
    // Only the fixture's archive and the finished video remain, so no temporary file is left
    // beside the chosen name.
    EXPECT_EQ(folder.Entries(), (QStringList{QStringLiteral("ZELBA.ZLB"), QStringLiteral("show.mp4")}));
}

TEST(VideoExportJobTest, ACancelFromTheInterfaceThreadLeavesNoFile)
{
    const ExportFolder folder;
    ASSERT_TRUE(folder.Ready());
    // The job's second argument puts the exporter made by test::HaltingExporter(3) in place of the
    // one used by default.
    VideoExportJob job(folder.Options("show.webm"), test::HaltingExporter(3));
    int framesBeforeCancel = 0;
    QObject::connect(&job, &VideoExportJob::Progressed, [&](const ExportProgress& progress) {
        if (progress.framesDone == 3) {
            // The temporary video is being written beside the chosen name.
            EXPECT_EQ(folder.Entries().size(), 2) << folder.Entries().join(u' ').toStdString();
            framesBeforeCancel = progress.framesDone;
            // Cancel is called inside the Progressed handler, that is on the interface thread,
            // while the report for frame 3 is being handled.
            job.Cancel();
        }
    });
    job.Start();
    WaitForFinished(job);
    EXPECT_EQ(framesBeforeCancel, 3);
    EXPECT_EQ(job.Result().fault, ExportFault::kCancelled);
    // After the cancel the temporary video counted above is gone, and only the archive is left.
    EXPECT_EQ(folder.Entries(), QStringList{QStringLiteral("ZELBA.ZLB")});
}

TEST(VideoExportJobTest, AFailureComesBackInTheExportersWords)
{
    const ExportFolder folder;
    ASSERT_TRUE(folder.Ready());
    {
        // The stream is a temporary that is destroyed at the end of this statement, so the file is
        // written and closed before any job opens it.
        std::ofstream(folder.Path("notes.zlb")) << "no show archive at all";
    }
    struct Case {
        ExportOptions options;
        const char* says;
    };
    ExportOptions absent = folder.Options("a.mp4");
    absent.archivePath = folder.Path("absent.zlb");
    ExportOptions notes = folder.Options("c.mp4");
    notes.archivePath = folder.Path("notes.zlb");
    ExportOptions noEncoder = folder.Options("b.mp4");
    noEncoder.encoders.video = "zelba-absent-h264";
    // Four failures: an output folder that is not there, an archive that is absent, a file that
    // holds no show, and a video encoder by a name that does not exist.
    const Case cases[] = {
        {folder.Options("missing/show.mp4"), "cannot write"},
        {absent, "cannot open the show archive"},
        {notes, "the archive holds no show description"},
        {noEncoder, "the video encoder zelba-absent-h264 is not available"},
    };
    for (const Case& c : cases) {
        VideoExportJob job(c.options);
        job.Start();
        WaitForFinished(job);
        EXPECT_EQ(job.Result().fault, ExportFault::kFailed) << c.says;
        // find is used rather than equality, so the exporter's message may carry more than the
        // expected phrase.
        EXPECT_NE(job.Result().message.find(c.says), std::string::npos) << job.Result().message;
    }
    // None of the failed jobs left an output file; notes.zlb is the file this test wrote itself.
    EXPECT_EQ(folder.Entries(), (QStringList{QStringLiteral("ZELBA.ZLB"), QStringLiteral("notes.zlb")}));
}

TEST(VideoExportJobTest, AJobThatGoesAwayStopsItsExportAndRemovesItsFile)
{
    const ExportFolder folder;
    ASSERT_TRUE(folder.Ready());
    {
        // The job lives in an inner block so that its destructor runs at the closing brace while
        // the export is still going.
        VideoExportJob job(folder.Options("show.mp4"), test::HaltingExporter(2));
        job.Start();
        // Going away once its temporary file is there.
        for (int wait = 0; wait < 600 && folder.Entries().size() < 2; ++wait) {
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        }
        // The job must still be running when the block ends, so what is checked is the destructor
        // stopping a live export.
        EXPECT_FALSE(job.IsFinished());
    }
    // Once the job is destroyed its temporary video has been removed and only the archive remains.
    EXPECT_EQ(folder.Entries(), QStringList{QStringLiteral("ZELBA.ZLB")});
}

}  // namespace
}  // namespace zelba
