/*
 * Holds a show archive in memory: a header record, a count record and one directory record per
 * entry, each beginning with an 8-digit length field, followed by the entries' data blocks in
 * directory order. ReadFrom parses these from any ByteSource, either loading every block into
 * memory or, in a layout-only load, recording where each block lies so it is read on demand
 * through entryFile_. Writing goes OpenForWrite, WriteAll, then Close, which commits the file. The
 * per-entry arrays (records, blocks, offsets, serials) share indexes 0 to count_-1 and are shifted
 * together on removal.
 */
#include "show/show_archive.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <new>
#include <vector>

#include "show/leading_number.h"
#include "show/path_rules.h"
#include "show/read_until_end.h"
#include "show/windows1252.h"

namespace zelba {
namespace {

// Byte offsets within the record images: the name and stored size in a directory record, the entry
// count in the count record, and the magic and version tag in the header. Every record begins with
// the 8-byte length field.
constexpr std::size_t kLengthField = 8;
constexpr std::size_t kNameOffset = 16;
constexpr std::size_t kSizeOffset = 40;
constexpr std::size_t kCountOffset = 8;
constexpr std::size_t kMagicOffset = 16;
constexpr std::size_t kTagOffset = 24;
// Reading from a source of unknown length grows its buffer in steps of this size.
constexpr std::size_t kReadStep = 64 * 1024;
// A block kept in the archive's file is copied into a new archive in steps of this size.
constexpr std::size_t kCopyStep = 1024 * 1024;

// "%08d" into 8 bytes.
void PutNumberField(std::uint8_t* field, long long value)
{
    // "%08lld" pads to at least 8 characters and only the first 8 are copied, so 123 becomes
    // "00000123"; a longer text keeps only its leading 8 characters.
    char text[32];
    std::snprintf(text, sizeof text, "%08lld", value);
    std::memcpy(field, text, kLengthField);
}

// An 8-character number field, read from its own 8 characters alone.
int ParseNumberField(const std::uint8_t* field)
{
    // Bounded to the field's 8 bytes, so digits of the field that follows are never read as part
    // of this number.
    return ParseLeadingInt(std::string_view(reinterpret_cast<const char*>(field), kLengthField));
}

enum class RecordResult { Read, Short, BadLength };

struct RecordRead {
    RecordResult result = RecordResult::Short;
    int length = 0;           // the length field, once it arrived
    std::size_t arrived = 0;  // bytes of the record that arrived, length field included
};

// One record: its 8-byte length field, then the rest of the record. A length below 8 or
// above the image rejects the record instead of overrunning the image.
RecordRead ReadRecord(ByteSource& source, std::uint8_t* image, std::size_t imageSize)
{
    // `arrived` counts from the first byte of the length field, so a short read tells how far the
    // record got.
    RecordRead read;
    read.arrived = source.Read(image, kLengthField);
    if (read.arrived != kLengthField) {
        return read;
    }
    read.length = ParseNumberField(image);
    // Rejecting here means the read of the rest can never write past `imageSize`: a header image
    // accepts lengths 8 to kHeaderSize only.
    if (read.length < static_cast<int>(kLengthField) || read.length > static_cast<int>(imageSize)) {
        read.result = RecordResult::BadLength;
        return read;
    }
    // The image past the length field is zeroed first, so a record shorter than its image leaves
    // zeros, not bytes of an earlier record, in the unused part.
    std::memset(image + kLengthField, 0, imageSize - kLengthField);
    const std::size_t rest = static_cast<std::size_t>(read.length) - kLengthField;
    const std::size_t got = source.Read(image + kLengthField, rest);
    read.arrived += got;
    read.result = got == rest ? RecordResult::Read : RecordResult::Short;
    return read;
}

// A name fills up to kEntryNameLength bytes; strnlen stops at the first zero or at that limit, so
// a full-length name needs no terminator.
std::string StoredName(const std::uint8_t* record)
{
    const auto* name = reinterpret_cast<const char*>(record + kNameOffset);
    return std::string(name, strnlen(name, kEntryNameLength));
}

}  // namespace

std::string NormalizeEntryName(std::string_view name)
{
    std::string_view rest = name;
    const std::size_t cut = rest.find_last_of("/\\");
    // A "\" at the very start is kept; a leading "/" is a root folder and goes.
    if (cut != std::string_view::npos && (cut > 0 || rest[0] == '/')) {
        rest = rest.substr(cut + 1);
    }
    // A name that fits is kept as it is. A longer one keeps at most 20 characters before its last
    // dot, plus its extension; without a dot, or with only a leading one, it is simply cut to
    // kEntryNameLength.
    if (rest.size() <= static_cast<std::size_t>(kEntryNameLength)) {
        return std::string(rest);
    }
    const std::size_t dot = rest.find_last_of('.');
    if (dot == std::string_view::npos || dot == 0) {
        return std::string(rest.substr(0, kEntryNameLength));
    }
    std::string extension(rest.substr(dot));
    if (UpperCase1252(extension) == ".JPEG") {
        extension = ".jpg";
    }
    // For example "holiday_photos_from_the_beach.jpeg" (34 characters) becomes
    // "holiday_photos_from_" plus ".jpg", 24 characters.
    return std::string(rest.substr(0, std::min<std::size_t>(dot, 20))) + extension;
}

// Only the last path component becomes the name, converted before normalising, so the length
// limits count Windows-1252 bytes.
std::string EntryNameForFile(std::string_view path)
{
    // Linux file names are UTF-8; entry names are Windows-1252.
    return NormalizeEntryName(Utf8ToWindows1252(AfterLastSeparator(path)));
}

ShowArchive::ShowArchive() = default;

ShowArchive::~ShowArchive() = default;

// Returns the object to empty: any unfinished write is abandoned, the reader and the file holding
// kept entries are dropped, and every record image and block is cleared.
void ShowArchive::Reset()
{
    writer_.Abandon();
    reader_.reset();
    entryFile_.reset();
    blockOffsets_.fill(0);
    isOpen_ = false;
    path_.clear();
    header_.fill(0);
    countRecord_.fill(0);
    for (auto& record : directory_) {
        record.fill(0);
    }
    for (auto& block : blocks_) {
        block.Free();
    }
    count_ = 0;
}

// Starts a write to `path`; the entries and their blocks stay as they are, to be written out by
// WriteAll. The 8-byte tag field is blanked, then overlaid with up to 8 bytes of `versionTag`.
bool ShowArchive::OpenForWrite(const std::string& path, std::string_view versionTag)
{
    writer_.Abandon();
    reader_.reset();
    // entryFile_ stays: the blocks kept in the old file are copied from it.
    path_ = path;
    isOpen_ = writer_.Open(path);
    writeFailed_ = !isOpen_;
    wroteAll_ = false;
    blockMissing_ = false;
    std::memset(header_.data() + kTagOffset, ' ', 8);
    std::memcpy(header_.data() + kTagOffset, versionTag.data(), std::min<std::size_t>(versionTag.size(), 8));
    header_[8] = '0';
    header_[9] = '0';
    return isOpen_;
}

void ShowArchive::WriteAll()
{
    if (!writer_.IsOpen()) {
        return;
    }
    // Bytes 10 to 17 are blanked, then the magic fills 16 to 23, overwriting the last two blanks.
    std::memset(header_.data() + 10, ' ', 8);
    std::memcpy(header_.data() + kMagicOffset, kMagic, 8);
    PutNumberField(countRecord_.data() + kCountOffset, count_);

    // All records go into one buffer: each is its image with the first 8 bytes replaced by its
    // size, so header, count and directory records get their length fields here. A failed write is
    // seen by Close through writer_.Failed().
    std::vector<std::uint8_t> records;
    records.reserve(kHeaderSize + kCountSize + static_cast<std::size_t>(count_) * kDirectorySize);
    std::uint8_t lengthField[kLengthField];
    auto appendRecord = [&](const std::uint8_t* image, std::size_t size) {
        PutNumberField(lengthField, static_cast<long long>(size));
        records.insert(records.end(), lengthField, lengthField + kLengthField);
        records.insert(records.end(), image + kLengthField, image + size);
    };
    appendRecord(header_.data(), kHeaderSize);
    appendRecord(countRecord_.data(), kCountSize);
    for (int i = 0; i < count_; ++i) {
        appendRecord(directory_[i].data(), kDirectorySize);
    }
    writer_.Write(records.data(), records.size());
    // With 2 entries the first block starts at kHeaderSize + kCountSize + 2 * kDirectorySize, and
    // each further block EntrySize later; writtenOffsets_ keeps these for use once Close commits
    // the file.
    std::uint64_t offset = records.size();
    for (int i = 0; i < count_; ++i) {
        writtenOffsets_[i] = offset;
        offset += EntrySize(i);
        // A block that cannot be produced sets blockMissing_, which makes Close abandon the whole
        // file.
        if (!WriteBlock(i)) {
            blockMissing_ = true;
        }
    }
    wroteAll_ = true;
}

bool ShowArchive::WriteBlock(int index)
{
    // A block in memory is written whole; otherwise it is copied from the file it is kept in, in
    // steps of at most kCopyStep. For example, an entry of 2621440 bytes goes in steps of 1048576,
    // 1048576 and 524288. A short read returns false.
    if (const std::uint8_t* data = blocks_[index].Data()) {
        writer_.Write(data, blocks_[index].Size());
        return true;
    }
    const std::uint32_t size = EntrySize(index);
    std::vector<std::uint8_t> step(std::min<std::size_t>(kCopyStep, size));
    for (std::uint64_t at = 0; at < size;) {
        const std::size_t wanted = static_cast<std::size_t>(std::min<std::uint64_t>(step.size(), size - at));
        if (ReadEntryAt(index, at, step.data(), wanted) != wanted) {
            return false;
        }
        writer_.Write(step.data(), wanted);
        at += wanted;
    }
    return true;
}

bool ShowArchive::Close()
{
    // Closing after a read only drops the reader and reports success.
    if (reader_) {
        reader_.reset();
        isOpen_ = false;
        return true;
    }
    if (writer_.IsOpen()) {
        // Opened before the rename, so it reads exactly the file committed.
        std::unique_ptr<FileByteSource> written;
        if (keepEntriesInFile_ && wroteAll_ && !blockMissing_) {
            written = std::make_unique<FileByteSource>(writer_.TemporaryPath());
        }
        // After writing, the file is committed only when WriteAll ran, every block arrived and the
        // writer saw no failure; otherwise the temporary file is abandoned. The result tells
        // whether that commit happened.
        const bool committed = wroteAll_ && !blockMissing_ && !writer_.Failed() && writer_.Commit();
        if (!committed) {
            writer_.Abandon();
        }
        writeFailed_ = !committed;
        wroteAll_ = false;
        // Only after a commit do the kept entries switch to the new file: their memory is freed
        // and the offsets recorded by WriteAll are used.
        if (committed && written != nullptr && written->IsOpen()) {
            TakeEntriesFromFile(std::move(written), writtenOffsets_);
        }
    }
    isOpen_ = false;
    return !writeFailed_;
}

bool ShowArchive::AddFile(std::string& path)
{
    // `path` is replaced by the name as stored when the entry is added.
    return AddFile(path, EntryNameForFile(path));
}

bool ShowArchive::AddFile(std::string& path, std::string_view entryName)
{
    const std::string name = NormalizeEntryName(entryName);
    // An entry of the same name is removed first, so adding replaces it.
    Remove(name);
    if (count_ >= kMaxEntries) {
        return false;
    }
    FileByteSource file(path);
    if (!file.IsOpen()) {
        return false;
    }
    // The size the file reports is only a hint: it may change while it is read.
    std::uint64_t length = 0;
    const ReadUntilEndResult read = ReadUntilEnd(file, file.Remaining().value_or(0),
                                                 kMaxContentLength, blocks_[count_], length);
    // Out of memory is also reported through the archive's reporter. On any failure count_ is
    // unchanged.
    if (read == ReadUntilEndResult::kOutOfMemory) {
        ReportOutOfMemory();
    }
    if (read != ReadUntilEndResult::kRead) {
        return false;
    }
    AddRecord(name, StoredSizeFor(length));
    // The name as stored, which may be shorter than the file's name.
    path = EntryName(count_ - 1);
    return true;
}

bool ShowArchive::AddMemory(std::string_view name, const void* data, std::size_t length)
{
    Remove(name);
    if (count_ >= kMaxEntries) {
        return false;
    }
    // A null `data` adds an entry whose content length is 0, whatever `length` says.
    MemoryByteSource content(data, data == nullptr ? 0 : length);
    return AddEntry(name, content, data == nullptr ? 0 : length);
}

bool ShowArchive::AddEntry(std::string_view name, ByteSource& content, std::uint64_t length)
{
    // The stored size is the content length rounded by StoredSizeFor; a size the directory's field
    // cannot hold is refused before any allocation.
    const std::uint64_t storedSize = StoredSizeFor(length);
    if (storedSize > kMaxStoredSize) {
        return false;  // the directory cannot describe it
    }
    MemoryBlock& block = blocks_[count_];
    std::uint8_t* data = block.Allocate(static_cast<std::uint32_t>(storedSize), true);
    if (data == nullptr) {
        ReportOutOfMemory();
        return false;
    }
    const std::size_t got = content.Read(data, static_cast<std::size_t>(length));
    // Bytes the source did not deliver, and the rounding padding, are zeroed.
    std::memset(data + got, 0, storedSize - got);
    AddRecord(name, storedSize);
    return true;
}

void ShowArchive::AddRecord(std::string_view name, std::uint64_t storedSize)
{
    DirectoryRecord& record = directory_[count_];
    record.fill(0);
    // Each new entry gets a fresh serial, so an entry replaced under the same name gets a
    // different serial than before.
    serials_[count_] = ++lastSerial_;
    // Normalised again here, so AddEntry callers passing a raw name still store at most
    // kEntryNameLength bytes.
    const std::string entryName = NormalizeEntryName(name);
    PutNumberField(record.data() + kSizeOffset, static_cast<long long>(storedSize));
    std::memcpy(record.data() + kNameOffset, entryName.data(),
                std::min<std::size_t>(entryName.size(), kEntryNameLength));
    ++count_;
}

void ShowArchive::Remove(std::string_view name)
{
    const int index = Find(name);
    if (index < 0) {
        return;
    }
    blocks_[index].Free();
    // Later entries move down one place, keeping record, block, offset and serial at the same
    // index; the emptied last slot is then cleared.
    for (int i = index; i + 1 < count_; ++i) {
        directory_[i] = directory_[i + 1];
        blocks_[i] = std::move(blocks_[i + 1]);
        blockOffsets_[i] = blockOffsets_[i + 1];
        serials_[i] = serials_[i + 1];
    }
    directory_[count_ - 1].fill(0);
    blocks_[count_ - 1].Free();
    --count_;
}

std::string EntryLookupKey(std::string_view name)
{
    // Compared as stored: a normalised name over 24 characters keeps only its first 24.
    return UpperCase1252(NormalizeEntryName(name)).substr(0, kEntryNameLength);
}

int ShowArchive::Find(std::string_view name) const
{
    // A linear search; the first matching index is returned, or -1.
    if (count_ == 0) {
        return -1;
    }
    const std::string wanted = EntryLookupKey(name);
    for (int i = 0; i < count_; ++i) {
        if (UpperCase1252(StoredName(directory_[i].data())) == wanted) {
            return i;
        }
    }
    return -1;
}

const std::uint8_t* ShowArchive::GetData(std::string_view name, std::uint32_t& size) const
{
    // Null for a missing name, and also for an entry whose block is kept only in the file; `size`
    // is set only when the name is found.
    const int index = Find(name);
    if (index < 0) {
        return nullptr;
    }
    size = EntrySize(index);
    return blocks_[index].Data();
}

bool ShowArchive::ReadBlock(ByteSource& source, int index, std::uint32_t storedSize, ArchiveFault& fault)
{
    auto pastEnd = [&](std::uint64_t available) {
        fault.kind = ArchiveFaultKind::kBlockPastEnd;
        fault.available = available;
        return false;
    };
    auto allocationFailed = [&] {
        fault.kind = ArchiveFaultKind::kAllocation;
        ReportOutOfMemory();
        return false;
    };
    // A layout-only load of a source that knows its length only records where the block begins and
    // skips it. A source of known length gets the block allocated after checking that it fits. A
    // source of unknown length is buffered in kReadStep pieces first, so a declared size larger
    // than the data never leads to a large allocation.
    MemoryBlock& block = blocks_[index];
    const std::optional<std::uint64_t> remaining = source.Remaining();
    if (layoutOnly_ && remaining) {
        if (storedSize > *remaining) {
            return pastEnd(*remaining);
        }
        const std::optional<std::uint64_t> position = source.Position();
        // When the source cannot tell its position or skip, the block is read into memory as
        // below.
        if (position && source.Skip(storedSize)) {
            blockOffsets_[index] = *position;
            return true;
        }
    }
    if (remaining) {
        // Never allocate for bytes the file does not have.
        if (storedSize > *remaining) {
            return pastEnd(*remaining);
        }
        std::uint8_t* data = block.Allocate(storedSize, true);
        if (data == nullptr) {
            return allocationFailed();
        }
        const std::size_t got = source.Read(data, storedSize);
        // A short read reports how many bytes arrived.
        return got == storedSize || pastEnd(got);
    }
    // Length unknown: read in steps first, so memory follows the bytes that arrive.
    std::vector<std::uint8_t> buffer;
    while (buffer.size() < storedSize) {
        const std::size_t step = std::min<std::size_t>(kReadStep, storedSize - buffer.size());
        const std::size_t before = buffer.size();
        buffer.resize(before + step);
        const std::size_t got = source.Read(buffer.data() + before, step);
        buffer.resize(before + got);
        // For example, storedSize 200000 with 150000 bytes left: steps of 65536, 65536, then 18928
        // of a requested 65536, so the fault reports 150000 available.
        if (got < step) {
            return pastEnd(buffer.size());
        }
    }
    std::uint8_t* data = block.Allocate(storedSize, true);
    if (data == nullptr) {
        return allocationFailed();
    }
    if (storedSize > 0) {
        std::memcpy(data, buffer.data(), storedSize);
    }
    return true;
}

// The header record and its magic. When the header cannot be read, tells an input that is
// no archive at all from a damaged archive header.
bool ShowArchive::ReadHeader(ByteSource& source, ArchiveFault& fault)
{
    const RecordRead read = ReadRecord(source, header_.data(), kHeaderSize);
    auto hasMagic = [](const std::uint8_t* bytes, std::size_t arrived) {
        return arrived >= kMagicOffset + 8 && std::memcmp(bytes + kMagicOffset, kMagic, 8) == 0;
    };
    // A whole record is judged by its magic alone. In a cut record the magic counts only if it
    // fully arrived, so a few bytes without it read as no archive at all.
    switch (read.result) {
    case RecordResult::Read:
        if (hasMagic(header_.data(), kHeaderSize)) {
            return true;
        }
        fault.kind = ArchiveFaultKind::kNotAnArchive;
        return false;
    case RecordResult::Short:
        fault.available = read.arrived;
        if (read.arrived == 0) {
            fault.kind = ArchiveFaultKind::kEmpty;
        } else {
            fault.kind = hasMagic(header_.data(), read.arrived) ? ArchiveFaultKind::kHeaderCut
                                                                 : ArchiveFaultKind::kNotAnArchive;
        }
        return false;
    case RecordResult::BadLength:
        break;
    }
    // Only a source that knows its length is read on, so a stream cannot block here.
    fault.kind = ArchiveFaultKind::kHeaderLength;
    fault.declared = read.length;
    // The rest of the header is read into a separate image to look for the magic: without it the
    // input is reported as no archive rather than a damaged header.
    if (const std::optional<std::uint64_t> remaining = source.Remaining()) {
        std::array<std::uint8_t, kHeaderSize> look{};
        std::memcpy(look.data(), header_.data(), kLengthField);
        const std::size_t want = static_cast<std::size_t>(std::min<std::uint64_t>(*remaining, kHeaderSize - kLengthField));
        const std::size_t got = source.Read(look.data() + kLengthField, want);
        if (!hasMagic(look.data(), kLengthField + got)) {
            fault.kind = ArchiveFaultKind::kNotAnArchive;
        }
    }
    return false;
}

bool ShowArchive::ReadFrom(ByteSource& source)
{
    ArchiveFault fault;
    return ReadFrom(source, fault);
}

bool ShowArchive::ReadFrom(ByteSource& source, ArchiveFault& fault)
{
    // All entries are cleared first, then header, count record, directory records and blocks are
    // read in turn. `fault` keeps the first problem met, even when the result is true, as with a
    // cut directory or trailing bytes.
    fault = ArchiveFault{};
    count_ = 0;
    for (int i = 0; i < kMaxEntries; ++i) {
        directory_[i].fill(0);
        blocks_[i].Free();
    }
    if (!ReadHeader(source, fault)) {
        return false;
    }
    const RecordRead countRead = ReadRecord(source, countRecord_.data(), kCountSize);
    if (countRead.result != RecordResult::Read) {
        fault.kind = countRead.result == RecordResult::Short ? ArchiveFaultKind::kCountCut
                                                             : ArchiveFaultKind::kCountLength;
        fault.declared = countRead.length;
        fault.available = countRead.arrived;
        return false;
    }
    const int declared = ParseNumberField(countRecord_.data() + kCountOffset);
    // A count of 0 or above kMaxEntries is refused before any directory record is read, so the
    // arrays are never overrun.
    if (declared < 1 || declared > kMaxEntries) {
        fault.kind = ArchiveFaultKind::kCountOutOfRange;
        fault.declared = declared;
        return false;
    }
    int records = 0;
    for (; records < declared; ++records) {
        const RecordRead read = ReadRecord(source, directory_[records].data(), kDirectorySize);
        if (read.result == RecordResult::BadLength) {
            fault.kind = ArchiveFaultKind::kDirectoryLength;
            fault.entry = records;
            fault.declared = read.length;
            for (auto& record : directory_) {
                record.fill(0);
            }
            return false;  // a damaged record: nothing after it can be trusted
        }
        if (read.result == RecordResult::Short) {
            fault.kind = ArchiveFaultKind::kDirectoryCut;
            fault.entry = records;
            fault.declared = declared;
            fault.available = read.arrived;
            // The records before the cut are kept, and their blocks are still read.
            directory_[records].fill(0);
            break;  // the file ends inside the directory
        }
    }
    count_ = records;
    if (count_ == 0) {
        return false;
    }
    for (int i = 0; i < count_; ++i) {
        serials_[i] = ++lastSerial_;
    }
    // Keep the entries up to the first one that did not arrive whole: later data would
    // be read from the wrong place.
    int good = 0;
    for (; good < count_; ++good) {
        const int storedSize = ParseNumberField(directory_[good].data() + kSizeOffset);
        ArchiveFault blockFault;
        blockFault.entry = good;
        blockFault.entryName = StoredName(directory_[good].data());
        blockFault.declared = storedSize;
        if (storedSize < 0) {
            blockFault.kind = ArchiveFaultKind::kSizeDigits;
        }
        // A negative stored size is refused without reading, with the kSizeDigits fault.
        if (storedSize < 0 || !ReadBlock(source, good, static_cast<std::uint32_t>(storedSize), blockFault)) {
            // An earlier fault, such as a cut directory, stays the one reported.
            if (fault.kind == ArchiveFaultKind::kNone) {
                fault = std::move(blockFault);
            }
            break;
        }
    }
    if (good == count_) {
        const std::optional<std::uint64_t> remaining = source.Remaining();
        // Bytes after the last block are noted but do not fail the read.
        if (fault.kind == ArchiveFaultKind::kNone && remaining && *remaining > 0) {
            fault.kind = ArchiveFaultKind::kTrailingBytes;
            fault.available = *remaining;
        }
        return true;
    }
    for (int i = good; i < count_; ++i) {
        directory_[i].fill(0);
        blocks_[i].Free();
    }
    count_ = good;
    return false;
}

bool ShowArchive::OpenForRead(const std::string& path)
{
    writer_.Abandon();
    reader_.reset();
    path_ = path;
    auto file = std::make_unique<FileByteSource>(path);
    // A failed open leaves openError_ for LoadFile's fault report.
    isOpen_ = file->IsOpen();
    openError_ = file->OpenError();
    if (isOpen_) {
        reader_ = std::move(file);
    }
    return isOpen_;
}

bool ShowArchive::Load(const std::string& path)
{
    ArchiveFault fault;
    return Load(path, fault);
}

bool ShowArchive::Load(const std::string& path, ArchiveFault& fault)
{
    return LoadFile(path, fault, false);
}

bool ShowArchive::LoadLayout(const std::string& path, ArchiveFault& fault)
{
    return LoadFile(path, fault, true);
}

bool ShowArchive::LoadFile(const std::string& path, ArchiveFault& fault, bool layoutOnly)
{
    // False only when the file cannot be opened: a damaged archive still returns true, with the
    // entries that were read and the problem in `fault`.
    if (!OpenForRead(path)) {
        fault = ArchiveFault{};
        fault.kind = ArchiveFaultKind::kCannotOpen;
        fault.systemError = openError_;
        return false;
    }
    layoutOnly_ = layoutOnly;
    ReadFrom(*reader_, fault);
    layoutOnly_ = false;
    if (layoutOnly) {
        // In a layout-only load the reader moves to entryFile_ before Close, so it stays open to
        // serve blocks later, and later writes switch those entries to the new file (see Close).
        entryFile_ = std::move(reader_);
        keepEntriesInFile_ = true;
    }
    Close();
    return true;
}

bool ShowArchive::ReadBlockFromFile(int index, std::uint8_t* destination) const
{
    // The whole stored size is read at the recorded offset; false without a kept file or on a
    // short read.
    const std::uint32_t size = EntrySize(index);
    return entryFile_ != nullptr && entryFile_->ReadAt(blockOffsets_[index], destination, size) == size;
}

void ShowArchive::TakeEntriesFromFile(std::unique_ptr<FileByteSource> written,
                                      const std::array<std::uint64_t, kMaxEntries>& offsets)
{
    // Every in-memory block is freed, so all entries are read from `written` from now on;
    // `offsets` must be those WriteAll recorded for that file.
    entryFile_ = std::move(written);
    blockOffsets_ = offsets;
    for (int i = 0; i < count_; ++i) {
        blocks_[i].Free();
    }
}

std::uint64_t ShowArchive::EntrySerial(int index) const
{
    // 0 for an index outside the entries.
    return index >= 0 && index < count_ ? serials_[index] : 0;
}

bool ShowArchive::IsEntryInFile(int index) const
{
    return index >= 0 && index < count_ && blocks_[index].Data() == nullptr && entryFile_ != nullptr;
}

std::size_t ShowArchive::ReadEntryAt(int index, std::uint64_t offset, void* destination, std::size_t length) const
{
    // Copies up to `length` bytes from `offset`, cut at the entry's end, and returns how many; 0
    // when the index or offset is out of range. An entry of 1000 bytes read at 900 for 256 bytes
    // gives 100.
    const std::uint32_t size = EntrySize(index);
    if (index < 0 || index >= count_ || offset >= size) {
        return 0;
    }
    const std::size_t wanted = static_cast<std::size_t>(std::min<std::uint64_t>(length, size - offset));
    if (const std::uint8_t* data = blocks_[index].Data()) {
        std::memcpy(destination, data + offset, wanted);
        return wanted;
    }
    if (entryFile_ == nullptr) {
        return 0;
    }
    return entryFile_->ReadAt(blockOffsets_[index] + offset, destination, wanted);
}

bool ShowArchive::LoadEntry(int index)
{
    if (index < 0 || index >= count_) {
        return false;
    }
    // An entry already in memory is left as is; a failed read frees the block it had begun to
    // fill.
    if (blocks_[index].Data() != nullptr) {
        return true;
    }
    std::uint8_t* data = blocks_[index].Allocate(EntrySize(index), true);
    if (data == nullptr) {
        ReportOutOfMemory();
        return false;
    }
    if (!ReadBlockFromFile(index, data)) {
        blocks_[index].Free();
        return false;
    }
    return true;
}

bool ShowArchive::ReadEntryInto(int index, std::uint8_t* destination) const
{
    if (index < 0 || index >= count_) {
        return false;
    }
    // `destination` must hold EntrySize(index) bytes.
    if (const std::uint8_t* data = blocks_[index].Data()) {
        std::memcpy(destination, data, EntrySize(index));
        return true;
    }
    return ReadBlockFromFile(index, destination);
}

std::optional<std::vector<std::uint8_t>> ShowArchive::ReadEntry(int index) const
{
    if (index < 0 || index >= count_) {
        return std::nullopt;
    }
    try {
        std::vector<std::uint8_t> bytes(EntrySize(index));
        if (!ReadEntryInto(index, bytes.data())) {
            return std::nullopt;
        }
        return bytes;
    } catch (const std::bad_alloc&) {
        return std::nullopt;
    }
}

std::optional<std::vector<std::uint8_t>> ShowArchive::ReadEntry(std::string_view name) const
{
    // An unknown name gives index -1, which ReadEntry answers with nullopt.
    return ReadEntry(Find(name));
}

std::string ShowArchive::EntryName(int index) const
{
    if (index < 0 || index >= count_) {
        return {};
    }
    return StoredName(directory_[index].data());
}

std::uint32_t ShowArchive::EntrySize(int index) const
{
    if (index < 0 || index >= count_) {
        return 0;
    }
    // A negative parsed size counts as 0.
    return static_cast<std::uint32_t>(std::max(ParseNumberField(directory_[index].data() + kSizeOffset), 0));
}

const std::uint8_t* ShowArchive::EntryData(int index) const
{
    if (index < 0 || index >= count_) {
        return nullptr;
    }
    // Null for an entry whose block is kept only in the file.
    return blocks_[index].Data();
}

std::string ShowArchive::VersionTag() const
{
    // The 8 tag bytes as stored, blank padding included.
    return std::string(reinterpret_cast<const char*>(header_.data() + kTagOffset), 8);
}

void ShowArchive::SetOutOfMemoryReporter(MessageReporter reporter)
{
    outOfMemoryReporter_ = std::move(reporter);
}

void ShowArchive::SetBlockFailureReporter(MessageReporter reporter)
{
    // Every slot gets the reporter, unused ones too, so it is in effect whenever a block is later
    // allocated; Resize in ReadUntilEnd keeps it when it moves a block.
    for (auto& block : blocks_) {
        block.SetFailureReporter(reporter);
    }
}

void ShowArchive::SetAllocationLimit(std::uint32_t limit)
{
    // Set on every slot for the same reason as the failure reporter.
    for (auto& block : blocks_) {
        block.SetAllocationLimit(limit);
    }
}

void ShowArchive::ReportOutOfMemory() const
{
    // Nothing is reported when no reporter was set.
    if (outOfMemoryReporter_) {
        outOfMemoryReporter_(kOutOfMemoryMessage);
    }
}

}  // namespace zelba
