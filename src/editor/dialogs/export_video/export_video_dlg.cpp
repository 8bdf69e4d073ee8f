/*
 * The progress window follows a VideoExportJob through its Progressed and Finished signals.
 * RunExportVideo drives the whole command: the save dialog (or a test's chooser), ExportVideoLogic
 * turning the answer into options, the job started behind a window-modal progress window, then the
 * outcome message. The window holds the job and the logic by reference, so all three live on
 * RunExportVideo's stack for the whole run.
 */
#include "editor/dialogs/export_video/export_video_dlg.h"

#include <QFileDialog>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>

#include "editor/widgets/dialog_controls.h"
#include "editor/widgets/editor_message_box.h"
#include "show/widgets/dialog_units.h"
#include "editor/shared/edition.h"

namespace zelba {

CExportVideoProgressDlg::CExportVideoProgressDlg(VideoExportJob& job, const ExportVideoLogic& logic,
                                                 QWidget* parent)
    : QDialog(parent), job_(job), logic_(logic), videoPath_(QString::fromStdString(job.Options().outputPath))
{
    setObjectName(QStringLiteral("exportVideoProgress"));
    PrepareDialogTemplate(*this, logic_.ProgressTitle(), 240, 70);
    label_ = AddLabel(*this, logic_.ProgressLabel(videoPath_, ExportProgress{}), UnitsRect(10, 8, 220, 20));
    label_->setObjectName(QStringLiteral("progressText"));
    bar_ = new QProgressBar(this);
    bar_->setGeometry(UnitsRect(10, 31, 220, 10));
    bar_->setRange(0, 1000);
    bar_->setValue(0);
    bar_->setTextVisible(false);
    bar_->setObjectName(QStringLiteral("progressBar"));
    cancel_ = AddButton(*this, logic_.CancelText(), UnitsRect(95, 49, 50, 14), "cancel");
    cancel_->setDefault(true);
    connect(cancel_, &QPushButton::clicked, this, &CExportVideoProgressDlg::reject);
    connect(&job_, &VideoExportJob::Progressed, this, &CExportVideoProgressDlg::ShowProgress);
    // Finished leads to accept, so the window closes however the export ended: written, failed or
    // cancelled.
    connect(&job_, &VideoExportJob::Finished, this, &QDialog::accept);
}

void CExportVideoProgressDlg::reject()
{
    // Once the export has ended, Cancel or Escape just closes; before that the window stays open
    // until Finished arrives.
    if (job_.IsFinished()) {
        QDialog::reject();
        return;
    }
    // The worker stops at its next frame and removes its file; Finished closes the window.
    job_.Cancel();
    cancel_->setEnabled(false);
    label_->setText(logic_.CancellingLabel());
}

void CExportVideoProgressDlg::ShowProgress(const ExportProgress& progress)
{
    // Reports still queued after Cancel would overwrite the cancelling text, so they are dropped.
    if (job_.IsCancelled()) {
        return;
    }
    bar_->setValue(ExportVideoLogic::ProgressPerMille(progress));
    label_->setText(logic_.ProgressLabel(videoPath_, progress));
}

std::optional<ExportVideoFields> ChooseVideoFile(QWidget* parent, const ExportVideoLogic& logic)
{
    const ExportVideoFields opening = logic.OpeningFields();
    const QStringList filters = logic.FileFilters();
    // value gives an empty string for an index outside the list instead of failing.
    QString selected = filters.value(opening.filterIndex);
    const QString path = QFileDialog::getSaveFileName(parent, logic.SaveDialogTitle(), opening.path,
                                                      filters.join(QStringLiteral(";;")), &selected);
    if (path.isEmpty()) {
        return std::nullopt;
    }
    // indexOf gives -1 when the selected filter text matches none in the list; the max turns that
    // into 0, the MP4 type.
    return ExportVideoFields{path, static_cast<int>(std::max<qsizetype>(0, filters.indexOf(selected)))};
}

void RunExportVideo(QWidget* parent, Edition edition, const VideoExportRequest& request,
                    const ExportVideoWindows& windows)
{
    const ExportVideoLogic logic(request, edition);
    const std::optional<ExportVideoFields> fields =
        windows.chooseFile ? windows.chooseFile(parent, logic) : ChooseVideoFile(parent, logic);
    if (!fields) {
        return;
    }
    const std::optional<ExportOptions> options = logic.Accept(*fields);
    if (!options) {
        return;
    }
    VideoExportJob job(*options, windows.runner);
    CExportVideoProgressDlg progress(job, logic, parent);
    // The main window stays drawn and answers, but takes no command while the show's
    // archive is being read.
    progress.setWindowModality(Qt::WindowModal);
    job.Start();
    // When the job has already ended inside Start, no progress window is shown.
    if (!job.IsFinished()) {
        progress.exec();
    }
    // A window closed some other way still leaves no export running.
    job.Cancel();
    // Blocks until the worker has ended, so Result and Summary below read a finished job.
    job.WaitUntilFinished(std::chrono::hours(1));
    const std::optional<ExportVideoMessage> message =
        logic.OutcomeMessage(QString::fromStdString(options->outputPath), job.Result(), job.Summary());
    // A cancelled export ends without any message.
    if (!message) {
        return;
    }
    if (windows.showMessage) {
        windows.showMessage(parent, *message);
    } else {
        ShowEditorMessage(parent, message->failed ? QMessageBox::Warning : QMessageBox::Information, message->text);
    }
}

}  // namespace zelba
