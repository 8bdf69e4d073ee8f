// Loading and saving a whole show archive file for zlb's commands, with the fault in words
// when either fails. Saving replaces the file atomically, so a failure leaves it as it was.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "show/archive_fault.h"
#include "show/show_archive.h"

namespace zelba {

// The version tag of archives that zlb creates: the six-digit version text, as the editor
// writes it ("010007" for version 1.0.7).
inline constexpr std::string_view kZlbVersionTag = ZLB_VERSION_TAG;

// zlb reads regular files only: for a path naming something else that exists (a FIFO, a
// device, a socket), which could block or never end, the refusal in words.
std::optional<std::string> SpecialFileFault(const std::string& path);

// Reads the archive at `path` into `archive` as the player does, special files refused
// first; `fault` receives what the reading met. Nothing when every entry arrived (bytes
// after the last entry are tolerated); otherwise what is wrong, in words (the archive
// may then hold the entries that arrived whole).
std::optional<std::string> LoadArchiveFile(const std::string& path, ShowArchive& archive,
                                           ArchiveFault& fault);
std::optional<std::string> LoadArchiveFile(const std::string& path, ShowArchive& archive);
// The same checks and faults, but the entries' bytes stay in the file (see LoadLayout):
// for commands that read names and sizes only.
std::optional<std::string> LoadArchiveLayout(const std::string& path, ShowArchive& archive,
                                             ArchiveFault& fault);
std::optional<std::string> LoadArchiveLayout(const std::string& path, ShowArchive& archive);

// Writes `archive` to `path` with that version tag; nothing on success, else the fault.
std::optional<std::string> SaveArchiveFile(ShowArchive& archive, const std::string& path,
                                           std::string_view versionTag);

// The version tag an archive read from disk carries, blanks trimmed; the tag of zlb for a
// new archive or one whose tag is blank.
std::string VersionTagToKeep(const ShowArchive& archive);

}  // namespace zelba
