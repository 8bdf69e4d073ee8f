#include "editor/document/picture_entry_name.h"

#include <algorithm>
#include <array>
#include <cstring>

#include "show/byte_source.h"
#include "show/show_archive.h"
#include "show/show_limits.h"

namespace zelba {
namespace {

// Extensions longer than this are taken as part of the name.
constexpr std::size_t kLongestExtension = 8;

}  // namespace

std::string NumberedEntryName(std::string_view entryName, int number)
{
    std::string name = NormalizeEntryName(entryName);
    name.resize(std::min<std::size_t>(name.size(), kEntryNameLength));
    const std::string suffix = "~" + std::to_string(number);
    const std::size_t dot = name.find_last_of('.');
    const bool hasExtension =
        dot != std::string::npos && dot > 0 && name.size() - dot <= kLongestExtension;
    const std::string extension = hasExtension ? name.substr(dot) : std::string();
    const std::string base = name.substr(0, name.size() - extension.size());
    const std::size_t room = kEntryNameLength - suffix.size() - extension.size();
    return base.substr(0, std::min(room, base.size())) + suffix + extension;
}

bool FileHoldsEntry(const std::string& path, const ShowArchive& archive, int index)
{
    const std::uint32_t storedSize = archive.EntrySize(index);
    FileByteSource file(path);
    if (index < 0 || !file.IsOpen()) {
        return false;
    }
    // Compared a step at a time, the block read from the archive (its file, mostly) as
    // the disk file is.
    std::array<std::uint8_t, 64 * 1024> chunk{};
    std::array<std::uint8_t, 64 * 1024> block{};
    std::uint64_t at = 0;
    for (;;) {
        const std::size_t got = file.Read(chunk.data(), chunk.size());
        if (got == 0) {
            break;
        }
        if (at + got >= storedSize || archive.ReadEntryAt(index, at, block.data(), got) != got ||
            std::memcmp(block.data(), chunk.data(), got) != 0) {
            return false;  // longer than the content the block can hold, or different
        }
        at += got;
    }
    if (file.Failed() || StoredSizeFor(at) != storedSize) {
        return false;
    }
    // The rest of the block is zero padding.
    const std::size_t padding = static_cast<std::size_t>(storedSize - at);
    if (archive.ReadEntryAt(index, at, block.data(), padding) != padding) {
        return false;
    }
    return std::all_of(block.begin(), block.begin() + static_cast<std::ptrdiff_t>(padding),
                       [](std::uint8_t byte) { return byte == 0; });
}

PictureEntry ChoosePictureEntry(const ShowArchive& archive, const std::string& path)
{
    // The show description names the entry in a value, where the reader would take
    // "DELAY=1.jpg" for a DELAY key of its own: "=" becomes "_".
    std::string wanted = EntryNameForFile(path);
    std::replace(wanted.begin(), wanted.end(), '=', '_');
    // With at most 24 entries, one of the first 25 names is free.
    for (int number = 1;; ++number) {
        const std::string name = number == 1 ? wanted : NumberedEntryName(wanted, number);
        const int index = archive.Find(name);
        if (index < 0) {
            return {name, false};
        }
        if (FileHoldsEntry(path, archive, index)) {
            return {archive.EntryName(index), true};
        }
    }
}

}  // namespace zelba
