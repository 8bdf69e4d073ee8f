// zlb remove ARCHIVE NAME...: removes the named entries and writes the archive. A name
// that is not there fails the whole command, and the file stays as it was.
#include <vector>

#include "show/show_archive.h"
#include "show/windows1252.h"
#include "tools/zlb/archive_file.h"
#include "tools/zlb/command_context.h"

namespace zelba {

int RunRemoveCommand(const CommandContext& context)
{
    std::string path;
    std::vector<std::string> names;
    if (const int exitCode = TakeArchiveAndItems(context, "NAME of an entry to remove", path, names);
        exitCode != kExitOk) {
        return exitCode;
    }

    ShowArchive archive;
    if (const std::optional<std::string> fault = LoadArchiveFile(path, archive)) {
        return ReportFailure(context.err, path, *fault + "; nothing was removed");
    }
    for (const std::string& name : names) {
        if (archive.Find(Utf8ToWindows1252(name)) < 0) {
            return ReportFailure(context.err, path,
                                 "no entry named \"" + name + "\"; nothing was removed");
        }
    }
    for (const std::string& name : names) {
        archive.Remove(Utf8ToWindows1252(name));
    }
    // The reader takes 1 to 24 entries: an empty archive could never be opened again.
    if (archive.Count() == 0) {
        return ReportFailure(context.err, path,
                             "removing every entry would leave an archive that cannot be "
                             "read; nothing was removed (delete the file instead)");
    }
    if (const std::optional<std::string> fault =
            SaveArchiveFile(archive, path, VersionTagToKeep(archive))) {
        return ReportFailure(context.err, path, *fault);
    }
    return kExitOk;
}

}  // namespace zelba
