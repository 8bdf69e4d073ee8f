// Opening a file for reading only when it is a regular file. A named pipe, a device or a
// folder is refused without blocking: the open itself never waits, and the type is checked
// on the opened descriptor, so a file swapped for a pipe after a check is still refused.
#pragma once

#include <cstdint>
#include <string>

namespace zelba {

enum class RegularFileFault {
    kNone,         // a regular file, open for reading
    kCannotOpen,   // missing, no permission, ...: the system's error number says why
    kDirectory,    // a folder
    kNotRegular,   // a named pipe, a device, a socket
};

// A descriptor of a regular file open for reading (blocking reads), closed with the
// object. Without a file, Fd() is -1 and Fault() tells why.
class RegularFile {
public:
    explicit RegularFile(const std::string& path);
    ~RegularFile();
    RegularFile(const RegularFile&) = delete;
    RegularFile& operator=(const RegularFile&) = delete;

    bool IsOpen() const { return fd_ >= 0; }
    int Fd() const { return fd_; }
    RegularFileFault Fault() const { return fault_; }
    // The errno of a failed open (kCannotOpen), else 0.
    int Error() const { return error_; }
    // Reads exactly `length` bytes from the current position into `destination`; false
    // when the file ends sooner or a read fails.
    bool ReadExactly(void* destination, std::uint64_t length) const;
    // Hands the descriptor over; the object no longer closes it.
    int Release();

private:
    int fd_ = -1;
    RegularFileFault fault_ = RegularFileFault::kCannotOpen;
    int error_ = 0;
};

}  // namespace zelba
