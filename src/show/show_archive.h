// The show archive in memory: up to 24 named entries, each an owned block, read from and
// written to the flat ".zlb" container file byte for byte.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <optional>
#include <vector>

#include "show/archive_fault.h"
#include "show/atomic_file_writer.h"
#include "show/byte_source.h"
#include "show/memory_block.h"
#include "show/show_limits.h"

namespace zelba {

// The entry name for a name or path: cut after the last "/" or "\" (at a position above
// 0), and shorten names over 24 characters to a 20-character base and their extension
// (".jpeg" becoming ".jpg"), or to their first 24 characters when they have no extension.
std::string NormalizeEntryName(std::string_view name);

// What Find compares: the normalised name, upper-cased, cut to the stored length. Two
// names with the same key find the same entry.
std::string EntryLookupKey(std::string_view name);

// The entry name AddFile gives a disk file: the file name after the last "/" or "\",
// converted from UTF-8 to Windows-1252 ("_" for characters it lacks), then normalised.
std::string EntryNameForFile(std::string_view path);

// The rounded size of a block for content of `length` bytes: the next multiple of 256
// strictly above it (0 -> 256, 256 -> 512).
constexpr std::uint64_t StoredSizeFor(std::uint64_t length) { return (length / 256 + 1) * 256; }

class ShowArchive {
public:
    static constexpr int kHeaderSize = 32;
    static constexpr int kCountSize = 16;
    static constexpr int kDirectorySize = 48;
    static constexpr char kMagic[] = "ZELBA___";
    // A stored size must fit the 8-digit field.
    static constexpr std::uint64_t kMaxStoredSize = 99'999'999;
    // The longest content whose rounded size still fits it.
    static constexpr std::uint64_t kMaxContentLength = (kMaxStoredSize / 256) * 256 - 1;
    static constexpr const char* kOutOfMemoryMessage = "Out of Memory";

    ShowArchive();
    ~ShowArchive();
    ShowArchive(const ShowArchive&) = delete;
    ShowArchive& operator=(const ShowArchive&) = delete;

    // Abandons a file open for writing (the target keeps its old content), closes a file
    // open for reading, and empties the archive.
    void Reset();

    // Starts writing the archive to `path`: creates a temporary file beside it. Records
    // the version tag (first 8 characters, blank-padded) in the header either way.
    bool OpenForWrite(const std::string& path, std::string_view versionTag);
    // Writes header, count, directory and blocks to the file opened for writing.
    void WriteAll();
    // Ends reading or writing. For a write, the archive file is replaced by the bytes of
    // WriteAll only now, atomically; returns false when that did not happen (no WriteAll,
    // a failed write, or a failed rename) and the old file stays as it was.
    bool Close();
    // True when the last write (since OpenForWrite) failed or could not be opened.
    bool WriteFailed() const { return writeFailed_; }

    // Adds a disk file's content under the normalised file name, converted from UTF-8 to
    // Windows-1252 ("_" for characters it lacks). On success `path` becomes the entry
    // name. Returns whether the entry was added.
    bool AddFile(std::string& path);
    // The same under `entryName` (normalised), replacing an entry of that name.
    bool AddFile(std::string& path, std::string_view entryName);
    // Adds `length` bytes under the normalised `name` (Windows-1252 bytes, kept as given).
    bool AddMemory(std::string_view name, const void* data, std::size_t length);
    void Remove(std::string_view name);
    // Index of the entry of that name (letter case ignored), or -1.
    int Find(std::string_view name) const;
    // Data and stored size of the named entry; nullptr (size untouched) when absent.
    const std::uint8_t* GetData(std::string_view name, std::uint32_t& size) const;

