/*
 * Wraps ShowArchive's loading and saving for zlb's commands. Both kinds of load go through
 * ReadArchive, which resets the archive and the fault, refuses special files, then reads either
 * everything or only the layout. It returns text only when some entry was lost, and the
 * two-argument overloads discard the fault. Saving opens the file, writes all entries and closes
 * it, and gives a separate message for a failed open and a failed close.
 */
#include "tools/zlb/archive_file.h"

#include <filesystem>
#include <system_error>

#include "tools/zlb/archive_fault_text.h"

namespace zelba {

std::optional<std::string> SpecialFileFault(const std::string& path)
{
    std::error_code error;
    // status follows symbolic links, so a link to a regular file passes as that file.
    const std::filesystem::file_status status = std::filesystem::status(path, error);
    if (error || std::filesystem::is_regular_file(status) || std::filesystem::is_directory(status)) {
        return std::nullopt;  // the reader says what is wrong with missing files and folders
    }
    return "not a regular file";
}

namespace {

// Reads the archive whole or by its layout; the fault's text when not every entry was read.
std::optional<std::string> ReadArchive(const std::string& path, ShowArchive& archive, ArchiveFault& fault,
                                       bool layoutOnly)
{
    // Resetting first means a reused archive holds nothing from an earlier load, even when the
    // special-file check returns early.
    archive.Reset();
    fault = ArchiveFault{};
    if (std::optional<std::string> special = SpecialFileFault(path)) {
        return special;
    }
    if (layoutOnly) {
        archive.LoadLayout(path, fault);
    } else {
        archive.Load(path, fault);
    }
    // A fault that still read every entry, such as bytes after the last one, gives no message,
    // though the caller can still inspect `fault`.
    if (!fault.EveryEntryRead()) {
        return ArchiveFaultText(fault);
    }
    return std::nullopt;
}

}  // namespace

std::optional<std::string> LoadArchiveFile(const std::string& path, ShowArchive& archive,
                                           ArchiveFault& fault)
{
    return ReadArchive(path, archive, fault, false);
}

std::optional<std::string> LoadArchiveLayout(const std::string& path, ShowArchive& archive,
                                             ArchiveFault& fault)
{
    return ReadArchive(path, archive, fault, true);
}

std::optional<std::string> LoadArchiveLayout(const std::string& path, ShowArchive& archive)
{
    ArchiveFault fault;
    return LoadArchiveLayout(path, archive, fault);
}

std::optional<std::string> LoadArchiveFile(const std::string& path, ShowArchive& archive)
{
    ArchiveFault fault;
    return LoadArchiveFile(path, archive, fault);
}

std::optional<std::string> SaveArchiveFile(ShowArchive& archive, const std::string& path,
                                           std::string_view versionTag)
{
    if (!archive.OpenForWrite(path, versionTag)) {
        return "cannot write the archive (is its folder writable?)";
    }
    archive.WriteAll();
    // WriteAll gives no result here, so only Close decides whether the write succeeded.
    if (!archive.Close()) {
        return "writing the archive failed; the file was left as it was";
    }
    return std::nullopt;
}

std::string VersionTagToKeep(const ShowArchive& archive)
{
    std::string tag = archive.VersionTag();
    // Trailing blanks and NULs are dropped, so "010007" followed by NULs keeps "010007", and a tag
    // made only of blanks falls back to zlb's own.
    while (!tag.empty() && (tag.back() == ' ' || tag.back() == '\0')) {
        tag.pop_back();
    }
    return tag.empty() ? std::string(kZlbVersionTag) : tag;
}

}  // namespace zelba
