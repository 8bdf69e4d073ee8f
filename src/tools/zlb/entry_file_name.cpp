/*
 * Checks whether an archive entry's name can be used as a file name, converts a name that passed
 * into UTF-8, and recognises the show description entry by name in any letter case.
 */
#include "tools/zlb/entry_file_name.h"

#include <algorithm>

#include "show/show_description_reader.h"
#include "show/windows1252.h"

namespace zelba {

std::optional<std::string> UnsafeEntryFileName(std::string_view name)
{
    if (name.empty()) {
        return "the entry has no name";
    }
    if (name == "." || name == "..") {
        return "the entry name \"" + std::string(name) + "\" is not a file name";
    }
    // Both separators are refused on every platform. This also refuses absolute names and any name
    // with ".." inside a path.
    if (name.find_first_of("/\\") != std::string_view::npos) {
        return "the entry name holds a path separator and could write outside the folder";
    }
    // A single control byte anywhere rejects the whole name, so nothing is ever escaped or
    // stripped.
    if (std::any_of(name.begin(), name.end(), [](char c) { return IsControlCharacter1252(c); })) {
        return "the entry name holds a control character";
    }
    return std::nullopt;
}

std::string EntryFileName(std::string_view windows1252Name)
{
    return Windows1252ToUtf8(windows1252Name);
}

bool IsShowDescriptionEntry(std::string_view windows1252Name)
{
    // The name is upper-cased before an exact comparison, which is what makes the match ignore
    // letter case.
    return UpperCase1252(windows1252Name) == kShowDescriptionEntry;
}

}  // namespace zelba
