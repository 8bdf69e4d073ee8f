// zlb's command line: help, usage errors (exit 2) and the option parser.
#include <gmock/gmock.h>

#include "tools/zlb/argument_parser.h"
#include "tools/zlb/command_table.h"
#include "zlb_test_support.h"

namespace zelba::testing {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;

TEST(ZlbCommandLineTest, HelpNamesEveryCommand)
{
    // Each of the three ways to ask for general help must exit 0 and list every command in the
    // command table, so the same checks run once per spelling.
    for (const std::vector<std::string>& arguments :
         std::vector<std::vector<std::string>>{{"--help"}, {"-h"}, {"help"}}) {
        const ZlbRun run = RunZlbWith(arguments);
        EXPECT_EQ(run.exitCode, 0);
        for (const ZlbCommand& command : ZlbCommands()) {
            // The name must appear with two spaces before it and one after. This ties it to an
            // indented line of its own, so a match inside another command's name or description
            // does not count.
            EXPECT_THAT(run.out, HasSubstr("  " + std::string(command.name) + " "));
        }
    }
    // When --help follows a command, zlb prints that command's own usage line instead of the
    // general help, and still exits 0.
    const ZlbRun commandHelp = RunZlbWith({"extract", "--help"});
    EXPECT_EQ(commandHelp.exitCode, 0);
    EXPECT_THAT(commandHelp.out, HasSubstr("usage: zlb extract ARCHIVE [ENTRY...] [-C DIR]"));
}

TEST(ZlbCommandLineTest, UsageErrorsExitTwo)
{
    struct Case {
        std::vector<std::string> arguments;
        std::string message;
    };
    // Each case pairs the arguments with a part of the message expected on the error stream. The
    // first case, with no arguments at all, expects the general usage line rather than a specific
    // complaint.
    const std::vector<Case> cases = {
        {{}, "usage: zlb COMMAND"},
        {{"frobnicate", "a.zlb"}, "unknown command 'frobnicate'"},
        {{"list"}, "missing ARCHIVE"},
        {{"list", "a.zlb", "b.zlb"}, "too many arguments"},
        {{"check", "-x", "a.zlb"}, "unknown option '-x'"},
        {{"add", "a.zlb"}, "missing FILE"},
        {{"remove", "a.zlb"}, "missing NAME"},
        {{"extract", "a.zlb", "-C"}, "option '-C' needs a value"},
    };
    for (const Case& c : cases) {
        const ZlbRun run = RunZlbWith(c.arguments);
        EXPECT_EQ(run.exitCode, 2) << c.message;
        EXPECT_THAT(run.err, HasSubstr(c.message));
        // A usage error writes nothing to the standard output. The case's message is streamed so a
        // failure names the case that broke.
        EXPECT_EQ(run.out, "") << c.message;
    }
}

TEST(ZlbCommandLineTest, OptionsStandAnywhereAndDoubleDashEndsThem)
{
    // "-Cout" carries the value of -C in the same word, a lone "-" counts as an operand, and every
    // word after "--" is an operand even when it looks like an option. So operands hold "-C" and
    // "--help" unparsed.
    const ParsedArguments parsed =
        ParseArguments({"-Cout", "a.zlb", "-", "--", "-C", "--help"}, {"-C"});
    EXPECT_EQ(parsed.error, "");
    EXPECT_EQ(parsed.Value("-C"), "out");
    EXPECT_THAT(parsed.operands, ElementsAre("a.zlb", "-", "-C", "--help"));

    // A long option takes its value after "=". A long option with nothing after it is an error,
    // even as the last word.
    EXPECT_EQ(ParseArguments({"--directory=x"}, {"--directory"}).Value("--directory"), "x");
    EXPECT_EQ(ParseArguments({"--directory"}, {"--directory"}).error,
              "option '--directory' needs a value");
}

}  // namespace
}  // namespace zelba::testing
