/*
 * Checks the entry names that a batch of files would get, before any file is added. Each name must
 * pass UnsafeEntryFileName, and no two different files may map to the same compared name. The map
 * is keyed on the upper-cased, truncated name and keeps a pointer to the first path that claimed
 * each key.
 */
#include "tools/zlb/added_file_names.h"

#include <sys/stat.h>

#include <map>

#include "show/show_archive.h"
#include "show/show_limits.h"
#include "show/windows1252.h"
#include "tools/zlb/display_text.h"
#include "tools/zlb/entry_file_name.h"

namespace zelba {
namespace {

// The archive's Find compares the first 24 characters, letter case ignored.
std::string ComparedName(const std::string& entryName)
{
    // Upper-casing keeps the byte count, so the cut falls in the same place, and "photo.jpg" and
    // "PHOTO.JPG" share one key.
    return UpperCase1252(entryName).substr(0, kEntryNameLength);
}

bool SameFile(const std::string& a, const std::string& b)
{
    struct stat first {};
    struct stat second {};
    return ::stat(a.c_str(), &first) == 0 && ::stat(b.c_str(), &second) == 0 &&
           first.st_dev == second.st_dev && first.st_ino == second.st_ino;
}

}  // namespace

std::optional<AddedNameFault> CheckAddedFileNames(const std::vector<std::string>& files,
                                                  const std::string& archivePath)
{
    // The stored pointers point into `files`, which the loop never changes, so they stay valid.
    std::map<std::string, const std::string*> firstFileOf;
    for (const std::string& file : files) {
        const std::string entryName = EntryNameForFile(file);
        if (const std::optional<std::string> unsafe = UnsafeEntryFileName(entryName)) {
            return AddedNameFault{file, *unsafe};
        }
        const auto [place, added] = firstFileOf.emplace(ComparedName(entryName), &file);
        // Two paths to one file, with the same device and inode (as with a repeated argument or a
        // hard link), are no clash. If either stat fails, the differing paths count as a clash.
        if (!added && !SameFile(*place->second, file)) {
            return AddedNameFault{archivePath, *place->second + " and " + file +
                                                   " would both be stored as " +
                                                   QuotedDisplayText(entryName)};
        }
    }
    return std::nullopt;
}

}  // namespace zelba
