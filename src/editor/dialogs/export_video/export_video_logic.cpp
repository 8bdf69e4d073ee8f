/*
 * ExportVideoLogic turns the request and the edition into everything Export Video shows or
 * decides: texts in the edition's language, a suggested file named after the project folder, the
 * options for the chosen file, progress text with times, and the closing message. Times are
 * derived from frame counts through ShowExporter::kTickMs, and Clock formats them as minutes and
 * zero-padded seconds.
 */
#include "editor/dialogs/export_video/export_video_logic.h"

#include <QDir>
#include <QFileInfo>

#include <algorithm>
#include <array>

#include "editor/shared/edition_text.h"
#include "editor/shared/opened_folders.h"
#include "export/video_encoder.h"

namespace zelba {
namespace {

// The file types by filter index.
constexpr std::array kExtensions{".mp4", ".webm"};

// "m:ss"
QString Clock(double seconds)
{
    // Rounds to the nearest second and floors negatives at zero: 75.6 s gives 76, shown as "1:16";
    // 5 s shows as "0:05".
    const int whole = std::max(0, static_cast<int>(seconds + 0.5));
    return QStringLiteral("%1:%2").arg(whole / 60).arg(whole % 60, 2, 10, QLatin1Char('0'));
}

double VideoSeconds(int frames)
{
    // Each frame lasts kTickMs milliseconds, so the length in seconds is frames times kTickMs over
    // 1000.
    return frames * ShowExporter::kTickMs / 1000.0;
}

}  // namespace

ExportVideoLogic::ExportVideoLogic(VideoExportRequest request, Edition edition)
    : request_(std::move(request)), edition_(edition)
{
}

QString ExportVideoLogic::SaveDialogTitle() const
{
    return EditionText(edition_, "Export Video", "Video exportieren");
}

QStringList ExportVideoLogic::FileFilters() const
{
    return {EditionText(edition_, "MP4 video (*.mp4)", "MP4-Video (*.mp4)"),
            EditionText(edition_, "WebM video (*.webm)", "WebM-Video (*.webm)")};
}

ExportVideoFields ExportVideoLogic::OpeningFields() const
{
    // Projects are told apart by their folders: every archive is ZELBA.ZLB. A folder
    // reached through a descriptor lends the video its own name, not the number.
    QString name = QFileInfo(ShownFolderPath(QDir::cleanPath(request_.projectFolder))).fileName();
    // A path with no last component, such as an empty project folder, falls back to ZELBA.
    if (name.isEmpty()) {
        name = QStringLiteral("ZELBA");
    }
    // The suggestion sits in the project folder itself and starts on the first type, MP4, at index
    // 0.
    return {QDir(request_.projectFolder).filePath(name + QLatin1String(kExtensions[0])), 0};
}

std::optional<ExportOptions> ExportVideoLogic::Accept(const ExportVideoFields& fields) const
{
    // A name of only spaces counts as empty: no export.
    if (fields.path.trimmed().isEmpty()) {
        return std::nullopt;
    }
    QString path = fields.path;
    // A name ContainerForFileName accepts is kept as typed; otherwise the chosen type's extension
    // is appended, with the index clamped into range: "Urlaub" with index 1 becomes "Urlaub.webm",
    // and index 5 is clamped to 1 and also gives ".webm".
    if (!ContainerForFileName(path.toStdString())) {
        const auto type = static_cast<std::size_t>(std::clamp(fields.filterIndex, 0, static_cast<int>(kExtensions.size()) - 1));
        path += QLatin1String(kExtensions[type]);
    }
    ExportOptions options;
    options.archivePath = request_.archivePath.toStdString();
    options.outputPath = path.toStdString();
    return options;
}

QString ExportVideoLogic::ProgressTitle() const
{
    return SaveDialogTitle();
}

QString ExportVideoLogic::CancelText() const
{
    return EditionText(edition_, "Cancel", "Abbrechen");
}

QString ExportVideoLogic::ProgressLabel(const QString& videoPath, const ExportProgress& progress) const
{
    QString text = EditionText(edition_, "Exporting \"%1\"...", "„%1“ wird exportiert...")
                       .arg(QFileInfo(videoPath).fileName());
    // Returning here before the first frame also keeps the estimate below from dividing by a
    // framesDone of zero.
    if (progress.framesDone == 0) {
        return text + u'\n' + EditionText(edition_, "Preparing the show", "Die Show wird vorbereitet");
    }
    text += u'\n' + EditionText(edition_, "%1 of %2 written", "%1 von %2 geschrieben")
                        .arg(Clock(VideoSeconds(progress.framesDone)), Clock(VideoSeconds(progress.framesTotal)));
    const int left = progress.framesTotal - progress.framesDone;
    // The first second's speed says little about the rest; the last second needs no word.
    const double leftS = left * progress.elapsedS / progress.framesDone;
    if (progress.elapsedS >= 1 && leftS >= 1) {
        text += EditionText(edition_, ", about %1 left", ", noch etwa %1").arg(Clock(leftS));
    }
    return text;
}

QString ExportVideoLogic::CancellingLabel() const
{
    return EditionText(edition_, "Cancelling the export...", "Der Export wird abgebrochen...");
}

int ExportVideoLogic::ProgressPerMille(const ExportProgress& progress)
{
    // A zero or negative total would divide by zero, so it shows as no progress.
    if (progress.framesTotal <= 0) {
        return 0;
    }
    // Computed in long long so 1000 × framesDone cannot overflow int, and clamped in case
    // framesDone passes the total: 450 of 1800 frames gives 250.
    return static_cast<int>(std::clamp<long long>(1000LL * progress.framesDone / progress.framesTotal, 0, 1000));
}

std::optional<ExportVideoMessage> ExportVideoLogic::OutcomeMessage(const QString& videoPath,
                                                                   const ExportResult& result,
                                                                   const ExportSummary& summary) const
{
    // Usage and other failures share one warning that carries the exporter's own text.
    switch (result.fault) {
    case ExportFault::kCancelled:
        return std::nullopt;
    case ExportFault::kUsage:
    case ExportFault::kFailed:
        return ExportVideoMessage{
            true, EditionText(edition_, "The video could not be exported:\n%1",
                              "Das Video konnte nicht exportiert werden:\n%1")
                      .arg(QString::fromStdString(result.message))};
    case ExportFault::kNone:
        break;
    }
    QString text = EditionText(edition_, "The video has been written to %1.\nLength %2, %3 x %4 pixels.",
                               "Das Video wurde in %1 geschrieben.\nLänge %2, %3 x %4 Pixel.")
                       .arg(QDir::toNativeSeparators(ShownFolderPath(videoPath)), Clock(VideoSeconds(summary.frames)))
                       .arg(summary.videoSize.width())
                       .arg(summary.videoSize.height());
    // A sound problem is added to the text, but the video still counts as written, so the message
    // stays information rather than a warning.
    if (!summary.soundProblem.empty()) {
        text += u'\n' + EditionText(edition_, "It has no sound: %1.", "Es hat keinen Ton: %1.")
                            .arg(QString::fromStdString(summary.soundProblem));
    }
    return ExportVideoMessage{false, text};
}

}  // namespace zelba
