/*
 * Opens a path read-only without blocking, then checks the type of the opened descriptor with
 * fstat. Only a regular file is kept, and blocking reads are restored for it; anything else is
 * closed and leaves a fault kind or an errno behind. The descriptor is closed by the destructor
 * unless Release hands it out first.
 */
#include "show/regular_file.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace zelba {

RegularFile::RegularFile(const std::string& path)
{
    // O_NONBLOCK: opening a pipe without a writer, or some devices, would wait for ever.
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
    if (fd < 0) {
        error_ = errno;
        return;
    }
    struct stat info {};
    if (::fstat(fd, &info) != 0) {
        error_ = errno;
    } else if (S_ISDIR(info.st_mode)) {
        fault_ = RegularFileFault::kDirectory;
    } else if (!S_ISREG(info.st_mode)) {
        fault_ = RegularFileFault::kNotRegular;
    } else {
        // A regular file: reads block as usual again (they never wait for a writer).
        const int flags = ::fcntl(fd, F_GETFL);
        // If clearing O_NONBLOCK fails, errno is kept and the descriptor closed, and fault_ stays
        // at its default kCannotOpen, as it also does when fstat fails.
        if (flags >= 0 && ::fcntl(fd, F_SETFL, flags & ~O_NONBLOCK) == 0) {
            fd_ = fd;
            fault_ = RegularFileFault::kNone;
            return;
        }
        error_ = errno;
    }
    ::close(fd);
}

RegularFile::~RegularFile()
{
    if (fd_ >= 0) {
        ::close(fd_);
    }
}

bool RegularFile::ReadExactly(void* destination, std::uint64_t length) const
{
    auto* out = static_cast<char*>(destination);
    std::uint64_t done = 0;
    // A read of 0 is the end of the file, so a short file returns false; EINTR retries. After
    // Release (fd_ is -1) nothing is read, and only a length of 0 succeeds.
    while (fd_ >= 0 && done < length) {
        const ssize_t got = ::read(fd_, out + done, static_cast<std::size_t>(length - done));
        if (got < 0 && errno == EINTR) {
            continue;
        }
        if (got <= 0) {
            return false;
        }
        done += static_cast<std::uint64_t>(got);
    }
    return done == length;
}

int RegularFile::Release()
{
    const int fd = fd_;
    fd_ = -1;
    return fd;
}

}  // namespace zelba
