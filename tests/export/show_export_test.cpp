// Exporting a show as a video: the file read back frame by frame against `zlb render`,
// where the video ends, the sound, and what a failure or a cancel leaves behind.
#include <gtest/gtest.h>

#include <QDir>
#include <QTemporaryDir>

#include <algorithm>
#include <atomic>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "export/midi_renderer.h"
#include "export/show_exporter.h"
#include "export/sound_decoder.h"
#include "support/sound_fixtures.h"
#include "support/test_show.h"
#include "tools/zlb/command_context.h"
#include "tools/zlb/export_command.h"
#include "tools/zlb/render_command.h"
#include "tools/zlb/zlb_tool.h"
#include "video_read_back.h"

namespace zelba {
namespace {

namespace fs = std::filesystem;

// One video frame lasts 0.04 s, which is 25 frames a second. This is why 75 extra frames make 3 s
// and a 4000 ms sound makes 4000 / 40 = 100 frames.
constexpr double kFrameS = 0.04;

// The first three fields are set by position in the tests. ShowShape{0, 0, 0} means termination 0,
// no loop and no sound. ShowShape{1, 0, 4000} means termination 1 with a 4000 ms tone. As the
// tests use the values, 0 ends after the last sheet, 1 ends with the sound and 2 waits for the
// user.
struct ShowShape {
    int termination = 0;
    int loop = 0;
    int soundMs = 1000;  // 0: no sound
    int delayMs = 600;
    int midiMs = 0;  // a MIDI tune of this length instead of the tone (0: none)
};

// Each test gets its own temporary folder. Archives, sound files, rendered frames and videos all
// go there, so FolderEntries can show exactly what an export left behind.
class ShowExportTest : public ::testing::Test {
protected:
    // If the temporary folder could not be made, Path would build paths into nothing, so the test
    // stops here.
    void SetUp() override { ASSERT_TRUE(folder_.isValid()); }

    // Joins `name` onto the temporary folder. The name may hold a subfolder, as in
    // "missing/show.mp4", and that subfolder is not created.
    std::string Path(const std::string& name) const { return (fs::path(folder_.path().toStdString()) / name).string(); }

    static void WriteBytes(const std::string& path, const std::vector<std::uint8_t>& bytes)
    {
        std::ofstream file(path, std::ios::binary);
        // Writes the raw bytes in binary mode and does not check the result. It is used for sound
        // files, a damaged archive and a stale video.
        file.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    }

    // Two sheets in a 201 x 150 window (an odd show area of 199 x 136): a text on the
    // first, a fade into the second, and a tone beside the archive.
    std::string WriteShow(const ShowShape& shape, const std::string& name = "show.zlb")
    {
        test::TestShowOptions options;
        options.sheets = 2;
        options.pictureSize = QSize(40, 30);
        options.windowWidth = 201;
        options.windowHeight = 150;
        options.delayMs = shape.delayMs;
        options.termination = shape.termination;
        options.loop = shape.loop;
        ShowModel show;
        ShowArchive archive;
        test::BuildTestShow(options, show, archive);
        // Gives the second sheet a fade-in, so the export has to produce transition frames as well
        // as still sheets.
        show.sheets[1].fadeIn.SetIndex(1);
        TextRecord& text = show.sheets[0].texts[0];
        text.text = "Zelba 25";
        text.x = 20;
        text.y = 30;
        text.colour = MakeColour(255, 255, 255);
        text.delay = 100;
        // The sound file is stored under a bare name and written next to the archive, so the show
        // finds it beside the archive.
        if (shape.soundMs > 0) {
            testing::WaveHeader wave;
            wave.rate = 22050;
            wave.milliseconds = shape.soundMs;
            WriteBytes(Path("tone.wav"), testing::MakeWave(wave));
            show.soundFile = "tone.wav";
        }
        if (shape.midiMs > 0) {
            // 480 ticks a quarter at 120 beats a minute: 960 ticks a second.
            WriteBytes(Path("tune.mid"), testing::MakeMidi(static_cast<std::uint32_t>(shape.midiMs * 960 / 1000)));
            // This runs after the tone branch, so when both lengths are set the tune becomes the
            // show's sound and tone.wav is only a stray file.
            show.soundFile = "tune.mid";
        }
        const std::string path = Path(name);
        // EXPECT rather than ASSERT, because gtest's ASSERT cannot return from a function with a
        // value. The path is returned even if writing failed.
        EXPECT_TRUE(test::WriteShowArchive(show, archive, path));
        return path;
    }

