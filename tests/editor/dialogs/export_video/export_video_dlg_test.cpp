// Export Video's windows offscreen: the progress window follows the export and Cancel stops
// it without a file; the end is told, a failure in the exporter's words.
#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QTimer>

#include "editor/dialogs/export_video/export_video_dlg.h"
#include "editor/dialogs/export_video/export_video_fixture.h"
#include "editor/shared/edition.h"

namespace zelba {
namespace {

using test::ExportFolder;

// Each test shows a main window and collects every message the export shows, checking that each is
// parented to that window.
class ExportVideoDlgTest : public ::testing::Test {
protected:
    ExportVideoDlgTest()
    {
        main_.resize(400, 300);
        main_.show();
        windows_.showMessage = [this](QWidget* parent, const ExportVideoMessage& message) {
            EXPECT_EQ(parent, &main_);
            messages_.push_back(message);
        };
    }
    // Export Video with the save dialog answered by `path` and `filter`.
    void Run(const QString& path, int filter)
    {
        // The file chooser records the fields the dialog would open with, then answers with the
        // given path and filter.
        windows_.chooseFile = [&](QWidget*, const ExportVideoLogic& logic) {
            opening_ = logic.OpeningFields();
            return std::optional<ExportVideoFields>(ExportVideoFields{path, filter});
        };
        // The request passes the archive path and its folder; the export runs to its end inside
        // this call.
        RunExportVideo(&main_, Edition::kEnglish, {QString::fromStdString(folder_.Path("ZELBA.ZLB")), folder_.Folder()}, windows_);
    }
    QString InFolder(const char* name) const { return QString::fromStdString(folder_.Path(name)); }

    ExportFolder folder_;
    QWidget main_;
    ExportVideoWindows windows_;
    std::vector<ExportVideoMessage> messages_;
    ExportVideoFields opening_;
};

TEST_F(ExportVideoDlgTest, TheProgressWindowFollowsTheExportAndCancelStopsIt)
{
    ASSERT_TRUE(folder_.Ready());
    // The exporter stops after frame 3 until it is cancelled, so the progress bar is still above
    // zero when Cancel is clicked.
    windows_.runner = test::HaltingExporter(3);
    QString shown;
    QString afterCancel;
    bool cancelEnabledAfter = true;
    int bar = -1;
    QTimer watch;
    watch.setInterval(5);
    // Polls every 5 ms for the modal progress dialog by its object name. Once the bar has moved,
    // it clicks Cancel and reads the label and button.
    QObject::connect(&watch, &QTimer::timeout, [&] {
        auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        // The `bar > 0` check stops the polling after the single cancel.
        if (dialog == nullptr || dialog->objectName() != QStringLiteral("exportVideoProgress") || bar > 0) {
            return;
        }
        bar = dialog->findChild<QProgressBar*>(QStringLiteral("progressBar"))->value();
        auto* label = dialog->findChild<QLabel*>(QStringLiteral("progressText"));
        shown = label->text();
        if (bar > 0) {
            auto* cancel = dialog->findChild<QPushButton*>(QStringLiteral("cancel"));
            cancel->click();
            afterCancel = label->text();
            cancelEnabledAfter = cancel->isEnabled();
        }
    });
    watch.start();
    // Filter 1 is WebM, so the bare name "trip" becomes trip.webm.
    Run(InFolder("trip"), 1);
    const QDir folder(folder_.Folder());
    // The opening suggestion is the project folder's own name with .mp4.
    EXPECT_EQ(opening_.path, folder.filePath(folder.dirName() + QStringLiteral(".mp4")));
    EXPECT_GT(bar, 0);
    EXPECT_TRUE(shown.startsWith(QStringLiteral("Exporting \"trip.webm\"...\n0:00 of 0:0"))) << shown.toStdString();
    EXPECT_EQ(afterCancel, QStringLiteral("Cancelling the export..."));
    EXPECT_FALSE(cancelEnabledAfter);
    // A cancelled export shows no message and leaves no file, not even a hidden temporary one.
    EXPECT_TRUE(messages_.empty());
    EXPECT_EQ(folder_.Entries(), QStringList{QStringLiteral("ZELBA.ZLB")});
}

TEST_F(ExportVideoDlgTest, TheEndIsToldAndAFailureInTheExportersWords)
{
    ASSERT_TRUE(folder_.Ready());
    struct Case {
        QString path;
        bool failed;
        QString says;
    };
    // An MP4 written into the folder is reported with its path. A target in a missing subfolder
    // fails, and the message carries the exporter's own "cannot write" text.
    const Case cases[] = {
        {InFolder("trip"), false, QStringLiteral("The video has been written to ") + InFolder("trip.mp4")},
        {InFolder("missing/trip.mp4"), true, QStringLiteral("The video could not be exported:\ncannot write")},
    };
    for (const Case& c : cases) {
        messages_.clear();
        Run(c.path, 0);
        ASSERT_EQ(messages_.size(), 1U) << c.path.toStdString();
        EXPECT_EQ(messages_[0].failed, c.failed);
        EXPECT_TRUE(messages_[0].text.startsWith(c.says)) << messages_[0].text.toStdString();
    }
    EXPECT_EQ(folder_.Entries(), (QStringList{QStringLiteral("ZELBA.ZLB"), QStringLiteral("trip.mp4")}));
}

// When the chooser returns no fields, nothing is exported and no message is shown.
TEST_F(ExportVideoDlgTest, NoFileChosenExportsNothing)
{
    ASSERT_TRUE(folder_.Ready());
    bool asked = false;
    windows_.chooseFile = [&](QWidget*, const ExportVideoLogic&) {
        asked = true;
        return std::optional<ExportVideoFields>();
    };
    RunExportVideo(&main_, Edition::kEnglish, {QString::fromStdString(folder_.Path("ZELBA.ZLB")), folder_.Folder()}, windows_);
    EXPECT_TRUE(asked);
    EXPECT_TRUE(messages_.empty());
    EXPECT_EQ(folder_.Entries(), QStringList{QStringLiteral("ZELBA.ZLB")});
}

}  // namespace
}  // namespace zelba
