// Loading a show archive file into the engine, and `zlb render` playing it headless.
#include <gtest/gtest.h>

#include <QTemporaryDir>

#include <filesystem>
#include <sstream>

#include "engine_test_support.h"
#include "player/engine/show_loader.h"
#include "tools/zlb/render_command.h"

namespace zelba {
namespace {

namespace fs = std::filesystem;

// Writes an archive file of a two-sheet show of 100 x 80 (show area 98 x 66) whose
// sheets hold red and green pictures, no transitions, display time 200 ms.
class ArchiveFileTest : public testing::Test {
protected:
    // The temporary folder must exist before any test runs, because every path from `Path` points
    // inside it and the files go away with the fixture.
    void SetUp() override { ASSERT_TRUE(folder_.isValid()); }

    // `Path` only builds the name and never creates the file, so `Path("missing.zlb")` names a
    // file that is not there.
    std::string Path(const char* name) const { return folder_.filePath(QString::fromLatin1(name)).toStdString(); }

    // The flags drop the description entry or the version so a test can reach a specific load
    // failure; `loop` is copied into the show, and a nonzero value keeps the show running until
    // the render duration stops it.
    std::string WriteShow(const char* name, bool withDescription = true, bool withVersion = true,
                          int loop = 0)
    {
        ShowModel show;
        show.Reset();
        // An empty version is the only difference in "old.zlb", which the load test expects to
        // give `NoVersion`.
        show.version = withVersion ? "010007" : "";
        show.windowWidth = 100;
        show.windowHeight = 80;
        show.backgroundColour = MakeColour(0, 0, 255);
        show.loop = loop;
        const QColor colours[] = {Qt::red, Qt::green};
        ShowArchive archive;
        for (int i = 0; i < 2; ++i) {
            SheetRecord& sheet = show.sheets[static_cast<std::size_t>(i)];
            sheet.imageFile = i == 0 ? "red.bmp" : "green.bmp";
            sheet.delay = 200;
            // The picture is 20 x 10 and the show area is 98 x 66, yet the render test expects red
            // at both corners (0, 0) and (97, 65), so the engine must scale the picture to the
            // whole area.
            const QByteArray bytes = test::EncodePicture(test::SolidImage(20, 10, colours[i]));
            archive.AddMemory(sheet.imageFile, bytes.constData(), static_cast<std::size_t>(bytes.size()));
        }
        if (withDescription) {
            std::size_t length = 0;
            // `BuildText` returns the text and sets `length`; the entry is stored under the same
            // name, "ZELBA.INI", that it was built for.
            const char* text = show.BuildText("ZELBA.INI", "/nowhere", length);
            archive.AddMemory("ZELBA.INI", text, length);
        }
        const std::string path = Path(name);
        // This uses `EXPECT` rather than `ASSERT` because the helper returns a value; the path is
        // still returned, so a write failure shows up as a failed load in the caller.
        EXPECT_TRUE(archive.OpenForWrite(path, "010007"));
        archive.WriteAll();
        EXPECT_TRUE(archive.Close());
        return path;
    }

