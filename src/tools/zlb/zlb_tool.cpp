/*
 * Turns the zlb command line into an exit code and writes all usage text. An empty list or an
 * unknown command prints usage to err and returns kExitUsage. "help", "-h" or "--help" as the
 * first argument prints the general usage or one command's usage to out. "--version" prints the
 * version. Any other first argument must name a command in the table, which then runs with the
 * remaining arguments and its name in a CommandContext, unless a help option comes before any "--"
 * among those arguments.
 */
#include "tools/zlb/zlb_tool.h"

#include <string_view>

#include "tools/zlb/command_context.h"
#include "tools/zlb/command_table.h"

namespace zelba {
namespace {

// Only these two exact spellings count, so "-help" or "--HELP" is passed on like any other
// argument.
bool IsHelpOption(std::string_view argument)
{
    return argument == "--help" || argument == "-h";
}

void PrintUsage(std::ostream& stream)
{
    stream << "usage: zlb COMMAND ARCHIVE [ARGUMENTS...]\n"
              "\n"
              "Lists, unpacks, builds and checks Zelba show archives (.zlb).\n"
              "\n"
              "commands:\n";
    // Each table entry gives two lines: its name and synopsis, then its summary indented below
    // them.
    for (const ZlbCommand& command : ZlbCommands()) {
        stream << "  " << command.name << ' ' << command.synopsis << "\n"
               << "      " << command.summary << '\n';
    }
    stream << "\n"
              "Entry names are shown and given in UTF-8; the archive stores them in\n"
              "Windows-1252. Exit status: 0 done, 1 failed, 2 wrong command line.\n"
              "zlb COMMAND --help shows one command's usage.\n";
}

void PrintCommandUsage(const ZlbCommand& command, std::ostream& stream)
{
    stream << "usage: zlb " << command.name << ' ' << command.synopsis << '\n'
           << command.summary << '\n';
}

// --help among the options (before a "--") asks for the command's usage.
bool AsksForHelp(const std::vector<std::string>& arguments)
{
    // A "--" ends the scan, so in "zlb list a.zlb -- --help" the "--help" reaches the command as
    // an ordinary argument.
    for (const std::string& argument : arguments) {
        if (argument == "--") {
            return false;
        }
        if (IsHelpOption(argument)) {
            return true;
        }
    }
    return false;
}

}  // namespace

int RunZlb(const std::vector<std::string>& arguments, std::ostream& out, std::ostream& err)
{
    // Without a command the usage is an error: it goes to err with kExitUsage, while an explicit
    // help request goes to out with kExitOk.
    if (arguments.empty()) {
        PrintUsage(err);
        return kExitUsage;
    }
    const std::string& first = arguments.front();
    if (IsHelpOption(first) || first == "help") {
        // Only arguments[1] is looked at: "zlb help list extra" prints the list command's usage
        // and ignores "extra".
        if (arguments.size() > 1) {
            if (const ZlbCommand* command = FindZlbCommand(arguments[1])) {
                PrintCommandUsage(*command, out);
                return kExitOk;
            }
            err << "zlb: unknown command '" << arguments[1] << "'\n";
            return kExitUsage;
        }
        PrintUsage(out);
        return kExitOk;
    }
    // Recognised only in first place; after a command name, "--version" is left to that command.
    if (first == "--version") {
        out << "zlb " << ZLB_VERSION << '\n';
        return kExitOk;
    }
    const ZlbCommand* command = FindZlbCommand(first);
    if (command == nullptr) {
        err << "zlb: unknown command '" << first << "' (zlb --help lists the commands)\n";
        return kExitUsage;
    }
    // The command name is dropped; the remaining arguments keep their order.
    const std::vector<std::string> rest(arguments.begin() + 1, arguments.end());
    if (AsksForHelp(rest)) {
        PrintCommandUsage(*command, out);
        return kExitOk;
    }
    // The command's return value is passed back unchanged as the exit code.
    const CommandContext context{command->name, rest, out, err};
    return command->run(context);
}

}  // namespace zelba
