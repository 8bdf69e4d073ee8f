#include "player/engine/picture_source.h"

#include <QByteArray>

#include <algorithm>
#include <new>

#include "show/show_archive.h"

namespace zelba {

DecodedPicture DecodePictureOrigin(const PictureOrigin& origin, const ShowArchive* archive)
{
    DecodedPicture result;
    if (origin.kind == PictureOrigin::Kind::kDiskFile) {
        result.loaded = result.picture.LoadFromFile(origin.path, origin.displaySize);
        return result;
    }
    if (archive == nullptr) {
        return result;
    }
    const std::uint32_t size = archive->EntrySize(origin.entry);
    if (const std::uint8_t* data = archive->EntryData(origin.entry)) {
        result.loaded = result.picture.LoadFromMemory(data, size, origin.displaySize);
        return result;
    }
    // An archive read by its layout: the entry's bytes are read now, straight into the
    // buffer the picture decodes from, and dropped after. They are copied, not mapped: a
    // file cut short under a mapping (another show copied over it in place) would end the
    // player with SIGBUS mid-decode, where a copy reads short; the copy is about 2 % of a
    // camera picture's decode (bench/README.md).
    QByteArray bytes;
    try {
        bytes = QByteArray(static_cast<qsizetype>(size), Qt::Uninitialized);
    } catch (const std::bad_alloc&) {
        return result;
    }
    if (archive->ReadEntryInto(origin.entry, reinterpret_cast<std::uint8_t*>(bytes.data()))) {
        result.loaded = result.picture.LoadFromBytes(std::move(bytes), origin.displaySize);
    }
    return result;
}

void InlinePictureSource::Request(const PictureOrigin& origin)
{
    for (const auto& [held, picture] : decoded_) {
        if (held == origin) {
            return;
        }
    }
    decoded_.emplace_back(origin, DecodePictureOrigin(origin, archive_));
}

std::optional<DecodedPicture> TakeHeldPicture(HeldPictures& held, const PictureOrigin& origin)
{
    for (auto it = held.begin(); it != held.end(); ++it) {
        if (it->first == origin) {
            DecodedPicture picture = std::move(it->second);
            held.erase(it);
            return picture;
        }
    }
    return std::nullopt;
}

std::optional<DecodedPicture> InlinePictureSource::Take(const PictureOrigin& origin)
{
    return TakeHeldPicture(decoded_, origin);
}

void InlinePictureSource::KeepOnly(const std::vector<PictureOrigin>& wanted)
{
    std::erase_if(decoded_, [&](const auto& held) {
        return std::find(wanted.begin(), wanted.end(), held.first) == wanted.end();
    });
}

}  // namespace zelba
