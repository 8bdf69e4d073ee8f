/*
 * Works out what is wrong with a show archive from its leading bytes and its total length, and
 * gives back the first fault as a sentence, or nothing. DiagnoseArchiveLayout checks in a fixed
 * order: the magic, the header, the count record, every directory record, and then whether the
 * entries' declared sizes fit the file. DiagnoseArchiveFile opens the path and refuses anything
 * that is not a regular file. It then reads at most kArchiveLayoutPrefixSize bytes and passes
 * them, with the size from fstat, to DiagnoseArchiveLayout. Each record begins with an 8-character
 * field that gives its own length.
 */
#include "tools/zlb/archive_layout.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <system_error>
#include <unistd.h>

#include "show/profile_text.h"
#include "show/show_archive.h"
#include "tools/zlb/display_text.h"

namespace zelba {
namespace {

constexpr std::size_t kHeaderSize = ShowArchive::kHeaderSize;
constexpr std::size_t kCountSize = ShowArchive::kCountSize;
constexpr std::size_t kDirectorySize = ShowArchive::kDirectorySize;
constexpr std::string_view kMagic = ShowArchive::kMagic;

// An 8-character number field, read as the archive reader reads it.
long long NumberField(std::string_view bytes, std::size_t offset)
{
    // Takes the field from `offset` for 8 bytes, so every length and size below is parsed the same
    // way the reader parses it.
    return ParseLeadingInt(bytes.substr(offset, 8));
}

std::string EntryNameAt(std::string_view record)
{
    // A directory record keeps its name in bytes 16 to 39, padded with zero bytes; the name ends
    // at the first zero, or after all 24 bytes.
    std::string_view name = record.substr(16, 24);
    name = name.substr(0, name.find('\0'));
    // The name is quoted and has its control bytes escaped, so a damaged name cannot disturb the
    // terminal when the fault is printed.
    return QuotedDisplayText(name);
}

std::string RecordLengthFault(std::string_view what, long long declared, std::size_t expected)
{
    return "damaged archive: the " + std::string(what) + " says it is " +
           std::to_string(declared) + " bytes long, not " + std::to_string(expected);
}

}  // namespace

std::optional<std::string> DiagnoseArchiveLayout(std::string_view bytes, std::uint64_t fileSize,
                                                  TrailingBytes trailing)
{
    if (fileSize == 0) {
        return "empty file, not a show archive";
    }
    // The magic is checked before the header length, so a short file without the magic is called
    // "not a show archive" and not "truncated".
    if (bytes.size() < 24 || bytes.substr(16, 8) != kMagic) {
        return "not a show archive (no ZELBA___ header)";
    }
    if (bytes.size() < kHeaderSize) {
        return "truncated archive: the header is cut short";
    }
    // A header whose own length field disagrees with kHeaderSize means the records after it cannot
    // be located.
    if (const long long length = NumberField(bytes, 0); length != kHeaderSize) {
        return RecordLengthFault("header", length, kHeaderSize);
    }
    if (bytes.size() < kHeaderSize + kCountSize) {
        return "truncated archive: the entry count is missing";
    }
    const std::string_view countRecord = bytes.substr(kHeaderSize, kCountSize);
    if (const long long length = NumberField(countRecord, 0); length != kCountSize) {
        return RecordLengthFault("count record", length, kCountSize);
    }
    // The entry count sits in the second 8-character field of the count record.
    const long long count = NumberField(countRecord, 8);
    if (count < 1 || count > kMaxEntries) {
        return "damaged archive: it declares " + std::to_string(count) +
               " entries (1 to 24 are possible)";
    }

    const std::size_t directoryStart = kHeaderSize + kCountSize;
    // This first pass checks every directory record before any entry size is added up. A negative
    // or oversized size is therefore refused before the unsigned cast in the second pass.
    for (long long i = 0; i < count; ++i) {
        const std::size_t offset = directoryStart + static_cast<std::size_t>(i) * kDirectorySize;
        // The prefix covers a full directory of the largest allowed count, so this fires only when
        // the file itself ends inside the directory.
        if (bytes.size() < offset + kDirectorySize) {
            return "truncated archive: the directory ends after " + std::to_string(i) + " of " +
                   std::to_string(count) + " entries";
        }
        const std::string_view record = bytes.substr(offset, kDirectorySize);
        if (const long long length = NumberField(record, 0); length != kDirectorySize) {
            return RecordLengthFault("directory record of entry " + std::to_string(i + 1), length,
                                     kDirectorySize);
        }
        // The stored size of an entry is the field at offset 40 of its record.
        const long long size = NumberField(record, 40);
        if (size < 0 || static_cast<std::uint64_t>(size) > ShowArchive::kMaxStoredSize) {
            return "damaged archive: entry " + EntryNameAt(record) + " has the impossible size " +
                   std::to_string(size);
        }
    }

    // The entries' data follows the directory in directory order. For example, with two entries of
    // sizes 100 and 50, the data must end at the directory's end plus 150.
    std::uint64_t position = directoryStart + static_cast<std::uint64_t>(count) * kDirectorySize;
    for (long long i = 0; i < count; ++i) {
        const std::string_view record = bytes.substr(
            directoryStart + static_cast<std::size_t>(i) * kDirectorySize, kDirectorySize);
        const auto size = static_cast<std::uint64_t>(NumberField(record, 40));
        if (position + size > fileSize) {
            // `left` is clamped at zero so that an unsigned subtraction cannot wrap when
            // `position` already lies past the end of the file.
            const std::uint64_t left = fileSize > position ? fileSize - position : 0;
            return "truncated archive: entry " + EntryNameAt(record) + " needs " +
                   std::to_string(size) + " bytes, only " + std::to_string(left) +
                   " are left";
        }
        position += size;
    }
    // Data past the last entry is reported only when the caller asked for it; with
    // TrailingBytes::Tolerated, such a layout passes.
    if (fileSize > position && trailing == TrailingBytes::Fault) {
        return "damaged archive: " + std::to_string(fileSize - position) +
               " unexpected bytes after the last entry";
    }
    return std::nullopt;
}

// The file is checked through the same descriptor it is read from, so the type and size checked
// belong to the bytes read. The descriptor is closed on every path once the open has succeeded.
std::optional<std::string> DiagnoseArchiveFile(const std::string& path, TrailingBytes trailing)
{
    // Non-blocking, so that a FIFO given by mistake cannot hang the open.
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0) {
        return std::generic_category().message(errno);
    }
    struct stat info {};
    std::optional<std::string> fault;
    if (::fstat(fd, &info) != 0) {
        fault = std::generic_category().message(errno);
    } else if (S_ISDIR(info.st_mode)) {
        fault = "is a directory, not a show archive";
    } else if (!S_ISREG(info.st_mode)) {
        fault = "not a regular file";
    } else {
        // The buffer is sized for the whole prefix and cut down to the bytes actually read, so a
        // file shorter than the prefix gives a shorter view.
        std::string bytes(kArchiveLayoutPrefixSize, '\0');
        std::size_t filled = 0;
        while (filled < bytes.size()) {
            const ssize_t got = ::read(fd, bytes.data() + filled, bytes.size() - filled);
            // A read interrupted by a signal is retried, not reported as a fault.
            if (got < 0 && errno == EINTR) {
                continue;
            }
            if (got < 0) {
                fault = std::generic_category().message(errno);
                break;
            }
            // A zero return is end of file: the file is shorter than the prefix, and the layout
            // check reports it as truncated.
            if (got == 0) {
                break;
            }
            filled += static_cast<std::size_t>(got);
        }
        if (!fault) {
            bytes.resize(filled);
            // st_size, not the number of bytes read, is the length the entries' sizes are checked
            // against.
            fault = DiagnoseArchiveLayout(bytes, static_cast<std::uint64_t>(info.st_size), trailing);
        }
    }
    ::close(fd);
    return fault;
}

}  // namespace zelba
