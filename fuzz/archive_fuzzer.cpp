// Fuzz target: the show archive reader on arbitrary bytes, its fault agreeing with its
// result, then every entry looked up by name and its data read whole.
#include <cstddef>
#include <cstdint>
#include <string>

#include "show/byte_source.h"
#include "show/show_archive.h"
#include "show/show_description_reader.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    zelba::MemoryByteSource source(data, size);
    zelba::ShowArchive archive;
    archive.SetOutOfMemoryReporter([](const std::string&) {});
    archive.SetBlockFailureReporter([](const std::string&) {});
    zelba::ArchiveFault fault;
    const bool whole = archive.ReadFrom(source, fault);
    // A failed reading names its fault; a whole one met at most bytes after its blocks, or
    // a directory cut short after entries of 0 bytes.
    if (whole ? !fault.EveryEntryRead() && fault.kind != zelba::ArchiveFaultKind::kDirectoryCut
              : fault.EveryEntryRead()) {
        __builtin_trap();
    }
    if (fault.entry >= 0 && fault.entry < archive.Count()) {
        __builtin_trap();  // the entry at fault is never kept
    }
    (void)archive.VersionTag();
    unsigned sum = 0;
    for (int i = 0; i < archive.Count(); ++i) {
        const std::string name = archive.EntryName(i);
        // Every stored name is found again, but for names holding a separator (lookups
        // cut a path to its last part; the writer never stores such a name).
        if (name.find_first_of("/\\") == std::string::npos && archive.Find(name) < 0) {
            __builtin_trap();
        }
        std::uint32_t stored = 0;
        const std::uint8_t* bytes = archive.GetData(name, stored);
        if (bytes != nullptr) {
            // Touch the first and last byte: the sanitizer checks the block is that long.
            if (stored > 0) {
                sum += bytes[0] + bytes[stored - 1];
            }
        }
        (void)archive.EntrySize(i);
        (void)archive.EntryData(i);
    }
    std::uint32_t unused = 0;
    (void)archive.GetData(zelba::kShowDescriptionEntry, unused);
    (void)archive.Find("");
    return static_cast<int>(sum & 0);
}
