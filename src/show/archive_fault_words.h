// What the archive reader met, in words (UTF-8) in either edition's language: one phrase
// without a line break, as zlb prints it after the file's name and the editor puts it in
// its message ("truncated archive: entry "b.jpg" needs 1024 bytes, only 10 are left").
#pragma once

#include <string>
#include <string_view>

#include "show/archive_fault.h"

namespace zelba {

// How the caller shows an entry name (Windows-1252 bytes) as UTF-8; the words quote it.
using EntryNameDisplay = std::string (*)(std::string_view windows1252);

// The fault in words for `edition` ('E' or 'G'); empty for kNone.
std::string ArchiveFaultWords(const ArchiveFault& fault, char edition, EntryNameDisplay displayName);

}  // namespace zelba
