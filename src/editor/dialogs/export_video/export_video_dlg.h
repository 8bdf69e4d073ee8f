// Export Video's windows: the save dialog for the video file, the progress window with
// Cancel while the export runs on its worker thread, and the message at the end.
#pragma once

#include <QDialog>

#include <functional>
#include <optional>

#include "editor/dialogs/export_video/export_video_logic.h"
#include "editor/dialogs/export_video/video_export_job.h"
#include "editor/shared/edition.h"

class QLabel;
class QProgressBar;
class QPushButton;

namespace zelba {

// The progress window: what is written so far and Cancel. Cancel, Escape and the window's
// close button ask the export to stop; the window closes once the export has ended.
class CExportVideoProgressDlg : public QDialog {
    Q_OBJECT
public:
    CExportVideoProgressDlg(VideoExportJob& job, const ExportVideoLogic& logic, QWidget* parent = nullptr);

    void reject() override;

private:
    void ShowProgress(const ExportProgress& progress);

    VideoExportJob& job_;
    const ExportVideoLogic& logic_;
    QString videoPath_;
    QLabel* label_ = nullptr;
    QProgressBar* bar_ = nullptr;
    QPushButton* cancel_ = nullptr;
};

// The windows Export Video opens; each left empty is the real one, tests answer in their
// place.
struct ExportVideoWindows {
    std::function<std::optional<ExportVideoFields>(QWidget* parent, const ExportVideoLogic& logic)> chooseFile;
    std::function<void(QWidget* parent, const ExportVideoMessage& message)> showMessage;
    VideoExportJob::Runner runner = VideoExportJob::RunShowExporter;
};

// The save dialog with the logic's title, file types and opening fields; nothing on Cancel.
std::optional<ExportVideoFields> ChooseVideoFile(QWidget* parent, const ExportVideoLogic& logic);

// Export Video for the project already written: the save dialog, then the export on a
// worker thread behind the modal progress window, then the outcome told.
void RunExportVideo(QWidget* parent, Edition edition, const VideoExportRequest& request,
                    const ExportVideoWindows& windows = {});

}  // namespace zelba
