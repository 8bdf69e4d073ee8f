#include "tools/zlb/archive_fault_text.h"

#include <cerrno>
#include <system_error>

#include "show/show_archive.h"
#include "tools/zlb/display_text.h"

namespace zelba {
namespace {

std::string RecordLengthFault(const std::string& what, int declared, int expected)
{
    return "damaged archive: the " + what + " says it is " + std::to_string(declared) +
           " bytes long, not " + std::to_string(expected);
}

std::string EntryNumber(const ArchiveFault& fault)
{
    return "entry " + std::to_string(fault.entry + 1);
}

}  // namespace

std::string ArchiveFaultText(const ArchiveFault& fault)
{
    switch (fault.kind) {
    case ArchiveFaultKind::kNone:
        return {};
    case ArchiveFaultKind::kCannotOpen:
        if (fault.systemError == EISDIR) {
            return "is a directory, not a show archive";
        }
        return fault.systemError != 0 ? std::generic_category().message(fault.systemError)
                                      : "cannot open the archive";
    case ArchiveFaultKind::kEmpty:
        return "empty file, not a show archive";
    case ArchiveFaultKind::kNotAnArchive:
        return "not a show archive (no ZELBA___ header)";
    case ArchiveFaultKind::kHeaderCut:
        return "truncated archive: the header is cut short";
    case ArchiveFaultKind::kHeaderLength:
        return RecordLengthFault("header", fault.declared, ShowArchive::kHeaderSize);
    case ArchiveFaultKind::kCountCut:
        return "truncated archive: the entry count is missing";
    case ArchiveFaultKind::kCountLength:
        return RecordLengthFault("count record", fault.declared, ShowArchive::kCountSize);
    case ArchiveFaultKind::kCountOutOfRange:
        return "damaged archive: it declares " + std::to_string(fault.declared) +
               " entries (1 to 24 are possible)";
    case ArchiveFaultKind::kDirectoryCut:
        return "truncated archive: the directory ends after " + std::to_string(fault.entry) + " of " +
               std::to_string(fault.declared) + " entries";
    case ArchiveFaultKind::kDirectoryLength:
        return RecordLengthFault("directory record of " + EntryNumber(fault), fault.declared,
                                 ShowArchive::kDirectorySize);
    case ArchiveFaultKind::kSizeDigits:
        return "damaged archive: entry " + QuotedDisplayText(fault.entryName) + " has the impossible size " +
               std::to_string(fault.declared);
    case ArchiveFaultKind::kBlockPastEnd:
        return "truncated archive: entry " + QuotedDisplayText(fault.entryName) + " needs " +
               std::to_string(fault.declared) + " bytes, only " + std::to_string(fault.available) +
               " are left";
    case ArchiveFaultKind::kAllocation:
        return "the archive could not be read: out of memory for entry " + QuotedDisplayText(fault.entryName) +
               " (" + std::to_string(fault.declared) + " bytes)";
    case ArchiveFaultKind::kTrailingBytes:
        return std::to_string(fault.available) + " unexpected bytes after the last entry";
    }
    return {};
}

std::string PlayableFaultWarning(const ArchiveFault& fault, int entriesRead)
{
    std::string warning = ArchiveFaultText(fault);
    if (!fault.EveryEntryRead()) {
        warning += entriesRead == 1 ? std::string("; only the first entry is read")
                                    : "; only the first " + std::to_string(entriesRead) + " entries are read";
    }
    return warning;
}

}  // namespace zelba
