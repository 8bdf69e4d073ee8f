// --help and --version of the graphical programs, answered before any window or display
// connection is made, so a terminal, a package check or a man-page tool can ask them.
#pragma once

#include <optional>
#include <ostream>
#include <string_view>
#include <vector>

namespace zelba {

// What a program says about itself, in both languages (UTF-8).
struct ProgramUsage {
    std::string_view name;      // "zelba"
    std::string_view englishSynopsis;  // "[ARCHIVE] [--fullscreen]"
    std::string_view germanSynopsis;
    std::string_view englishText;  // the lines after the usage line
    std::string_view germanText;
};

// The exit status (0) after writing the usage (--help, -h) or "NAME VERSION" (--version)
// to `out`, when the command line (the program's name first) holds one of them before a
// "--"; nothing otherwise. --help wins over --version wherever they stand.
std::optional<int> AnswerProgramInfo(const std::vector<std::string_view>& arguments,
                                     const ProgramUsage& usage, char edition, std::ostream& out);

// The same for main's arguments.
std::optional<int> AnswerProgramInfo(int argc, const char* const* argv, const ProgramUsage& usage,
                                     char edition, std::ostream& out);

// The version every program reports ("1.0.7").
std::string_view ProgramVersion();

}  // namespace zelba
