// zlb check ARCHIVE: exit 0 when the archive reads whole and holds a show description with
// a VERSION (what both programs need to open a show); otherwise one line on stderr.
#include "show/show_archive.h"
#include "show/show_description_reader.h"
#include "show/show_model.h"
#include "tools/zlb/archive_fault_text.h"
#include "tools/zlb/archive_file.h"
#include "tools/zlb/command_context.h"
#include "tools/zlb/display_text.h"
#include "tools/zlb/show_description_entry.h"

namespace zelba {

int RunCheckCommand(const CommandContext& context)
{
    std::string path;
    if (const int exitCode = TakeArchiveOnly(context, path); exitCode != kExitOk) {
        return exitCode;
    }
    ShowArchive archive;
    ArchiveFault readFault;
    if (const std::optional<std::string> fault = LoadArchiveFile(path, archive, readFault)) {
        return ReportFailure(context.err, path, *fault);
    }
    if (readFault.kind == ArchiveFaultKind::kTrailingBytes) {
        return ReportFailure(context.err, path, "damaged archive: " + ArchiveFaultText(readFault));
    }
    ShowModel show;
    const ShowDescriptionRead description = ReadShowDescription(archive, show);
    if (description == ShowDescriptionRead::kMissing) {
        return ReportFailure(context.err, path, MissingShowDescriptionText());
    }
    if (description == ShowDescriptionRead::kNoVersion) {
        const std::optional<std::string> hint = ShowDescriptionHintOf(archive);
        return ReportFailure(context.err, path,
                             "the show description has no [SHOW] VERSION, so no player opens it" +
                                 (hint ? " (" + *hint + ")" : std::string()));
    }
    context.out << path << ": ok, " << archive.Count() << (archive.Count() == 1 ? " entry" : " entries")
                << ", show version " << DisplayText(show.version) << '\n';
    return kExitOk;
}

}  // namespace zelba
