// Writes a file so that it is replaced whole or not at all: the bytes go to a temporary
// file in the same folder, which Commit flushes, syncs and renames over the target.
// The temporary file is ".<name>.tmp-<process>-<attempt>", locked (flock) while it is
// written; one left behind by a writer that was killed is removed at the next write into
// its folder.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace zelba {

class AtomicFileWriter {
public:
    AtomicFileWriter() = default;
    AtomicFileWriter(const AtomicFileWriter&) = delete;
    AtomicFileWriter& operator=(const AtomicFileWriter&) = delete;
    ~AtomicFileWriter();  // abandons an uncommitted file

    // What happens when the target is a symbolic link: by default the file it points to is
    // replaced and the link stays; with kReplace the link itself is replaced by the file,
    // so nothing is ever written outside the target's folder.
    enum class Links { kFollow, kReplace };

    // Creates the temporary file beside `target`; false when the folder is not writable.
    bool Open(const std::string& target, Links links = Links::kFollow);
    bool IsOpen() const { return fd_ >= 0; }
    // Gives the new file these permission bits (a copied program stays executable); a
    // failure makes Commit fail.
    void SetPermissions(unsigned int mode);
    // Appends bytes; a failure is remembered and makes Commit fail.
    void Write(const void* data, std::size_t length);
    bool Failed() const { return failed_; }
    // Flushes, syncs, renames over the target and syncs the folder. True when the target
    // now holds exactly the bytes written; on failure the target is left as it was.
    bool Commit();
    // Removes the temporary file; the target is untouched.
    void Abandon();
    // The system's words for the first failure, empty while nothing failed.
    const std::string& ErrorText() const { return errorText_; }
    // The temporary file being written (empty while none is open): opened for reading
    // before Commit, it reads the committed file afterwards.
    const std::string& TemporaryPath() const { return temporary_; }

    // Removes the temporary files of this naming in `folder` that no writer holds any
    // more: regular files only, not locked, and whose writer is gone or that were not
    // touched for an hour. Every other file stays. Returns how many were removed.
    static int RemoveStaleTemporaryFiles(const std::string& folder);
    // Whether `name` is a temporary file name of this writer.
    static bool IsTemporaryName(std::string_view name);

private:
    void Fail();  // remembers the failure and, the first time, errno's words

    int fd_ = -1;
    bool failed_ = false;
    std::string errorText_;
    std::string target_;
    std::string temporary_;
};

}  // namespace zelba
