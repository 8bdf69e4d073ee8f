// Writes a file so that it is replaced whole or not at all: the bytes go to a temporary
// file in the same folder, which Commit flushes, syncs and renames over the target.
#pragma once

#include <cstddef>
#include <string>

namespace zelba {

class AtomicFileWriter {
public:
    AtomicFileWriter() = default;
    AtomicFileWriter(const AtomicFileWriter&) = delete;
    AtomicFileWriter& operator=(const AtomicFileWriter&) = delete;
    ~AtomicFileWriter();  // abandons an uncommitted file

    // Creates the temporary file beside `target`; false when the folder is not writable.
    bool Open(const std::string& target);
    bool IsOpen() const { return fd_ >= 0; }
    // Appends bytes; a failure is remembered and makes Commit fail.
    void Write(const void* data, std::size_t length);
    bool Failed() const { return failed_; }
    // Flushes, syncs, renames over the target and syncs the folder. True when the target
    // now holds exactly the bytes written; on failure the target is left as it was.
    bool Commit();
    // Removes the temporary file; the target is untouched.
    void Abandon();

private:
    int fd_ = -1;
    bool failed_ = false;
    std::string target_;
    std::string temporary_;
};

}  // namespace zelba
