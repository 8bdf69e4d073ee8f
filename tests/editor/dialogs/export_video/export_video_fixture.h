// A small show archive in a folder of its own, for the export's tests, and a stand-in for
// the exporter that halts at a frame until the export is cancelled.
#pragma once

#include <QDir>
#include <QTemporaryDir>

#include <atomic>
#include <string>
#include <vector>

#include "editor/dialogs/export_video/video_export_job.h"
#include "support/test_show.h"

namespace zelba::test {

class ExportFolder {
public:
    // Two sheets of 0.6 s in a 161 x 120 window: about fifty frames.
    ExportFolder()
    {
        TestShowOptions options;
        options.sheets = 2;
        options.pictureSize = QSize(40, 30);
        options.windowWidth = 161;
        options.windowHeight = 120;
        options.delayMs = 600;
        ShowModel show;
        ShowArchive archive;
        BuildTestShow(options, show, archive);
        written_ = WriteShowArchive(show, archive, Path("ZELBA.ZLB"));
    }
    bool Ready() const { return folder_.isValid() && written_; }
    std::string Path(const char* name) const { return folder_.filePath(QString::fromUtf8(name)).toStdString(); }
    QString Folder() const { return folder_.path(); }
    ExportOptions Options(const char* video) const
    {
        ExportOptions options;
        options.archivePath = Path("ZELBA.ZLB");
        options.outputPath = Path(video);
        return options;
    }
    // The file names in the folder, hidden ones (a temporary video) included.
    QStringList Entries() const
    {
        return QDir(folder_.path()).entryList(QDir::Files | QDir::Hidden, QDir::Name);
    }

private:
    QTemporaryDir folder_;
    bool written_ = false;
};

// The real exporter, halted after frame `haltAt` until the export is cancelled: a cancel
// from the interface thread then always meets an export under way.
inline VideoExportJob::Runner HaltingExporter(int haltAt)
{
    return [haltAt](const ExportOptions& options, const ShowExporter::ProgressFunction& progress,
                    const std::atomic<bool>& cancel, ExportSummary& summary) {
        return VideoExportJob::RunShowExporter(
            options,
            [&](const ExportProgress& now) {
                progress(now);
                if (now.framesDone == haltAt) {
                    cancel.wait(false);
                }
            },
            cancel, summary);
    };
}

}  // namespace zelba::test
