/*
 * Implements WriteFileReplacing with AtomicFileWriter: Open with Links::kReplace, one Write of the
 * whole block, then Commit. A failure at Open or at Commit becomes a message that names the folder
 * or the file.
 */
#include "tools/zlb/replacing_file_writer.h"

#include "show/atomic_file_writer.h"

namespace zelba {

std::optional<std::string> WriteFileReplacing(const std::string& folder, const std::string& name,
                                              const void* data, std::size_t length)
{
    const std::string target = folder + "/" + name;
    AtomicFileWriter writer;
    if (!writer.Open(target, AtomicFileWriter::Links::kReplace)) {
        return "cannot create a file in " + folder + ": " + writer.ErrorText();
    }
    writer.Write(data, length);
    if (!writer.Commit()) {
        return "cannot write " + target + ": " + writer.ErrorText();
    }
    return std::nullopt;
}

}  // namespace zelba
