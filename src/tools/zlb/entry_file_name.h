// The rules that turn an archive entry's name into a file name when zlb extracts it.
// Entry names come from the archive and are not trusted: a name that could reach outside
// the target folder, or that no sane file has, is refused.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace zelba {

// Why the entry name (Windows-1252 bytes) cannot be used as a file name in the target
// folder, or nothing when it can: empty, "." or "..", a "/" or "\" anywhere (so also an
// absolute name), or a control character (C0, DEL, or a byte that converts to a C1 control).
std::optional<std::string> UnsafeEntryFileName(std::string_view windows1252Name);

// The file name for an entry that passed UnsafeEntryFileName: its UTF-8 form.
std::string EntryFileName(std::string_view windows1252Name);

// True for the entry of the show description (kShowDescriptionEntry in any letter case), which is
// extracted as its text only, up to the first zero byte.
bool IsShowDescriptionEntry(std::string_view windows1252Name);

}  // namespace zelba