    // Runs ShowExporter on the archive. `cancel` may be null, which means the export is never
    // cancelled. `progress` is optional and is passed every report.
    ExportResult Export(const std::string& archive, const std::string& out, ExportSummary& summary,
                        int loops = 1, const std::atomic<bool>* cancel = nullptr,
                        const ShowExporter::ProgressFunction& progress = {})
    {
        ExportOptions options;
        options.archivePath = archive;
        options.outputPath = out;
        options.loops = loops;
        // The length worked out before encoding is the length encoded.
        int firstTotal = -1;
        const ExportResult result = ShowExporter().Export(
            options,
            [&](const ExportProgress& now) {
                // Only the first report's framesTotal is kept: the length planned before any frame
                // was encoded.
                if (firstTotal < 0) {
                    firstTotal = now.framesTotal;
                }
                if (progress) {
                    progress(now);
                }
            },
            cancel, summary);
        // The check runs only for a finished export. After a cancel or a failure the summary's
        // frame count is not compared. If no progress report ever came, firstTotal stays -1 and
        // the check fails.
        if (result.fault == ExportFault::kNone) {
            EXPECT_EQ(firstTotal, summary.frames) << out;
        }
        return result;
    }

    std::vector<std::string> FolderEntries() const
    {
        std::vector<std::string> names;
        // This lists only the top level of the folder, so the "frames" render folder counts as a
        // single entry.
        for (const auto& entry : fs::directory_iterator(folder_.path().toStdString())) {
            names.push_back(entry.path().filename().string());
        }
        // Directory order is unspecified, so the names are sorted to compare with fixed lists.
        std::sort(names.begin(), names.end());
        return names;
    }