    // Replaces the content by the archive read from `source`. False when the archive is
    // not readable or some entries did not arrive whole (the complete ones are kept).
    // `fault` receives the first thing that kept entries out, or the bytes after the
    // last block (with a true result); kNone when the archive was whole.
    bool ReadFrom(ByteSource& source);
    bool ReadFrom(ByteSource& source, ArchiveFault& fault);
    bool OpenForRead(const std::string& path);
    // OpenForRead, ReadFrom, Close. Returns whether the file could be opened; `fault`
    // tells why not (kCannotOpen) or what the reading met.
    bool Load(const std::string& path);
    bool Load(const std::string& path, ArchiveFault& fault);
    // Load that leaves the blocks in the file: every record is read and every block is
    // checked against the file's length exactly as Load does (same result, same fault),
    // but the blocks stay in the file, which is kept open; LoadEntry or ReadEntry fetch
    // an entry's bytes when they are wanted. Such an archive keeps its entries in its
    // file (KeepEntriesInFile) when it is written.
    bool LoadLayout(const std::string& path, ArchiveFault& fault);
    // From the next successful write on, every entry is read from the file written and
    // no block stays in memory, so an open archive costs memory only for the entries
    // added since it was last written. GetData and EntryData then give nothing for an
    // entry kept in the file: its bytes come from ReadEntry, ReadEntryInto or ReadEntryAt.
    void KeepEntriesInFile() { keepEntriesInFile_ = true; }
    // Brings the block of entry `index` into memory, so GetData and EntryData return it.
    bool LoadEntry(int index);
    // A copy of the block of entry `index` (its stored size), from memory or read from
    // the file; nothing when it cannot be had. Only reads the archive, so it may run on
    // another thread while nothing changes the archive.
    std::optional<std::vector<std::uint8_t>> ReadEntry(int index) const;
    // The same by the entry's name (letter case ignored).
    std::optional<std::vector<std::uint8_t>> ReadEntry(std::string_view name) const;
    // The same into `destination`, which has room for EntrySize(index) bytes.
    bool ReadEntryInto(int index, std::uint8_t* destination) const;
    // Up to `length` bytes of entry `index`'s block from `offset` on; how many arrived.
    std::size_t ReadEntryAt(int index, std::uint64_t offset, void* destination, std::size_t length) const;
    // Whether entry `index` is stored in the archive's file rather than in memory.
    bool IsEntryInFile(int index) const;
    // A number that stays with entry `index`'s content while this archive holds it: a
    // new number each time an entry is read or added (replacing one of the same name
    // included), kept when entries before it go and when the archive is written. 0 for
    // no entry.
    std::uint64_t EntrySerial(int index) const;

    int Count() const { return count_; }
    // The stored name (up to its first zero byte, at most 24 bytes), Windows-1252.
    std::string EntryName(int index) const;
    std::uint32_t EntrySize(int index) const;
    // The block of entry `index` when it is in memory (always, unless read by LoadLayout).
    const std::uint8_t* EntryData(int index) const;
    // The 8-character version tag of the header as read or set by OpenForWrite.
    std::string VersionTag() const;
    const std::string& Path() const { return path_; }
    bool IsOpen() const { return isOpen_; }

    // "Out of Memory" after a failed block allocation; and the block's own "Error" report.
    void SetOutOfMemoryReporter(MessageReporter reporter);
    void SetBlockFailureReporter(MessageReporter reporter);
    // Test seam: the largest block any entry may allocate.
    void SetAllocationLimit(std::uint32_t limit);

private:
    using DirectoryRecord = std::array<std::uint8_t, kDirectorySize>;

    bool AddEntry(std::string_view name, ByteSource& content, std::uint64_t length);
    // The directory record of a new last entry whose block is filled.
    void AddRecord(std::string_view name, std::uint64_t storedSize);
    void ReportOutOfMemory() const;
    bool ReadBlock(ByteSource& source, int index, std::uint32_t storedSize, ArchiveFault& fault);
    bool ReadHeader(ByteSource& source, ArchiveFault& fault);
    // Load and LoadLayout: opens `path` and reads it; with `layoutOnly` the blocks are
    // passed over and the file is kept for reading them later.
    bool LoadFile(const std::string& path, ArchiveFault& fault, bool layoutOnly);
    // Reads the block of entry `index` from the file LoadLayout kept.
    bool ReadBlockFromFile(int index, std::uint8_t* destination) const;
    // Writes the block of entry `index` (from memory, or copied from the archive's file
    // in steps); false when its bytes could not all be had.
    bool WriteBlock(int index);
    // After a committed write: the entries are read from `written` at `offsets` from now
    // on, and their blocks leave memory.
    void TakeEntriesFromFile(std::unique_ptr<FileByteSource> written,
                             const std::array<std::uint64_t, kMaxEntries>& offsets);

    AtomicFileWriter writer_;
    std::unique_ptr<FileByteSource> reader_;
    bool isOpen_ = false;
    int openError_ = 0;  // errno of the last OpenForRead that failed
    bool writeFailed_ = false;
    bool wroteAll_ = false;
    std::string path_;
    std::array<std::uint8_t, kHeaderSize> header_{};
    std::array<std::uint8_t, kCountSize> countRecord_{};
    std::array<DirectoryRecord, kMaxEntries> directory_{};
    std::array<MemoryBlock, kMaxEntries> blocks_;
    // LoadLayout: where each block lies in the file, and the file they are read from.
    std::array<std::uint64_t, kMaxEntries> blockOffsets_{};
    std::unique_ptr<FileByteSource> entryFile_;
    bool layoutOnly_ = false;  // ReadFrom passes over blocks instead of reading them
    std::array<std::uint64_t, kMaxEntries> serials_{};
    std::uint64_t lastSerial_ = 0;
    bool keepEntriesInFile_ = false;
    // WriteAll: where each block lies in the file being written; whether a block kept in
    // the old file could not be read back (the write then fails).
    std::array<std::uint64_t, kMaxEntries> writtenOffsets_{};
    bool blockMissing_ = false;
    int count_ = 0;
    MessageReporter outOfMemoryReporter_;
};

}  // namespace zelba
