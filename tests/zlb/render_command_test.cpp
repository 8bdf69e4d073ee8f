// `zlb render`: a show played headless into PNG frames, tick by tick.
#include <gtest/gtest.h>

#include <QImage>
#include <QTemporaryDir>

#include <filesystem>
#include <sstream>

#include "support/show_file_test.h"
#include "tools/zlb/render_command.h"

namespace zelba {
namespace {

namespace fs = std::filesystem;

using ArchiveFileTest = test::ShowFileTest;

// Rendering plays the show to its end, writing one PNG frame per tick. The frames are numbered
// from 1.
TEST_F(ArchiveFileTest, RenderWritesOneFrameAfterEveryTickUntilTheShowEnds)
{
    const std::string out = Path("frames");
    RenderOptions options;
    options.archivePath = WriteShow("show.zlb");
    options.outputFolder = out;
    RenderSummary summary;
    ASSERT_EQ(RenderShow(options, summary), std::nullopt);
    EXPECT_TRUE(summary.showEnded);
    // Each tick advances the show by 40 ms. For example, 73 ticks give a length of 2920 ms.
    EXPECT_EQ(summary.lengthMs, summary.ticks * 40);
    EXPECT_EQ(summary.framesWritten, summary.ticks);
    EXPECT_TRUE(fs::exists(fs::path(out) / "frame_000001.png"));
    // Frame names pad the tick number with zeros to six digits: tick 73 gives frame_000073.png.
    // Because numbering starts at 1, frame_000000.png must not exist.
    const fs::path last = fs::path(out) / ("frame_" + std::string(6 - std::to_string(summary.ticks).size(), '0') +
                                           std::to_string(summary.ticks) + ".png");
    ASSERT_TRUE(fs::exists(last));
    EXPECT_FALSE(fs::exists(fs::path(out) / "frame_000000.png"));

    const QImage first(QString::fromStdString((fs::path(out) / "frame_000001.png").string()));
    // The frame is 98 x 66 pixels, and both opposite corners show sheet 0's colour, so the first
    // sheet fills the whole frame.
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
    // 2000 ms at 40 ms per tick gives 50 ticks. Writing every 10th frame keeps the frames for
    // ticks 10, 20, 30, 40 and 50: five files, and none for tick 1.
    options.durationMs = 2000;
    options.every = 10;
    RenderSummary summary;
    ASSERT_EQ(RenderShow(options, summary), std::nullopt);
    // The duration stops this show before it ends by itself.
    EXPECT_FALSE(summary.showEnded);
    EXPECT_EQ(summary.ticks, 50);
    EXPECT_EQ(summary.framesWritten, 5);
    int files = 0;
    // Counting the folder's entries checks that no frames other than the five counted were
    // written.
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
    // A missing output folder, an --every of 0, a duration that is not a number, and an extra
    // operand are usage errors. A missing archive is a failure of the run rather than of the
    // arguments.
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
        // For the valid case, 400 ms at 40 ms per tick gives 10 ticks, and the printed summary
        // must report both numbers.
        if (c.exitCode == kExitOk) {
            EXPECT_NE(output.str().find("ticks: 10\n"), std::string::npos) << output.str();
            EXPECT_NE(output.str().find("length: 400 ms\n"), std::string::npos) << output.str();
        }
    }
}

}  // namespace
}  // namespace zelba
