// zlb info ARCHIVE: the show described in words (see show_report.h).
#include "show/show_archive.h"
#include "show/show_description_reader.h"
#include "show/show_model.h"
#include "tools/zlb/archive_file.h"
#include "tools/zlb/command_context.h"
#include "tools/zlb/show_description_entry.h"
#include "tools/zlb/show_report.h"

namespace zelba {

int RunInfoCommand(const CommandContext& context)
{
    std::string path;
    // TakeArchiveOnly fills path or gives the exit code of a usage error, which ends the command
    // as it is.
    if (const int exitCode = TakeArchiveOnly(context, path); exitCode != kExitOk) {
        return exitCode;
    }
    ShowArchive archive;
    if (const std::optional<std::string> fault = LoadArchiveFile(path, archive)) {
        return ReportFailure(context.err, path, *fault);
    }
    ShowModel show;
    // Only a missing description stops the command; any other result from the reader still gets a
    // report.
    if (ReadShowDescription(archive, show) == ShowDescriptionRead::kMissing) {
        return ReportFailure(context.err, path, MissingShowDescriptionText());
    }
    WriteShowReport(show, archive, path, context.out);
    // The hint is advice only: it follows the report after a blank line, and the exit code stays
    // kExitOk.
    if (const std::optional<std::string> hint = ShowDescriptionHintOf(archive)) {
        context.out << "\nNote: " << *hint << ".\n";
    }
    return kExitOk;
}

}  // namespace zelba
