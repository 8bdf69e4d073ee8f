// Export Video's rules without a window: the suggested file, the extension added to a
// chosen name, the progress window's texts and the messages at the end, in both editions.
#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

#include <sys/stat.h>
#include <unistd.h>

#include "editor/dialogs/export_video/export_video_logic.h"
#include "editor/shared/file_name_bytes.h"
#include "editor/shared/opened_folders.h"
#include "editor/shared/edition.h"

namespace zelba {
namespace {

// Converts UTF-8 literals so German texts with umlauts compare correctly.
QString Q(const char* text) { return QString::fromUtf8(text); }

// Archive path and project folder of the export request shared by most tests.
const VideoExportRequest kRequest{Q("/home/ute/Shows/Urlaub/ZELBA.ZLB"), Q("/home/ute/Shows/Urlaub")};

// The video is suggested as <folder>/<folder name>.mp4 with filter 0. A trailing slash on the
// folder is ignored, and the root folder, which has no name, lends the archive's base name
// instead.
TEST(ExportVideoLogicTest, TheVideoIsSuggestedInTheProjectFolderUnderItsName)
{
    const ExportVideoFields opening = ExportVideoLogic(kRequest, Edition::kEnglish).OpeningFields();
    EXPECT_EQ(opening.path, Q("/home/ute/Shows/Urlaub/Urlaub.mp4"));
    EXPECT_EQ(opening.filterIndex, 0);
    const VideoExportRequest slashed{kRequest.archivePath, Q("/home/ute/Shows/Urlaub/")};
    EXPECT_EQ(ExportVideoLogic(slashed, Edition::kEnglish).OpeningFields().path, Q("/home/ute/Shows/Urlaub/Urlaub.mp4"));
    EXPECT_EQ(ExportVideoLogic({Q("/ZELBA.ZLB"), Q("/")}, Edition::kEnglish).OpeningFields().path, Q("/ZELBA.mp4"));
}

// A project folder whose name is not UTF-8 is reached through a descriptor of the editor:
// the video is still named after the folder, and the message names the folder as it is.
TEST(ExportVideoLogicTest, AFolderNamedInAnotherEncodingLendsTheVideoItsOwnName)
{
    QTemporaryDir temp;
    // The last byte of the new folder's name is not valid UTF-8.
    const QByteArray folderBytes = QFile::encodeName(temp.path()) + "/caf\xe9";
    ASSERT_EQ(::mkdir(folderBytes.constData(), 0700), 0);
    {
        // `folders` lives in this block, so it is destroyed before the folder is removed below.
        OpenedFolders folders;
        // The decoded name is turned into a path through an opened folder, since the raw name
        // cannot be written as a QString.
        const QString usable = folders.UsablePath(DecodeFileName(folderBytes));
        ASSERT_TRUE(IsOpenedFolderPath(usable));
        const ExportVideoLogic logic({usable + QStringLiteral("/ZELBA.ZLB"), usable}, Edition::kEnglish);
        // The byte that cannot be decoded becomes U+FFFD in the suggested video name.
        EXPECT_EQ(logic.OpeningFields().path, usable + QStringLiteral("/caf\ufffd.mp4"));
        ExportSummary summary;
        summary.frames = 25;
        summary.videoSize = QSize(200, 100);
        const std::optional<ExportVideoMessage> told =
            logic.OutcomeMessage(usable + QStringLiteral("/trip.mp4"), ExportResult{}, summary);
        ASSERT_TRUE(told);
        // The end message names the folder by its real path under the temporary directory rather
        // than by the opened-folder path.
        EXPECT_TRUE(told->text.startsWith(QStringLiteral("The video has been written to ") + temp.path() +
                                          QStringLiteral("/caf\ufffd/trip.mp4.")))
            << told->text.toStdString();
    }
    ::rmdir(folderBytes.constData());
}

// A name already ending in .mp4 or .webm, in any case, is kept even when the other filter was
// chosen. Any other suffix, such as .avi or a number, gets the filter's extension appended.
TEST(ExportVideoLogicTest, ANameWithoutAVideoExtensionGetsTheChosenTypes)
{
    struct Case {
        const char* chosen;
        int filter;
        const char* written;
    };
    const Case cases[] = {
        {"/v/trip", 0, "/v/trip.mp4"},
        {"/v/trip", 1, "/v/trip.webm"},
        {"/v/trip.webm", 0, "/v/trip.webm"},
        {"/v/Trip.MP4", 1, "/v/Trip.MP4"},
        {"/v/trip.avi", 1, "/v/trip.avi.webm"},
        {"/v/trip.2024", 0, "/v/trip.2024.mp4"},
    };
    const ExportVideoLogic logic(kRequest, Edition::kEnglish);
    for (const Case& c : cases) {
        const std::optional<ExportOptions> options = logic.Accept({Q(c.chosen), c.filter});
        ASSERT_TRUE(options) << c.chosen;
        EXPECT_EQ(options->outputPath, c.written) << c.chosen;
        EXPECT_EQ(options->archivePath, kRequest.archivePath.toStdString());
    }
    // A name of blanks only is refused.
    EXPECT_FALSE(logic.Accept({Q("  "), 0}));
}

// Cases imply 25 frames per second: 250 of 1000 frames is 0:10 of 0:40. Reading the third value as
// seconds spent, 4.0 s for a quarter leaves 12 s, and 30 s for a third leaves 60 s. No estimate
// appears in the 0.5 s case or near the end.
TEST(ExportVideoLogicTest, TheProgressSaysHowMuchIsWrittenAndHowLongIsLeft)
{
    struct Case {
        Edition edition;
        ExportProgress progress;
        const char* label;
        int perMille;
    };
    const Case cases[] = {
        {Edition::kEnglish, {0, 0, 0.3}, "Exporting \"Urlaub.mp4\"...\nPreparing the show", 0},
        {Edition::kEnglish, {250, 1000, 0.5}, "Exporting \"Urlaub.mp4\"...\n0:10 of 0:40 written", 250},
        {Edition::kEnglish, {250, 1000, 4.0}, "Exporting \"Urlaub.mp4\"...\n0:10 of 0:40 written, about 0:12 left", 250},
        {Edition::kEnglish, {990, 1000, 16.0}, "Exporting \"Urlaub.mp4\"...\n0:40 of 0:40 written", 990},
        {Edition::kEnglish, {1000, 1000, 16.0}, "Exporting \"Urlaub.mp4\"...\n0:40 of 0:40 written", 1000},
        {Edition::kGerman, {0, 0, 0.3}, "„Urlaub.mp4“ wird exportiert...\nDie Show wird vorbereitet", 0},
        {Edition::kGerman, {1500, 4500, 30.0}, "„Urlaub.mp4“ wird exportiert...\n1:00 von 3:00 geschrieben, noch etwa 1:00", 333},
    };
    for (const Case& c : cases) {
        const ExportVideoLogic logic(kRequest, c.edition);
        EXPECT_EQ(logic.ProgressLabel(Q("/v/Urlaub.mp4"), c.progress), Q(c.label));
        // Per mille is truncated: 1500 of 4500 is 333.
        EXPECT_EQ(ExportVideoLogic::ProgressPerMille(c.progress), c.perMille) << c.label;
    }
}

// 617 frames come out as a length of 0:25.
TEST(ExportVideoLogicTest, TheEndIsToldUnlessTheAuthorCancelled)
{
    ExportSummary written;
    written.frames = 617;
    written.videoSize = QSize(638, 466);
    ExportSummary silent = written;
    // A sound problem still counts as success, but adds a line saying the video has no sound and
    // why.
    silent.soundProblem = "the sound file song.mid is not there";
    struct Case {
        Edition edition;
        ExportResult result;
        const ExportSummary* summary;
        bool told;
        bool failed;
        const char* text;
    };
    // A cancelled export shows nothing. Success and failure are told in the chosen edition, and a
    // failure quotes the exporter's text unchanged.
    const Case cases[] = {
        {Edition::kEnglish, {ExportFault::kCancelled, "cancelled"}, &written, false, false, ""},
        {Edition::kEnglish, {}, &written, true, false, "The video has been written to /v/show.mp4.\nLength 0:25, 638 x 466 pixels."},
        {Edition::kGerman, {}, &written, true, false, "Das Video wurde in /v/show.mp4 geschrieben.\nLänge 0:25, 638 x 466 Pixel."},
        {Edition::kEnglish, {}, &silent, true, false,
         "The video has been written to /v/show.mp4.\nLength 0:25, 638 x 466 pixels.\n"
         "It has no sound: the sound file song.mid is not there."},
        {Edition::kEnglish, {ExportFault::kFailed, "cannot write /v/show.mp4: Permission denied"}, &written, true, true,
         "The video could not be exported:\ncannot write /v/show.mp4: Permission denied"},
        {Edition::kGerman, {ExportFault::kFailed, "the video encoder libx264 is not available"}, &written, true, true,
         "Das Video konnte nicht exportiert werden:\nthe video encoder libx264 is not available"},
    };
    for (const Case& c : cases) {
        const std::optional<ExportVideoMessage> message =
            ExportVideoLogic(kRequest, c.edition).OutcomeMessage(Q("/v/show.mp4"), c.result, *c.summary);
        ASSERT_EQ(message.has_value(), c.told) << c.text;
        if (message) {
            EXPECT_EQ(message->failed, c.failed) << c.text;
            EXPECT_EQ(message->text, Q(c.text));
        }
    }
}

}  // namespace
}  // namespace zelba
