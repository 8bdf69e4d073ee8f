// ExportVideoLogic: the rules of Export Video without a window: the save dialog's title,
// file types and suggested name, the video file for the name chosen, the progress
// window's texts and what the author is told when the export has ended.
#pragma once

#include <QString>
#include <QStringList>

#include <optional>

#include "editor/dialogs/export_video/export_video_fields.h"
#include "export/show_exporter.h"
#include "editor/shared/edition.h"

namespace zelba {

// A message for the author once the export has ended.
struct ExportVideoMessage {
    bool failed = false;  // a warning; else information
    QString text;
};

class ExportVideoLogic {
public:
    ExportVideoLogic(VideoExportRequest request, Edition edition);

    QString SaveDialogTitle() const;
    // The file types offered, MP4 first (the filter index of ExportVideoFields).
    QStringList FileFilters() const;
    // What the save dialog opens with: the project folder and a video named after it.
    ExportVideoFields OpeningFields() const;
    // The export for the file chosen; a name without .mp4 or .webm gets the extension of
    // the type chosen. Nothing for an empty name.
    std::optional<ExportOptions> Accept(const ExportVideoFields& fields) const;

    QString ProgressTitle() const;
    QString CancelText() const;
    // "Exporting "Urlaub.mp4"..." and, once frames are written, how much and how long is left.
    QString ProgressLabel(const QString& videoPath, const ExportProgress& progress) const;
    QString CancellingLabel() const;
    // How far the export is, 0 to 1000.
    static int ProgressPerMille(const ExportProgress& progress);

    // What the author is told: the file and its length when written, the exporter's own
    // words when it failed, nothing when the author cancelled.
    std::optional<ExportVideoMessage> OutcomeMessage(const QString& videoPath, const ExportResult& result,
                                                     const ExportSummary& summary) const;

private:
    VideoExportRequest request_;
    Edition edition_;
};

}  // namespace zelba
