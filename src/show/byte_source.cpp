/*
 * Reads bytes either from a regular disk file or from a caller's memory buffer. FileByteSource
 * opens the path through RegularFile, records why the open failed, and keeps the descriptor for
 * its lifetime. Read, Skip, Position and Remaining all work from the descriptor's shared offset,
 * while ReadAt uses pread and leaves that offset where it is. MemoryByteSource copies out of the
 * buffer and advances its own position.
 */
#include "show/byte_source.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <sys/stat.h>
#include <unistd.h>

namespace zelba {

FileByteSource::FileByteSource(const std::string& path)
{
    RegularFile file(path);
    // Only kCannotOpen and kDirectory set openError_; a non-regular file leaves it 0. fd_ takes
    // whatever Release hands over, and the destructor closes it only when it is non-negative.
    switch (file.Fault()) {
    case RegularFileFault::kCannotOpen: openError_ = file.Error(); break;
    case RegularFileFault::kDirectory: openError_ = EISDIR; break;
    case RegularFileFault::kNone:
    case RegularFileFault::kNotRegular: break;
    }
    fd_ = file.Release();
}

FileByteSource::~FileByteSource()
{
    if (fd_ >= 0) {
        ::close(fd_);
    }
}

std::size_t FileByteSource::Read(void* dst, std::size_t n)
{
    if (fd_ < 0) {
        return 0;
    }
    auto* out = static_cast<char*>(dst);
    std::size_t done = 0;
    while (done < n) {
        const ssize_t got = ::read(fd_, out + done, n - done);
        // A signal that interrupts read is retried, so it does not cut the read short.
        if (got < 0 && errno == EINTR) {
            continue;
        }
        // An error keeps the bytes already copied and sets failed_, which lets callers tell an
        // error apart from the end of the file.
        if (got < 0) {
            failed_ = true;
            break;
        }
        if (got == 0) {
            break;
        }
        done += static_cast<std::size_t>(got);
    }
    return done;
}

bool FileByteSource::Skip(std::uint64_t n)
{
    return fd_ >= 0 && ::lseek(fd_, static_cast<off_t>(n), SEEK_CUR) >= 0;
}

std::optional<std::uint64_t> FileByteSource::Position() const
{
    // Checking fd_ first keeps lseek from being called on a file that never opened.
    const off_t position = fd_ < 0 ? -1 : ::lseek(fd_, 0, SEEK_CUR);
    if (position < 0) {
        return std::nullopt;
    }
    return static_cast<std::uint64_t>(position);
}

std::size_t FileByteSource::ReadAt(std::uint64_t offset, void* dst, std::size_t n) const
{
    if (fd_ < 0) {
        return 0;
    }
    auto* out = static_cast<char*>(dst);
    std::size_t done = 0;
    while (done < n) {
        // pread reads at offset+done and leaves the shared file offset alone, so it does not
        // disturb Read or Position.
        const ssize_t got = ::pread(fd_, out + done, n - done, static_cast<off_t>(offset + done));
        if (got < 0 && errno == EINTR) {
            continue;
        }
        // Zero means the end of the file. An error stops the loop without touching failed_,
        // because the method is const.
        if (got <= 0) {
            break;
        }
        done += static_cast<std::size_t>(got);
    }
    return done;
}

std::optional<std::uint64_t> FileByteSource::Remaining() const
{
    struct stat info {};
    if (fd_ < 0 || ::fstat(fd_, &info) != 0 || !S_ISREG(info.st_mode)) {
        return std::nullopt;
    }
    const off_t position = ::lseek(fd_, 0, SEEK_CUR);
    if (position < 0) {
        return std::nullopt;
    }
    // A position past the end clamps the result to 0. For example, size 100 and position 150 give
    // 0, not a negative count.
    return static_cast<std::uint64_t>(std::max<off_t>(info.st_size - position, 0));
}

MemoryByteSource::MemoryByteSource(const void* data, std::size_t size)
    : data_(static_cast<const std::uint8_t*>(data)), size_(data == nullptr ? 0 : size)
{
}

std::size_t MemoryByteSource::Read(void* dst, std::size_t n)
{
    // position_ never exceeds size_, so the subtraction cannot wrap. For example, size 10,
    // position 7 and n 5 copy 3 bytes.
    const std::size_t count = std::min(n, size_ - position_);
    if (count > 0) {
        std::memcpy(dst, data_ + position_, count);
        position_ += count;
    }
    return count;
}

}  // namespace zelba