    // QTemporaryDir removes the folder and everything in it when the fixture is destroyed.
    QTemporaryDir folder_;
};

// One container under test. The codec names are the ones avcodec_get_name reports when the file is
// read back.
struct ContainerCase {
    const char* extension;
    const char* videoCodec;
    const char* soundCodec;
};

class ExportedVideoTest : public ShowExportTest, public ::testing::WithParamInterface<ContainerCase> {};

TEST_P(ExportedVideoTest, FramesMatchTheRenderedTicksWithTheSoundBeside)
{
    // The default shape is termination 0, no loop, a 1000 ms tone and 600 ms delays.
    const std::string archive = WriteShow(ShowShape{});
    const std::string out = Path(std::string("show.") + GetParam().extension);
    ExportSummary summary;
    const ExportResult result = Export(archive, out, summary);
    ASSERT_EQ(result.fault, ExportFault::kNone) << result.message;
    EXPECT_TRUE(summary.withSound);

    RenderOptions render;
    render.archivePath = archive;
    // The same archive is rendered to PNG files, one per tick, as the reference for the video.
    render.outputFolder = Path("frames");
    RenderSummary rendered;
    ASSERT_EQ(RenderShow(render, rendered), std::nullopt);
    // The show must have ended, so that `ticks` covers the whole show.
    ASSERT_TRUE(rendered.showEnded);

    const test::VideoReadBack video = test::ReadVideo(out);
    ASSERT_EQ(video.error, "");
    EXPECT_EQ(video.streamKinds, (std::vector<std::string>{"video", "audio"}));
    EXPECT_EQ(video.codecs, (std::vector<std::string>{GetParam().videoCodec, GetParam().soundCodec}));
    // Each rendered tick must become exactly one video frame.
    ASSERT_EQ(static_cast<int>(video.frames.size()), rendered.ticks);
    EXPECT_EQ(summary.frames, rendered.ticks);
    EXPECT_NEAR(video.durationS, rendered.ticks * kFrameS, kFrameS);
    // The one-second tone is shorter than the show: it plays once from the start.
    EXPECT_NEAR(video.soundDurationS, 1.0, 0.05);

    // The odd width gets one more column repeating the last.
    ASSERT_EQ(video.frames[0].size(), QSize(200, 136));
    // The width 199 is rounded up to 200. The added column 199 of the last frame is compared with
    // column 198, and 35 dB or more means it repeats that column.
    EXPECT_GE(test::Psnr(video.frames.back().copy(199, 0, 1, 136), video.frames.back().copy(198, 0, 1, 136)), 35.0);

    double lowest = 99;
    double lowestRgb = 99;
    // Rendered files are numbered from 1 while the frame vector starts at 0, hence tick - 1.
    for (int tick = 1; tick <= rendered.ticks; ++tick) {
        char name[32];
        std::snprintf(name, sizeof name, "frame_%06d.png", tick);
        const QImage expected(QString::fromStdString((fs::path(render.outputFolder) / name).string()));
        ASSERT_FALSE(expected.isNull()) << name;
        // The decoded frame is cropped to the reference size, which drops the added column before
        // comparing.
        const QImage decoded = video.frames[static_cast<std::size_t>(tick - 1)].copy(QRect(QPoint(0, 0), expected.size()));
        lowest = std::min(lowest, test::LumaPsnr(decoded, expected));
        lowestRgb = std::min(lowestRgb, test::Psnr(decoded, expected));
    }
    // Both measures are printed for information, but only the luma PSNR is held to 35 dB.
    std::printf("%s: %d frames, lowest PSNR against the rendered frames: %.1f dB (luma), %.1f dB (RGB)\n",
                GetParam().extension, rendered.ticks, lowest, lowestRgb);
    EXPECT_GE(lowest, 35.0);
    // Nothing but the video is left beside the archive.
    EXPECT_EQ(FolderEntries(), (std::vector<std::string>{"frames", fs::path(out).filename().string(), "show.zlb", "tone.wav"}));
}

// The test names end in the extension, so a failure reads as either mp4 or webm.
INSTANTIATE_TEST_SUITE_P(Containers, ExportedVideoTest,
                         ::testing::Values(ContainerCase{"mp4", "h264", "aac"}, ContainerCase{"webm", "vp9", "opus"}),
                         [](const auto& info) { return std::string(info.param.extension); });

TEST_F(ShowExportTest, TheVideoEndsWhereThePlayerWould)
{
    ExportSummary once;
    // Termination 0 with no sound is the baseline length. More than 20 frames means longer than
    // 0.8 s.
    ASSERT_EQ(Export(WriteShow(ShowShape{0, 0, 0}, "once.zlb"), Path("once.mp4"), once).fault, ExportFault::kNone);
    ASSERT_GT(once.frames, 20);

    // A show that waits for the user holds its last frame for 3 s.
    ExportSummary byUser;
    ASSERT_EQ(Export(WriteShow(ShowShape{2, 0, 0}, "user.zlb"), Path("user.mp4"), byUser).fault, ExportFault::kNone);
    // Waiting for the user adds 3 s / 0.04 s = 75 held frames.
    EXPECT_EQ(byUser.frames, once.frames + 75);

    // A show that ends with its sound runs until a sound longer than its sheets is over.
    ExportSummary withSound;
    ASSERT_EQ(Export(WriteShow(ShowShape{1, 0, 4000}, "sound.zlb"), Path("sound.mp4"), withSound).fault,
              ExportFault::kNone);
    // A 4000 ms sound is longer than the two sheets, so the video lasts about 100 frames, give or
    // take 2.
    EXPECT_NEAR(withSound.frames, 4000 / 40, 2);
    // Without its sound file it ends after the last sheet.
    fs::remove(Path("tone.wav"));
    ExportSummary soundMissing;
    ASSERT_EQ(Export(Path("sound.zlb"), Path("nosound.mp4"), soundMissing).fault, ExportFault::kNone);
    // With its sound missing, the show falls back to the same length as the baseline, and the
    // export still succeeds.
    EXPECT_EQ(soundMissing.frames, once.frames);
    EXPECT_FALSE(soundMissing.withSound);
    // The summary must say why the sound was left out.
    EXPECT_NE(soundMissing.soundProblem, "");

    // A looping show plays once, or as often as asked.
    const std::string looping = WriteShow(ShowShape{0, 1, 0}, "loop.zlb");
    ExportSummary oneRound;
    ASSERT_EQ(Export(looping, Path("loop1.mp4"), oneRound).fault, ExportFault::kNone);
    ExportSummary threeRounds;
    ASSERT_EQ(Export(looping, Path("loop3.mp4"), threeRounds, 3).fault, ExportFault::kNone);
    EXPECT_GT(oneRound.frames, 20);
    // Three rounds may differ from three times one round by up to 10 frames.
    EXPECT_NEAR(threeRounds.frames, 3 * oneRound.frames, 10);
}

TEST_F(ShowExportTest, ACancelOrAFailureLeavesNoFile)
{
    const std::string archive = WriteShow(ShowShape{});
    std::atomic<bool> cancel{false};
    ExportSummary summary;
    const ExportResult cancelled = Export(archive, Path("cancelled.mp4"), summary, 1, &cancel,
                                          [&](const ExportProgress& progress) {
                                              // The cancel flag is raised from inside the progress
                                              // callback once 10 frames are done, so the export
                                              // stops part way through.
                                              if (progress.framesDone == 10) {
                                                  cancel.store(true);
                                              }
                                          });
    EXPECT_EQ(cancelled.fault, ExportFault::kCancelled);
    // Neither the cancelled video nor any temporary file remains.
    EXPECT_EQ(FolderEntries(), (std::vector<std::string>{"show.zlb", "tone.wav"}));

    // The parent folder "missing" does not exist. The same summary is reused because only the
    // fault is checked.
    const ExportResult unwritable = Export(archive, Path("missing/show.mp4"), summary);
    EXPECT_EQ(unwritable.fault, ExportFault::kFailed);
    EXPECT_NE(unwritable.message.find("cannot write"), std::string::npos) << unwritable.message;

    // An existing video is replaced only by a complete one.
    WriteBytes(Path("kept.mp4"), {1, 2, 3});
    // The flag is already set before the export starts.
    cancel.store(true);
    EXPECT_EQ(Export(archive, Path("kept.mp4"), summary, 1, &cancel).fault, ExportFault::kCancelled);
    // The stale 3-byte file is untouched, and no other file appears beside it.
    EXPECT_EQ(fs::file_size(Path("kept.mp4")), 3u);
    EXPECT_EQ(FolderEntries(), (std::vector<std::string>{"kept.mp4", "show.zlb", "tone.wav"}));
}

TEST_F(ShowExportTest, ExportCommandExitCodes)
{
    const std::string archive = WriteShow(ShowShape{0, 0, 0});
    // A short run of bytes that the archive reader is expected to reject. The error message must
    // then name the file.
    WriteBytes(Path("damaged.zlb"), {'Z', 'L', 'B', 0, 7, 7, 7, 7, 7, 7, 7});
    struct Case {
        std::vector<std::string> arguments;
        int exitCode;
        const char* says;
    };
    // Each case gives the arguments after "export", the exit code and a piece of stderr to find.
    // An empty piece always matches, because find("") returns 0.
    const Case cases[] = {
        {{archive, Path("ok.mp4"), "--quiet"}, kExitOk, ""},
        {{archive, Path("small.webm"), "--size", "100x100", "--quiet"}, kExitOk, ""},
        {{archive}, kExitUsage, "missing OUT"},
        {{archive, Path("show.avi")}, kExitUsage, ".mp4 or .webm"},
        {{archive, Path("a.mp4"), "--size", "100"}, kExitUsage, "--size"},
        {{archive, Path("a.mp4"), "--loops", "0"}, kExitUsage, "--loops"},
        {{Path("absent.zlb"), Path("a.mp4")}, kExitFailure, "cannot open"},
        {{Path("damaged.zlb"), Path("a.mp4")}, kExitFailure, "damaged.zlb"},
        {{archive, Path("no/folder/a.mp4")}, kExitFailure, "cannot write"},
    };
    for (const Case& c : cases) {
        // The subcommand name is put in front, as RunZlb expects the full command line.
        std::vector<std::string> arguments{"export"};
        arguments.insert(arguments.end(), c.arguments.begin(), c.arguments.end());
        std::ostringstream out;
        std::ostringstream err;
        // The last argument identifies the case in a failure message.
        EXPECT_EQ(RunZlb(arguments, out, err), c.exitCode) << c.arguments.back() << ": " << err.str();
        EXPECT_NE(err.str().find(c.says), std::string::npos) << err.str();
    }
    const test::VideoReadBack small = test::ReadVideo(Path("small.webm"));
    ASSERT_FALSE(small.frames.empty());
    // Fitting 199 x 136 into 100 x 100 scales by 100 / 199: 136 * 100 / 199 = 68.3, giving 100 x
    // 68.
    EXPECT_EQ(small.frames[0].size(), QSize(100, 68));  // 199 x 136 fitted into 100 x 100
    // Only the two successful cases wrote a video. There is no tone.wav because this show has no
    // sound.
    EXPECT_EQ(FolderEntries(), (std::vector<std::string>{"damaged.zlb", "ok.mp4", "show.zlb", "small.webm"}));
}

// A show with a MIDI tune that ends with its sound: the tune is rendered with the sound
// font into the video's sound, and the video lasts as long as the tune.
TEST_F(ShowExportTest, AMidiTuneIsRenderedIntoTheVideoAndEndsIt)
{
    // Rendering MIDI needs a sound font, so the test is skipped rather than failed on machines
    // without one.
    if (MidiSoundFont().empty()) {
        GTEST_SKIP() << "no General MIDI sound font installed";
    }
    // Termination 1 ends with the sound. soundMs 0 means no tone is written, and the 4000 ms tune
    // is 3840 ticks.
    ShowShape shape{1, 0, 0};
    shape.midiMs = 4000;
    ExportSummary summary;
    const ExportResult result = Export(WriteShow(shape, "midi.zlb"), Path("midi.webm"), summary);
    ASSERT_EQ(result.fault, ExportFault::kNone) << result.message;
    EXPECT_TRUE(summary.withSound) << summary.soundProblem;
    // The video follows the tune: about 100 frames, give or take 3.
    EXPECT_NEAR(summary.frames, 4000 / 40, 3);
    const test::VideoReadBack video = test::ReadVideo(Path("midi.webm"));
    ASSERT_EQ(video.error, "");
    EXPECT_EQ(video.codecs, (std::vector<std::string>{"vp9", "opus"}));
    EXPECT_NEAR(video.soundDurationS, 4.0, 0.1);
}

// An encoder the FFmpeg libraries lack ends the command with exit 1, the encoder named, and
// no file; the sound encoder counts only for a show with sound.
TEST_F(ShowExportTest, AMissingEncoderEndsTheCommandWithItsName)
{
    // Both archives share the folder. The sound show leaves tone.wav, which the final listing
    // expects.
    const std::string withSound = WriteShow(ShowShape{}, "sound.zlb");
    const std::string silent = WriteShow(ShowShape{0, 0, 0}, "silent.zlb");
    struct Case {
        std::string archive;
        const char* out;
        EncoderNames encoders;
        int exitCode;
        const char* says;
    };
    const Case cases[] = {
        {withSound, "a.mp4", {"zelba-absent-h264", ""}, kExitFailure, "the video encoder zelba-absent-h264 is not available"},
        {silent, "b.webm", {"zelba-absent-vp9", ""}, kExitFailure, "the video encoder zelba-absent-vp9 is not available"},
        {withSound, "c.webm", {"", "zelba-absent-opus"}, kExitFailure, "the sound encoder zelba-absent-opus is not available"},
        {silent, "d.mp4", {"", "zelba-absent-aac"}, kExitOk, ""},
    };
    for (const Case& c : cases) {
        const std::vector<std::string> arguments{c.archive, Path(c.out), "--quiet"};
        std::ostringstream out;
        std::ostringstream err;
        // The command is called directly with a context, so the arguments leave out "export" and
        // the encoder names can be passed in.
        const CommandContext context{"export", arguments, out, err};
        EXPECT_EQ(RunExportCommandWith(context, c.encoders), c.exitCode) << c.out << ": " << err.str();
        EXPECT_NE(err.str().find(c.says), std::string::npos) << c.out << ": " << err.str();
    }
    // Only the silent mp4 was written. The failed cases left no file.
    EXPECT_EQ(FolderEntries(), (std::vector<std::string>{"d.mp4", "silent.zlb", "sound.zlb", "tone.wav"}));
}

TEST(SoundDecoding, WaveAndMidiComeOutAsStereoAtTheVideoRate)
{
    QTemporaryDir folder;
    const std::string wavePath = folder.filePath(QStringLiteral("tone.wav")).toStdString();
    testing::WaveHeader wave;
    wave.rate = 8000;
    // 1.5 s of tone at 8000 Hz, resampled to 48000 Hz, should give 1.5 * 48000 = 72000 sample
    // frames.
    wave.milliseconds = 1500;
    {
        const std::vector<std::uint8_t> bytes = testing::MakeWave(wave);
        std::ofstream(wavePath, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()),
                                                         static_cast<std::streamsize>(bytes.size()));
    }
    DecodedSound sound;
    ASSERT_EQ(DecodeSoundFile(wavePath, 48000, sound), std::nullopt);
    EXPECT_NEAR(sound.SampleFrames(), 72000, 100);
    // A peak above 0.1 shows the decoded samples are not silence.
    EXPECT_GT(*std::max_element(sound.samples.begin(), sound.samples.end()), 0.1f);

