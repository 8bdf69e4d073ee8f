// Loading and saving a whole show archive file for zlb's commands, with the fault in words
// when either fails. Saving replaces the file atomically, so a failure leaves it as it was.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "show/show_archive.h"
#include "tools/zlb/archive_layout.h"

namespace zelba {

// The version tag of archives that zlb creates: the six-digit version text, as the editor
// writes it ("010007" for version 1.0.7).
inline constexpr std::string_view kZlbVersionTag = ZLB_VERSION_TAG;

// Reads the archive at `path` into `archive`. Nothing when every entry arrived; otherwise
// what is wrong (the archive may then hold the entries that arrived whole).
// Bytes after the last entry are ignored unless `trailing` makes them a fault.
std::optional<std::string> LoadArchiveFile(const std::string& path, ShowArchive& archive,
                                           TrailingBytes trailing = TrailingBytes::Tolerated);

// Writes `archive` to `path` with that version tag; nothing on success, else the fault.
std::optional<std::string> SaveArchiveFile(ShowArchive& archive, const std::string& path,
                                           std::string_view versionTag);

// The version tag an archive read from disk carries, blanks trimmed; the tag of zlb for a
// new archive or one whose tag is blank.
std::string VersionTagToKeep(const ShowArchive& archive);

}  // namespace zelba
