// What the archive reader met, in words for zlb's messages ("truncated archive: entry
// "b.jpg" needs 1024 bytes, only 10 are left").
#pragma once

#include <string>

#include "show/archive_fault.h"

namespace zelba {

// The fault in one phrase without a line break; empty for kNone.
std::string ArchiveFaultText(const ArchiveFault& fault);

// The warning for an archive the player opens all the same: the fault, and when entries
// were lost, how many were read ("...; only the first 2 entries are read").
std::string PlayableFaultWarning(const ArchiveFault& fault, int entriesRead);

}  // namespace zelba
