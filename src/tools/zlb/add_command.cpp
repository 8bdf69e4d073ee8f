// zlb add ARCHIVE FILE...: adds files as entries, replacing entries of the same name, and
// writes the archive (created when missing). Either every file is added and the archive
// written, or the file on disk stays as it was.
#include <cerrno>
#include <sys/stat.h>
#include <system_error>
#include <vector>

#include "show/description_read_back.h"
#include "show/path_rules.h"
#include "show/show_archive.h"
#include "tools/zlb/added_file_names.h"
#include "tools/zlb/archive_file.h"
#include "tools/zlb/command_context.h"
#include "tools/zlb/display_text.h"
#include "tools/zlb/entry_file_name.h"
#include "tools/zlb/show_description_hint.h"

namespace zelba {
namespace {

constexpr std::uint64_t kMaxContentLength = ShowArchive::kMaxContentLength;

// Why `path` cannot be added as an entry, or nothing.
std::optional<std::string> UnaddableFile(const std::string& path)
{
    struct stat info {};
    if (::stat(path.c_str(), &info) != 0) {
        return std::generic_category().message(errno);
    }
    if (S_ISDIR(info.st_mode)) {
        return "is a directory";
    }
    if (!S_ISREG(info.st_mode)) {
        return "not a regular file";
    }
    if (static_cast<std::uint64_t>(info.st_size) > kMaxContentLength) {
        return "too large for an archive entry (at most " + std::to_string(kMaxContentLength) +
               " bytes)";
    }
    return std::nullopt;
}

// Tells when a file got another name in the archive (and so may have replaced an entry
// made from another file), or is a show description that the players would misread.
void NoteAddedEntry(const std::string& file, const std::string& entryName, bool replaced,
                    const ShowArchive& archive, std::ostream& err)
{
    if (DisplayText(entryName) != AfterLastSeparator(file)) {
        err << "zlb: note: " << file << " is stored as " << QuotedDisplayText(entryName)
            << (replaced ? ", replacing the entry of that name" : "") << '\n';
    }
    std::uint32_t size = 0;
    const std::uint8_t* data = archive.GetData(entryName, size);
    if (data != nullptr && IsShowDescriptionEntry(entryName)) {
        const std::optional<std::string> hint =
            ShowDescriptionHint(std::string_view(reinterpret_cast<const char*>(data), size));
        if (hint) {
            err << "zlb: note: " << file << ": " << *hint << '\n';
        }
    }
}

// Where a misread value stands, as the author numbers slides and texts: "slide 2, text 1
// (TEXT00_TEXT in [SHEET01])", "LINE1 in [CONTACT]".
std::string MisreadPlace(const MisreadField& field)
{
    const std::string key = field.key + " in [" + field.section + "]";
    if (field.sheet < 0) {
        return key;
    }
    std::string place = "slide " + std::to_string(field.sheet + 1);
    if (field.text >= 0) {
        place += ", text " + std::to_string(field.text + 1);
    }
    return place + " (" + key + ")";
}

// Why a show description would not read back as its lines say, or nothing.
std::optional<std::string> MisreadShowDescription(const std::string& entryName, const ShowArchive& archive)
{
    std::uint32_t size = 0;
    const std::uint8_t* data = archive.GetData(entryName, size);
    if (data == nullptr || !IsShowDescriptionEntry(entryName)) {
        return std::nullopt;
    }
    const std::optional<MisreadField> field =
        FindMisreadStoredField(reinterpret_cast<const char*>(data), size);
    if (!field) {
        return std::nullopt;
    }
    const std::string place = MisreadPlace(*field);
    switch (field->reason) {
    case MisreadReason::kHoldsKey:
        return place + " holds \"" + field->heldKey + "=\", which the player would read as a setting of its own";
    case MisreadReason::kTooLong:
        return place + " is longer than the player reads back (at most " + std::to_string(kLongestTextValue) +
               " characters)";
    case MisreadReason::kChanged:
        break;
    }
    return place + " would not read back as written";
}

bool FileExists(const std::string& path)
{
    struct stat info {};
    return ::lstat(path.c_str(), &info) == 0;
}

}  // namespace

int RunAddCommand(const CommandContext& context)
{
    std::string path;
    std::vector<std::string> files;
    if (const int exitCode = TakeArchiveAndItems(context, "FILE to add", path, files);
        exitCode != kExitOk) {
        return exitCode;
    }

    ShowArchive archive;
    std::string versionTag(kZlbVersionTag);
    if (FileExists(path)) {
        if (const std::optional<std::string> fault = LoadArchiveFile(path, archive)) {
            return ReportFailure(context.err, path, *fault + "; nothing was added");
        }
        versionTag = VersionTagToKeep(archive);
    }

    for (const std::string& file : files) {
        if (const std::optional<std::string> fault = UnaddableFile(file)) {
            return ReportFailure(context.err, file, *fault + "; nothing was added to " + path);
        }
    }
    if (const std::optional<AddedNameFault> fault = CheckAddedFileNames(files, path)) {
        return ReportFailure(context.err, fault->subject,
                             fault->problem + "; nothing was added" +
                                 (fault->subject == path ? std::string() : " to " + path));
    }

    for (const std::string& file : files) {
        const bool replacing = archive.Find(EntryNameForFile(file)) >= 0;
        std::string entryName = file;
        if (!archive.AddFile(entryName)) {
            if (archive.Count() >= kMaxEntries) {
                return ReportFailure(context.err, path,
                                     "the archive is full (24 entries); nothing was added");
            }
            return ReportFailure(context.err, file,
                                 "could not be read; nothing was added to " + path);
        }
        // A show description is stored only when the players read what its lines say.
        if (const std::optional<std::string> misread = MisreadShowDescription(entryName, archive)) {
            return ReportFailure(context.err, file, *misread + "; nothing was added to " + path);
        }
        NoteAddedEntry(file, entryName, replacing, archive, context.err);
    }

    if (const std::optional<std::string> fault = SaveArchiveFile(archive, path, versionTag)) {
        return ReportFailure(context.err, path, *fault);
    }
    return kExitOk;
}

}  // namespace zelba