    DecodedSound garbage;
    const std::string textPath = folder.filePath(QStringLiteral("notes.wav")).toStdString();
    // A text file with a .wav name must make the decoder return an error message.
    std::ofstream(textPath) << "not a sound at all";
    EXPECT_NE(DecodeSoundFile(textPath, 48000, garbage), std::nullopt);

    // The skip comes after the wave checks, so those still run without a sound font.
    if (MidiSoundFont().empty()) {
        GTEST_SKIP() << "no General MIDI sound font installed";
    }
    const std::string midiPath = folder.filePath(QStringLiteral("tune.mid")).toStdString();
    {
        // 1920 ticks at 960 ticks a second is 2 s.
        const std::vector<std::uint8_t> bytes = testing::MakeMidi(480 * 4);  // four quarters at 120 bpm: 2 s
        std::ofstream(midiPath, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()),
                                                         static_cast<std::streamsize>(bytes.size()));
    }
    DecodedSound midi;
    ASSERT_EQ(DecodeSoundFile(midiPath, 48000, midi), std::nullopt);
    // The rendered tune must last 2000 ms, give or take 100.
    EXPECT_NEAR(midi.DurationMs(48000), 2000, 100);
    EXPECT_GT(*std::max_element(midi.samples.begin(), midi.samples.end()), 0.01f);
}

}  // namespace
}  // namespace zelba
