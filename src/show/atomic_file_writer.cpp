#include "show/atomic_file_writer.h"

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <fcntl.h>
#include <sys/stat.h>
#include <system_error>
#include <unistd.h>

#include "show/path_rules.h"

namespace zelba {
namespace {

std::string FolderOf(const std::string& path)
{
    const std::size_t cut = path.find_last_of('/');
    if (cut == std::string::npos) {
        return ".";
    }
    return cut == 0 ? "/" : path.substr(0, cut);
}

// A link is replaced through its target, so the link stays a link.
std::string ResolveLink(const std::string& path)
{
    struct stat info {};
    if (::lstat(path.c_str(), &info) == 0 && S_ISLNK(info.st_mode)) {
        char resolved[PATH_MAX];
        if (::realpath(path.c_str(), resolved) != nullptr) {
            return resolved;
        }
    }
    return path;
}

}  // namespace

AtomicFileWriter::~AtomicFileWriter()
{
    Abandon();
}

bool AtomicFileWriter::Open(const std::string& target, Links links)
{
    Abandon();
    failed_ = false;
    errorText_.clear();
    target_ = links == Links::kFollow ? ResolveLink(target) : target;
    const std::string folder = FolderOf(target_);
    const std::string base(AfterLastSeparator(target_));
    for (int attempt = 0; attempt < 100 && fd_ < 0; ++attempt) {
        temporary_ = folder + "/." + base + ".tmp-" + std::to_string(::getpid()) + "-" +
                     std::to_string(attempt);
        // 0666 less the umask, as any newly created file gets.
        fd_ = ::open(temporary_.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd_ < 0 && errno != EEXIST) {
            break;
        }
    }
    if (fd_ < 0) {
        temporary_.clear();
        Fail();
        return false;
    }
    struct stat existing {};
    if (::stat(target_.c_str(), &existing) == 0) {
        (void)::fchmod(fd_, existing.st_mode & 07777);  // keep the old file's permissions
    }
    return true;
}

void AtomicFileWriter::SetPermissions(unsigned int mode)
{
    if (fd_ < 0 || ::fchmod(fd_, static_cast<mode_t>(mode & 07777)) != 0) {
        Fail();
    }
}

void AtomicFileWriter::Write(const void* data, std::size_t length)
{
    if (fd_ < 0 || failed_) {
        failed_ = true;
        return;
    }
    const auto* bytes = static_cast<const char*>(data);
    while (length > 0) {
        const ssize_t done = ::write(fd_, bytes, length);
        if (done < 0 && errno == EINTR) {
            continue;
        }
        if (done <= 0) {
            Fail();
            return;
        }
        bytes += done;
        length -= static_cast<std::size_t>(done);
    }
}

bool AtomicFileWriter::Commit()
{
    if (fd_ < 0) {
        return false;
    }
    bool ok = !failed_ && ::fsync(fd_) == 0;
    if (!ok) {
        Fail();
    }
    if (::close(fd_) != 0 && ok) {
        Fail();
        ok = false;
    }
    fd_ = -1;
    if (ok && ::rename(temporary_.c_str(), target_.c_str()) != 0) {
        Fail();
        ok = false;
    }
    if (!ok) {
        ::unlink(temporary_.c_str());
        temporary_.clear();
        return false;
    }
    temporary_.clear();
    // Make the rename itself durable.
    const int folder = ::open(FolderOf(target_).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (folder >= 0) {
        (void)::fsync(folder);
        ::close(folder);
    }
    return true;
}

void AtomicFileWriter::Fail()
{
    if (!failed_ && errno != 0) {
        errorText_ = std::generic_category().message(errno);
    }
    failed_ = true;
}

void AtomicFileWriter::Abandon()
{
    if (fd_ >= 0) {
        ::close(fd_);
        fd_ = -1;
    }
    if (!temporary_.empty()) {
        ::unlink(temporary_.c_str());
        temporary_.clear();
    }
}

}  // namespace zelba
