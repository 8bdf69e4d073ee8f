#include "tools/zlb/replacing_file_writer.h"

#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <system_error>
#include <unistd.h>

namespace zelba {
namespace {

std::string ErrorText()
{
    return std::generic_category().message(errno);
}

bool WriteWhole(int fd, const char* bytes, std::size_t length)
{
    while (length > 0) {
        const ssize_t done = ::write(fd, bytes, length);
        if (done < 0 && errno == EINTR) {
            continue;
        }
        if (done <= 0) {
            return false;
        }
        bytes += done;
        length -= static_cast<std::size_t>(done);
    }
    return true;
}

}  // namespace

std::optional<std::string> WriteFileReplacing(const std::string& folder, const std::string& name,
                                              const void* data, std::size_t length)
{
    const std::string target = folder + "/" + name;
    std::string temporary;
    int fd = -1;
    for (int attempt = 0; attempt < 100 && fd < 0; ++attempt) {
        temporary = folder + "/.zlb-" + std::to_string(::getpid()) + "-" +
                    std::to_string(attempt) + ".tmp";
        // 0666 less the umask, as any new file gets.
        fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW,
                    0666);
        if (fd < 0 && errno != EEXIST) {
            return "cannot create a file in " + folder + ": " + ErrorText();
        }
    }
    if (fd < 0) {
        return "cannot create a file in " + folder;
    }
    const bool written = WriteWhole(fd, static_cast<const char*>(data), length);
    const std::string writeError = written ? std::string() : ErrorText();
    const bool closed = ::close(fd) == 0;
    if (!written || !closed) {
        ::unlink(temporary.c_str());
        return "cannot write " + target + ": " + (written ? ErrorText() : writeError);
    }
    if (::rename(temporary.c_str(), target.c_str()) != 0) {
        const std::string renameError = ErrorText();
        ::unlink(temporary.c_str());
        return "cannot create " + target + ": " + renameError;
    }
    return std::nullopt;
}

}  // namespace zelba
