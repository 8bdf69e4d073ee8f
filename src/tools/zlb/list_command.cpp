// zlb list ARCHIVE: every entry's stored size and name, in directory order. Only the
// records are read; the entries' bytes stay in the file.
#include <cstdio>

#include "show/show_archive.h"
#include "tools/zlb/archive_file.h"
#include "tools/zlb/command_context.h"
#include "tools/zlb/display_text.h"

namespace zelba {

int RunListCommand(const CommandContext& context)
{
    std::string path;
    if (const int exitCode = TakeArchiveOnly(context, path); exitCode != kExitOk) {
        return exitCode;
    }
    ShowArchive archive;
    if (const std::optional<std::string> fault = LoadArchiveLayout(path, archive)) {
        return ReportFailure(context.err, path, *fault);
    }
    for (int i = 0; i < archive.Count(); ++i) {
        char size[16];
        std::snprintf(size, sizeof size, "%10u", static_cast<unsigned>(archive.EntrySize(i)));
        context.out << size << "  " << DisplayText(archive.EntryName(i)) << '\n';
    }
    return kExitOk;
}

}  // namespace zelba
