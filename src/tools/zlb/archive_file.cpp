#include "tools/zlb/archive_file.h"

#include "show/byte_source.h"

namespace zelba {

std::optional<std::string> LoadArchiveFile(const std::string& path, ShowArchive& archive,
                                           TrailingBytes trailing)
{
    archive.Reset();
    if (std::optional<std::string> fault = DiagnoseArchiveFile(path, trailing)) {
        return fault;
    }
    std::string memoryFault;
    archive.SetOutOfMemoryReporter(
        [&memoryFault](const std::string& text) { memoryFault = text; });
    archive.SetBlockFailureReporter([](const std::string&) {});
    FileByteSource source(path);
    const bool whole = source.IsOpen() && archive.ReadFrom(source);
    archive.SetOutOfMemoryReporter(nullptr);
    archive.SetBlockFailureReporter(nullptr);
    if (!source.IsOpen()) {
        return "cannot open the archive";
    }
    if (!whole) {
        return memoryFault.empty() ? "the archive could not be read whole"
                                   : "the archive could not be read: out of memory";
    }
    return std::nullopt;
}

std::optional<std::string> SaveArchiveFile(ShowArchive& archive, const std::string& path,
                                           std::string_view versionTag)
{
    if (!archive.OpenForWrite(path, versionTag)) {
        return "cannot write the archive (is its folder writable?)";
    }
    archive.WriteAll();
    if (!archive.Close()) {
        return "writing the archive failed; the file was left as it was";
    }
    return std::nullopt;
}

std::string VersionTagToKeep(const ShowArchive& archive)
{
    std::string tag = archive.VersionTag();
    while (!tag.empty() && (tag.back() == ' ' || tag.back() == '\0')) {
        tag.pop_back();
    }
    return tag.empty() ? std::string(kZlbVersionTag) : tag;
}

}  // namespace zelba
