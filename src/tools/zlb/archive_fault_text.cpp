/*
 * Turns an ArchiveFault into zlb's message text, passing DisplayText to render entry names, and
 * adds how many entries were read when some were lost.
 */
#include "tools/zlb/archive_fault_text.h"

#include "show/archive_fault_words.h"
#include "tools/zlb/display_text.h"

namespace zelba {

std::string ArchiveFaultText(const ArchiveFault& fault)
{
    return ArchiveFaultWords(fault, 'E', DisplayText);
}

std::string PlayableFaultWarning(const ArchiveFault& fault, int entriesRead)
{
    std::string warning = ArchiveFaultText(fault);
    if (!fault.EveryEntryRead()) {
        // Exactly one entry read gives "; only the first entry is read", and any other count is
        // spelled out.
        warning += entriesRead == 1 ? std::string("; only the first entry is read")
                                    : "; only the first " + std::to_string(entriesRead) + " entries are read";
    }
    return warning;
}

}  // namespace zelba
