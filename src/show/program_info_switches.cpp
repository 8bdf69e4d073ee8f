/*
 * Scans the command line for --help, -h or --version and, when one comes before a "--", writes
 * either the usage in the edition's language or the name and version to `out`, then returns exit
 * status 0 so the caller can stop. Without such a switch it returns nothing and writes nothing.
 * The argc/argv overload only wraps each argument in a view and hands over to the vector form.
 */
#include "show/program_info_switches.h"

#include <algorithm>

#include "show/effect_catalogue.h"

namespace zelba {
namespace {

enum class InfoSwitch { kNone, kHelp, kVersion };

InfoSwitch FindInfoSwitch(const std::vector<std::string_view>& arguments)
{
    InfoSwitch found = InfoSwitch::kNone;
    // Starts at 1 because element 0 is the program's name. --help returns at once, while --version
    // is only remembered, so a --help later on the line still wins.
    for (std::size_t i = 1; i < arguments.size(); ++i) {
        const std::string_view argument = arguments[i];
        if (argument == "--") {
            break;
        }
        if (argument == "--help" || argument == "-h") {
            return InfoSwitch::kHelp;
        }
        if (argument == "--version") {
            found = InfoSwitch::kVersion;
        }
    }
    return found;
}

}  // namespace

std::string_view ProgramVersion()
{
    return ZELBA_VERSION;
}

std::optional<int> AnswerProgramInfo(const std::vector<std::string_view>& arguments,
                                     const ProgramUsage& usage, char edition, std::ostream& out)
{
    switch (FindInfoSwitch(arguments)) {
    case InfoSwitch::kNone:
        return std::nullopt;
    case InfoSwitch::kVersion:
        out << usage.name << ' ' << ProgramVersion() << '\n';
        break;
    case InfoSwitch::kHelp:
        if (IsGermanEdition(edition)) {
            out << "Aufruf: " << usage.name << ' ' << usage.germanSynopsis << "\n\n" << usage.germanText;
        } else {
            out << "usage: " << usage.name << ' ' << usage.englishSynopsis << "\n\n" << usage.englishText;
        }
        break;
    }
    // Flushed so the text reaches the stream's target at once, even if the caller ends the process
    // right after.
    out.flush();
    return 0;
}

std::optional<int> AnswerProgramInfo(int argc, const char* const* argv, const ProgramUsage& usage,
                                     char edition, std::ostream& out)
{
    std::vector<std::string_view> arguments;
    arguments.reserve(static_cast<std::size_t>(std::max(argc, 0)));
    for (int i = 0; i < argc; ++i) {
        arguments.emplace_back(argv[i]);
    }
    return AnswerProgramInfo(arguments, usage, edition, out);
}

}  // namespace zelba
