// A sequential source of bytes for the archive reader: a file, a memory buffer, or any
// stream a caller adapts (the editor wraps its open document file).
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

#include "show/regular_file.h"

namespace zelba {

class ByteSource {
public:
    virtual ~ByteSource() = default;
    // Reads up to n bytes into dst and returns how many arrived (0 at the end or on error).
    virtual std::size_t Read(void* dst, std::size_t n) = 0;
    // Bytes still to come when known; the reader never allocates more than this.
    virtual std::optional<std::uint64_t> Remaining() const { return std::nullopt; }
    // True once a read failed with an error rather than reaching the end.
    virtual bool Failed() const { return false; }
    // Passes over n bytes without reading them; false when the source cannot (then
    // nothing was passed over).
    virtual bool Skip(std::uint64_t /*n*/) { return false; }
    // Where the next read starts, counted from the beginning, when known.
    virtual std::optional<std::uint64_t> Position() const { return std::nullopt; }
};

// Reads a regular disk file (a named pipe, device or folder does not open, see
// RegularFile). Others may read and write the file while it is open.
class FileByteSource : public ByteSource {
public:
    explicit FileByteSource(const std::string& path);
    ~FileByteSource() override;
    FileByteSource(const FileByteSource&) = delete;
    FileByteSource& operator=(const FileByteSource&) = delete;

    bool IsOpen() const { return fd_ >= 0; }
    // Why the file did not open (an errno value, EISDIR for a folder); 0 when it did, and
    // for a file that is not regular (a named pipe, a device), which is never opened.
    int OpenError() const { return openError_; }
    std::size_t Read(void* dst, std::size_t n) override;
    std::optional<std::uint64_t> Remaining() const override;
    bool Failed() const override { return failed_; }
    bool Skip(std::uint64_t n) override;
    std::optional<std::uint64_t> Position() const override;
    // Reads up to n bytes at `offset` without moving the read position; safe from several
    // threads at once. Returns how many arrived.
    std::size_t ReadAt(std::uint64_t offset, void* dst, std::size_t n) const;

private:
    int fd_ = -1;
    int openError_ = 0;
    bool failed_ = false;
};

// Reads a buffer that the caller keeps alive.
class MemoryByteSource : public ByteSource {
public:
    MemoryByteSource(const void* data, std::size_t size);
    std::size_t Read(void* dst, std::size_t n) override;
    std::optional<std::uint64_t> Remaining() const override { return size_ - position_; }

private:
    const std::uint8_t* data_;
    std::size_t size_;
    std::size_t position_ = 0;
};

}  // namespace zelba
