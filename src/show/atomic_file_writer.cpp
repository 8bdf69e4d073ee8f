#include "show/atomic_file_writer.h"

#include <cerrno>
#include <climits>
#include <csignal>
#include <cstdlib>
#include <ctime>
#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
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

constexpr std::string_view kTemporaryMark = ".tmp-";
// An unlocked temporary file untouched for this long is abandoned even when a process of
// its writer's number runs (numbers are reused).
constexpr std::time_t kAbandonedAfterSeconds = 60 * 60;

bool AllDigits(std::string_view text)
{
    return !text.empty() && text.find_first_not_of("0123456789") == std::string_view::npos;
}

// The writer's process number in a temporary file name (checked by IsTemporaryName).
long WriterProcess(std::string_view name)
{
    const std::string_view tail = name.substr(name.rfind(kTemporaryMark) + kTemporaryMark.size());
    return std::strtol(std::string(tail.substr(0, tail.find('-'))).c_str(), nullptr, 10);
}

bool ProcessIsGone(long pid)
{
    return pid <= 0 || pid > INT_MAX || (::kill(static_cast<pid_t>(pid), 0) != 0 && errno == ESRCH);
}

// Removes `path` when it is a stale temporary file; the lock is held while it goes, so a
// writer can never lose the file it is writing.
bool RemoveIfStale(const std::string& path, long writer)
{
    struct stat named {};
    if (::lstat(path.c_str(), &named) != 0 || !S_ISREG(named.st_mode)) {
        return false;
    }
    const int fd = ::open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        return false;
    }
    struct stat opened {};
    bool removed = false;
    if (::fstat(fd, &opened) == 0 && opened.st_dev == named.st_dev && opened.st_ino == named.st_ino &&
        ::flock(fd, LOCK_EX | LOCK_NB) == 0) {
        const bool old = std::time(nullptr) - opened.st_mtime > kAbandonedAfterSeconds;
        if (ProcessIsGone(writer) || old) {
            removed = ::unlink(path.c_str()) == 0;
        }
    }
    ::close(fd);
    return removed;
}

}  // namespace

bool AtomicFileWriter::IsTemporaryName(std::string_view name)
{
    // ".<name>.tmp-<digits>-<digits>"
    const std::size_t mark = name.rfind(kTemporaryMark);
    if (name.size() < 2 || name[0] != '.' || mark == std::string_view::npos || mark < 2) {
        return false;
    }
    const std::string_view tail = name.substr(mark + kTemporaryMark.size());
    const std::size_t dash = tail.find('-');
    return dash != std::string_view::npos && AllDigits(tail.substr(0, dash)) && AllDigits(tail.substr(dash + 1));
}

int AtomicFileWriter::RemoveStaleTemporaryFiles(const std::string& folder)
{
    DIR* listing = ::opendir(folder.c_str());
    if (listing == nullptr) {
        return 0;
    }
    int removed = 0;
    while (const dirent* entry = ::readdir(listing)) {
        const std::string_view name(entry->d_name);
        if (IsTemporaryName(name) && RemoveIfStale(folder + "/" + std::string(name), WriterProcess(name))) {
            ++removed;
        }
    }
    ::closedir(listing);
    return removed;
}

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
    // Held until the file is renamed or removed: it tells a later writer that this file
    // is being written. Then the leftovers of writers that were killed go.
    (void)::flock(fd_, LOCK_EX | LOCK_NB);
    RemoveStaleTemporaryFiles(folder);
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
