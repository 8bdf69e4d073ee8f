// What reading a show archive met: the first thing that kept an entry out, or bytes after
// the last block, which the reading tolerates. The reading's result only says whether
// every entry arrived; this says which record or entry and what is wrong with it.
#pragma once

#include <cstdint>
#include <string>

namespace zelba {

enum class ArchiveFaultKind {
    kNone,
    kCannotOpen,       // the file could not be opened (systemError says why)
    kEmpty,            // the input holds no byte at all
    kNotAnArchive,     // no "ZELBA___" where the header has it
    kHeaderCut,        // the input ends inside the header record
    kHeaderLength,     // the header's length field is below 8 or above 32
    kCountCut,         // the input ends inside the count record
    kCountLength,      // the count record's length field is below 8 or above 16
    kCountOutOfRange,  // the count is not 1 to 24
    kDirectoryCut,     // the input ends inside directory record `entry`
    kDirectoryLength,  // directory record `entry` has a length field below 8 or above 48
    kSizeDigits,       // the stored size of `entry` reads as a negative number
    kBlockPastEnd,     // the block of `entry` runs past the end of the input
    kAllocation,       // the block of `entry` could not be allocated
    kTrailingBytes,    // bytes after the last block; every entry was read
};

struct ArchiveFault {
    ArchiveFaultKind kind = ArchiveFaultKind::kNone;
    // The entry whose record or block is at fault, from 0; -1 for the header and count.
    int entry = -1;
    // Its stored name (Windows-1252) when its directory record was read.
    std::string entryName;
    // The number read: a length field, the entry count or a stored size; for a cut
    // directory the count it declared.
    int declared = 0;
    // Bytes that were there: of a cut record (length field included) or block, or after
    // the last block.
    std::uint64_t available = 0;
    int systemError = 0;  // errno, for kCannotOpen

    // True when nothing kept an entry out (no fault, or only bytes after the last block).
    bool EveryEntryRead() const
    {
        return kind == ArchiveFaultKind::kNone || kind == ArchiveFaultKind::kTrailingBytes;
    }
};

}  // namespace zelba