    QTemporaryDir folder_;
};

TEST_F(ArchiveFileTest, LoadsAShowOrSaysWhyNot)
{
    ShowArchive archive;
    PlaybackEngine engine;
    EXPECT_EQ(LoadShowArchive(WriteShow("good.zlb"), archive, engine), ShowLoadResult::Loaded);
    EXPECT_TRUE(engine.Loaded());
    EXPECT_EQ(engine.Show().windowWidth, 100);
    EXPECT_EQ(engine.Show().sheets[1].imageFile, "green.bmp");

    EXPECT_EQ(LoadShowArchive(WriteShow("bare.zlb", false), archive, engine), ShowLoadResult::NoShowDescription);
    EXPECT_FALSE(engine.Loaded());
    EXPECT_EQ(LoadShowArchive(WriteShow("old.zlb", true, false), archive, engine), ShowLoadResult::NoVersion);
    EXPECT_FALSE(engine.Loaded());
    EXPECT_EQ(LoadShowArchive(Path("missing.zlb"), archive, engine), ShowLoadResult::ArchiveUnreadable);
}

// Each 40 ms tick writes one frame, numbered from 1, so the show length, the tick count and the
// number of frames all follow from one another.
TEST_F(ArchiveFileTest, RenderWritesOneFrameAfterEveryTickUntilTheShowEnds)
{
    const std::string out = Path("frames");
    RenderOptions options;
    options.archivePath = WriteShow("show.zlb");
    options.outputFolder = out;
    RenderSummary summary;
    ASSERT_EQ(RenderShow(options, summary), std::nullopt);
    EXPECT_TRUE(summary.showEnded);
    EXPECT_EQ(summary.lengthMs, summary.ticks * 40);
    EXPECT_EQ(summary.framesWritten, summary.ticks);
    EXPECT_TRUE(fs::exists(fs::path(out) / "frame_000001.png"));
    // This builds the six-digit zero-padded name of the last frame; for example, 12 ticks gives
    // "frame_000012.png".
    const fs::path last = fs::path(out) / ("frame_" + std::string(6 - std::to_string(summary.ticks).size(), '0') +
                                           std::to_string(summary.ticks) + ".png");
    ASSERT_TRUE(fs::exists(last));
    // No frame is written before the first tick, so numbering never starts at 0.
    EXPECT_FALSE(fs::exists(fs::path(out) / "frame_000000.png"));

    const QImage first(QString::fromStdString((fs::path(out) / "frame_000001.png").string()));
    ASSERT_EQ(first.size(), QSize(98, 66));
    EXPECT_EQ(first.pixel(0, 0), QColor(Qt::red).rgb());
    EXPECT_EQ(first.pixel(97, 65), QColor(Qt::red).rgb());
    // The show ends on sheet 1, complete, without a fade-out.
    const QImage end(QString::fromStdString(last.string()));
    // (50, 30) is near the middle of the 98 x 66 area, well inside the green sheet.
    EXPECT_EQ(end.pixel(50, 30), QColor(Qt::green).rgb());
}

// Looping show, 2000 ms at 40 ms a tick: 50 ticks; with every = 10 only frames 10, 20, 30, 40 and
// 50 are written.
TEST_F(ArchiveFileTest, RenderStopsAtTheDurationAndWritesEveryNthFrame)
{
    const std::string out = Path("looping");
    RenderOptions options;
    options.archivePath = WriteShow("loop.zlb", true, true, 1);
    options.outputFolder = out;
    options.durationMs = 2000;
    options.every = 10;
    RenderSummary summary;
    ASSERT_EQ(RenderShow(options, summary), std::nullopt);
    EXPECT_FALSE(summary.showEnded);
    EXPECT_EQ(summary.ticks, 50);
    EXPECT_EQ(summary.framesWritten, 5);
    // Counting every entry in the folder checks that nothing besides those five frames was
    // written.
    int files = 0;
    for (const auto& entry : fs::directory_iterator(out)) {
        (void)entry;
        ++files;
    }
    EXPECT_EQ(files, 5);
    EXPECT_TRUE(fs::exists(fs::path(out) / "frame_000010.png"));
    EXPECT_TRUE(fs::exists(fs::path(out) / "frame_000050.png"));
    EXPECT_FALSE(fs::exists(fs::path(out) / "frame_000001.png"));
}

TEST_F(ArchiveFileTest, RenderCommandChecksItsArguments)
{
    struct Case {
        std::vector<std::string> arguments;
        int exitCode;
    };
    const std::string archive = WriteShow("args.zlb");
    const std::string out = Path("args-frames");
    // The first four cases are usage errors: the output folder is missing, `--every` is 0, the
    // duration is not a number, or there is an extra argument. An unreadable archive is a failure,
    // and 400 ms at 40 ms a tick gives the 10 ticks checked below.
    const Case cases[] = {
        {{archive}, kExitUsage},
        {{archive, out, "--every", "0"}, kExitUsage},
        {{archive, out, "--duration", "soon"}, kExitUsage},
        {{archive, out, "extra"}, kExitUsage},
        {{Path("missing.zlb"), out}, kExitFailure},
        {{archive, out, "--duration", "400", "--every", "5"}, kExitOk},
    };
    for (const Case& c : cases) {
        std::ostringstream output;
        std::ostringstream errors;
        const CommandContext context{"render", c.arguments, output, errors};
        // The error stream is printed when the exit code differs, so the tool's own message
        // explains the mismatch.
        EXPECT_EQ(RunRenderCommand(context), c.exitCode) << errors.str();
        if (c.exitCode == kExitOk) {
            EXPECT_NE(output.str().find("ticks: 10\n"), std::string::npos) << output.str();
            EXPECT_NE(output.str().find("length: 400 ms\n"), std::string::npos) << output.str();
        }
    }
}

}  // namespace
}  // namespace zelba
