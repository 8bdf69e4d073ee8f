// `zlb render`: a show played headless into PNG frames, tick by tick.
#include <gtest/gtest.h>

#include <QImage>
#include <QTemporaryDir>

#include <filesystem>
#include <sstream>

#include "support/test_show.h"
#include "tools/zlb/render_command.h"

namespace zelba {
namespace {

namespace fs = std::filesystem;

// Writes an archive file of a two-sheet show of 100 x 80 (show area 98 x 66) whose
// sheets hold pictures of SheetColour(0) and (1), no transitions, display time 200 ms.
class ArchiveFileTest : public testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(folder_.isValid()); }

    std::string Path(const char* name) const { return folder_.filePath(QString::fromLatin1(name)).toStdString(); }

    std::string WriteShow(const char* name, bool withDescription = true, bool withVersion = true,
                          int loop = 0)
    {
        test::TestShowSpec spec;
        spec.sheets = 2;
        spec.pictureSize = QSize(20, 10);
        spec.windowWidth = 100;
        spec.windowHeight = 80;
        spec.delayMs = 200;
        spec.loop = loop;
        ShowModel show;
        ShowArchive archive;
        test::BuildTestShow(spec, show, archive);
        if (!withVersion) {
            show.version.clear();
        }
        const std::string path = Path(name);
        EXPECT_TRUE(test::WriteShowArchive(show, archive, path, withDescription));
        return path;
    }

    QTemporaryDir folder_;
};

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
    const fs::path last = fs::path(out) / ("frame_" + std::string(6 - std::to_string(summary.ticks).size(), '0') +
                                           std::to_string(summary.ticks) + ".png");
    ASSERT_TRUE(fs::exists(last));
    EXPECT_FALSE(fs::exists(fs::path(out) / "frame_000000.png"));

    const QImage first(QString::fromStdString((fs::path(out) / "frame_000001.png").string()));
    ASSERT_EQ(first.size(), QSize(98, 66));
    EXPECT_EQ(first.pixel(0, 0), test::SheetColour(0).rgb());
    EXPECT_EQ(first.pixel(97, 65), test::SheetColour(0).rgb());
    // The show ends on sheet 1, complete, without a fade-out.
    const QImage end(QString::fromStdString(last.string()));
    EXPECT_EQ(end.pixel(50, 30), test::SheetColour(1).rgb());
}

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
        EXPECT_EQ(RunRenderCommand(context), c.exitCode) << errors.str();
        if (c.exitCode == kExitOk) {
            EXPECT_NE(output.str().find("ticks: 10\n"), std::string::npos) << output.str();
            EXPECT_NE(output.str().find("length: 400 ms\n"), std::string::npos) << output.str();
        }
    }
}

}  // namespace
}  // namespace zelba
