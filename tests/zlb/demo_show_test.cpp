// The bundled demo show: its hand-written description is exactly what the writer would
// produce, and its sources pack into an archive that passes zlb check.
#include <gmock/gmock.h>

#include "show/show_model.h"
#include "zlb_test_support.h"

namespace zelba::testing {
namespace {

using ::testing::HasSubstr;
using ::testing::Not;

// ZELBA_SOURCE_DIR comes from the build, so the test reads the demo show straight from the source
// tree.
const std::filesystem::path kDemoFolder = std::filesystem::path(ZELBA_SOURCE_DIR) / "examples/demo";

TEST(DemoShowTest, DescriptionIsInWriterForm)
{
    const std::string text = ReadBytes(kDemoFolder / "ZELBA.INI");
    ASSERT_FALSE(text.empty());
    ShowModel show;
    // The length passed includes the terminating null byte of c_str(), one more than the text
    // itself.
    show.Read("ZELBA.INI", text.c_str(), text.size() + 1);
    std::size_t length = 0;
    const char* written = show.BuildText("ZELBA.INI", "demo", length);
    // Writing the model back must give the file byte for byte. This keeps the hand-written demo
    // file in exactly the writer's layout.
    EXPECT_EQ(std::string(written, length), text);
    EXPECT_EQ(show.windowWidth, 640);
    EXPECT_EQ(show.windowHeight, 480);
    // The second contact line is compared as single Windows-1252 bytes for ü, ß and ö, so reading
    // keeps the description's text unconverted.
    EXPECT_EQ(show.contactLines[1], "Gr\xFC\xDF" "e aus K\xF6ln");
}

TEST_F(ZlbTest, DemoSourcesPackIntoSoundArchive)
{
    const std::string archive = PathOf("ZELBA.ZLB");
    std::vector<std::string> arguments{"add", archive};
    for (const char* name : {"dawn.jpg", "rhine.bmp", "Brücke.gif", "finale.jpg", "ZELBA.INI"}) {
        arguments.push_back((kDemoFolder / name).string());
    }
    const ZlbRun add = RunZlbWith(arguments);
    ASSERT_EQ(add.exitCode, 0) << add.err;
    EXPECT_EQ(add.err, "");
    // The packed demo must also pass check with exit code 0, not just be written without errors.
    EXPECT_EQ(RunZlbWith({"check", archive}).exitCode, 0);

    const ZlbRun info = RunZlbWith({"info", archive});
    // Four sheets, and no picture reported as missing, means every picture the description names
    // was packed under that name.
    EXPECT_THAT(info.out, HasSubstr("Sheets:      4\n"));
    EXPECT_THAT(info.out, Not(HasSubstr("missing from the archive")));
    // Every text animation is used.
    for (const char* animation : {"None Animation (NONE)", "Shift from left (LEFT-RIGHT)",
                                  "Shift from top (TOP-BOTTOM)", "Typewriter (TYPEWRITER)"}) {
        // Each animation must appear once after a delay in ms, so the demo exercises all four.
        EXPECT_THAT(info.out, HasSubstr(" ms, " + std::string(animation) + "\n"));
    }
}

}  // namespace
}  // namespace zelba::testing
