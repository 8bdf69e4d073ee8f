// What every zlb command gets: its name, its arguments and the two output streams, plus
// the exit codes and the two ways a command reports that it could not do its job.
#pragma once

#include <ostream>
#include <string>
#include <string_view>
#include <vector>

namespace zelba {

inline constexpr int kExitOk = 0;
inline constexpr int kExitFailure = 1;  // bad input, a damaged archive, a failed write
inline constexpr int kExitUsage = 2;    // the command line itself is wrong

struct CommandContext {
    std::string_view name;                      // the command, e.g. "list"
    const std::vector<std::string>& arguments;  // everything after the command name
    std::ostream& out;
    std::ostream& err;
};

// "zlb NAME: message" and the command's usage line on err; returns kExitUsage.
int ReportUsageError(const CommandContext& context, std::string_view message);

// For a command whose only argument is ARCHIVE: stores it in `path` and returns kExitOk,
// or reports the usage error and returns kExitUsage.
int TakeArchiveOnly(const CommandContext& context, std::string& path);

// For a command of the form ARCHIVE ITEM...: stores ARCHIVE in `path` and the items in
// `items` and returns kExitOk, or reports the usage error ("missing <itemWhat>" when no
// item is given) and returns kExitUsage.
int TakeArchiveAndItems(const CommandContext& context, std::string_view itemWhat,
                        std::string& path, std::vector<std::string>& items);

// "zlb: subject: problem" on err; returns kExitFailure. The subject is usually a path.
int ReportFailure(std::ostream& err, std::string_view subject, std::string_view problem);

// "zlb: subject: warning: problem" on err, for a fault that does not fail the command.
void ReportWarning(std::ostream& err, std::string_view subject, std::string_view problem);

}  // namespace zelba
