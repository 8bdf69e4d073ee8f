// zlb check ARCHIVE: exit 0 exactly when the player opens the show, that is when the
// archive reads as the player reads it and holds a show description with a VERSION.
// Damage the player gets past (bytes after the last entry, entries lost after the show
// description) is a warning; anything else one line on stderr.
#include "show/archive_fault.h"
#include "show/show_archive.h"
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
    if (const std::optional<std::string> fault = SpecialFileFault(path)) {
        return ReportFailure(context.err, path, *fault);
    }
    ShowArchive archive;
    ArchiveFault readFault;
    // The pictures' bytes are not needed: the layout is checked and the show description read.
    if (!archive.LoadLayout(path, readFault)) {
        return ReportFailure(context.err, path, ArchiveFaultText(readFault));
    }
    ShowModel show;
    switch (ReadLoadedShowDescription(archive, show)) {
    case ShowDescriptionRead::kMissing:
        // A description lost to damage is best explained by the damage.
        return ReportFailure(context.err, path,
                             readFault.EveryEntryRead() ? MissingShowDescriptionText()
                                                        : ArchiveFaultText(readFault));
    case ShowDescriptionRead::kNoVersion: {
        const std::optional<std::string> hint = ShowDescriptionHintOf(archive);
        return ReportFailure(context.err, path,
                             "the show description has no [SHOW] VERSION, so no player opens it" +
                                 (hint ? " (" + *hint + ")" : std::string()));
    }
    case ShowDescriptionRead::kRead:
        break;
    }
    if (readFault.kind != ArchiveFaultKind::kNone) {
        ReportWarning(context.err, path, PlayableFaultWarning(readFault, archive.Count()));
    }
    context.out << path << ": ok, " << archive.Count() << (archive.Count() == 1 ? " entry" : " entries")
                << ", show version " << DisplayText(show.version) << '\n';
    return kExitOk;
}

}  // namespace zelba
