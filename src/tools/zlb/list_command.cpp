// zlb list ARCHIVE: every entry's stored size and name, in directory order. Only the
// records are read; the entries' bytes stay in the file. An archive cut short that the
// player still opens (its show description arrived whole) lists the entries that arrived,
// with the warning check gives.
#include <cstdio>

#include "show/show_archive.h"
#include "show/show_model.h"
#include "tools/zlb/archive_fault_text.h"
#include "tools/zlb/archive_file.h"
#include "tools/zlb/command_context.h"
#include "tools/zlb/display_text.h"
#include "tools/zlb/show_description_entry.h"

namespace zelba {

int RunListCommand(const CommandContext& context)
{
    std::string path;
    if (const int exitCode = TakeArchiveOnly(context, path); exitCode != kExitOk) {
        return exitCode;
    }
    ShowArchive archive;
    ArchiveFault fault;
    if (const std::optional<std::string> failure = LoadArchiveLayout(path, archive, fault)) {
        ShowModel show;
        // A special file is refused before anything is read (no fault then).
        if (fault.kind == ArchiveFaultKind::kNone ||
            ReadLoadedShowDescription(archive, show) != ShowDescriptionRead::kRead) {
            return ReportFailure(context.err, path, *failure);
        }
        ReportWarning(context.err, path, PlayableFaultWarning(fault, archive.Count()));
    }
    for (int i = 0; i < archive.Count(); ++i) {
        char size[16];
        std::snprintf(size, sizeof size, "%10u", static_cast<unsigned>(archive.EntrySize(i)));
        context.out << size << "  " << DisplayText(archive.EntryName(i)) << '\n';
    }
    return kExitOk;
}

}  // namespace zelba
