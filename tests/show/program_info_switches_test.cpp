/*
 * Checks how AnswerProgramInfo answers --help, -h and --version: it writes the usage text or the
 * version line in the chosen edition's language and returns 0. For any other command line it
 * returns no status and writes nothing. The first argument is the program's name and is never a
 * switch, "--" ends the switches, and --help outranks --version wherever they stand. The argc/argv
 * form reads arguments the same way, and it prints the name from the usage data rather than from
 * argv[0].
 */
#include "show/program_info_switches.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <sstream>

namespace zelba {
namespace {

// Holds the name, the argument text in English and in German, then the description in English and
// in German, as the help texts below show.
constexpr ProgramUsage kUsage{"zelba", "[ARCHIVE]", "[ARCHIV]", "Plays a show.\n", "Spielt eine Show ab.\n"};

struct Answer {
    std::optional<int> status;
    std::string text;
};

// Edition 'E' gives the English texts and 'G' the German ones.
Answer Ask(std::vector<std::string_view> arguments, char edition = 'E')
{
    std::ostringstream out;
    const std::optional<int> status = AnswerProgramInfo(arguments, kUsage, edition, out);
    return {status, out.str()};
}

TEST(ProgramInfoSwitches, HelpAndVersionAnswerWithStatusZero)
{
    struct Case {
        std::vector<std::string_view> arguments;
        std::string expected;
    };
    const std::string help = "usage: zelba [ARCHIVE]\n\nPlays a show.\n";
    const std::string version = "zelba " + std::string(ProgramVersion()) + "\n";
    const Case cases[] = {
        {{"zelba", "--help"}, help},
        {{"zelba", "-h"}, help},
        {{"zelba", "show.zlb", "--help"}, help},
        {{"zelba", "--version"}, version},
        {{"zelba", "--fullscreen", "--version"}, version},
        // --help wins wherever it stands.
        {{"zelba", "--version", "--help"}, help},
    };
    for (const Case& c : cases) {
        const Answer answer = Ask(c.arguments);
        ASSERT_TRUE(answer.status.has_value()) << c.expected;
        EXPECT_EQ(*answer.status, 0);
        EXPECT_EQ(answer.text, c.expected);
    }
}

TEST(ProgramInfoSwitches, OtherCommandLinesAreLeftToTheProgram)
{
    // Switches must be spelled exactly, so "--helpme" and the single-dash "-version" are not taken
    // as switches.
    const std::vector<std::vector<std::string_view>> lines = {
        {"zelba"},
        {"zelba", "show.zlb"},
        {"zelba", "--fullscreen", "--unknown"},
        // The program's own name and anything after "--" are no switches.
        {"--help"},
        {"zelba", "--", "--help"},
        {"zelba", "--helpme", "-version"},
    };
    for (const auto& line : lines) {
        const Answer answer = Ask(line);
        EXPECT_FALSE(answer.status.has_value()) << line.size();
        EXPECT_TRUE(answer.text.empty());
    }
}

TEST(ProgramInfoSwitches, GermanEditionAnswersInGerman)
{
    EXPECT_EQ(Ask({"zelba", "--help"}, 'G').text, "Aufruf: zelba [ARCHIV]\n\nSpielt eine Show ab.\n");
}

TEST(ProgramInfoSwitches, VersionHasThreeNumbers)
{
    const std::string version(ProgramVersion());
    // Three numbers means exactly two dots, with a digit first.
    EXPECT_EQ(std::count(version.begin(), version.end(), '.'), 2) << version;
    EXPECT_TRUE(std::isdigit(static_cast<unsigned char>(version.front()))) << version;
}

TEST(ProgramInfoSwitches, MainArgumentsAreReadTheSameWay)
{
    const char* const argv[] = {"zelbamaker", "--version"};
    std::ostringstream out;
    EXPECT_EQ(AnswerProgramInfo(2, argv, kUsage, 'E', out), 0);
    // The name printed is the one from kUsage, not "zelbamaker" from argv[0].
    EXPECT_EQ(out.str(), "zelba " + std::string(ProgramVersion()) + "\n");
}

}  // namespace
}  // namespace zelba
