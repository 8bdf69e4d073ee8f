// Where the engine's sheet pictures come from. The engine names what it wants (an archive
// entry or a disk file, at the show area's size) and takes the decoded picture when it is
// ready: at once from an in-line source, later from one that decodes on another thread.
#pragma once

#include <QSize>
#include <QString>

#include <optional>
#include <utility>
#include <vector>

#include "show/gui/picture.h"

namespace zelba {

struct PictureOrigin {
    enum class Kind { kArchiveEntry, kDiskFile };
    Kind kind = Kind::kArchiveEntry;
    int entry = -1;     // the archive entry's index
    QString path;       // the disk file
    QSize displaySize;  // the size the pixels are kept at (none: the picture's own)
    // Which show the engine had loaded when it asked: a show loaded again may hold other
    // bytes at the same entry, so its pictures never stand in for the earlier show's.
    int showLoad = 0;
    bool operator==(const PictureOrigin&) const = default;
};

struct DecodedPicture {
    CPicture picture;
    // What the engine counts as the sheet's picture being loaded: for archive bytes the
    // result of the decode call (true also for bytes that are no picture), for a disk
    // file whether a picture came of it.
    bool loaded = false;
};

class PictureSource {
public:
    virtual ~PictureSource() = default;

    // Starts getting the picture of `origin`; asking again for one on its way does nothing.
    virtual void Request(const PictureOrigin& origin) = 0;
    // Hands over the picture of `origin` once it is decoded (the source then forgets it);
    // nothing while it is still being decoded or when it was not asked for.
    virtual std::optional<DecodedPicture> Take(const PictureOrigin& origin) = 0;
    // The source may drop every picture, decoded or asked for, except these.
    virtual void KeepOnly(const std::vector<PictureOrigin>& wanted) = 0;
    // Whether Request returns before the picture is decoded. The engine then asks ahead
    // for the next sheet and keeps only the current and the next sheet's pictures.
    virtual bool DecodesAhead() const = 0;
};

// Decoded pictures a source holds, by where each came from.
using HeldPictures = std::vector<std::pair<PictureOrigin, DecodedPicture>>;

// Removes and returns the held picture of `origin`, if there is one.
std::optional<DecodedPicture> TakeHeldPicture(HeldPictures& held, const PictureOrigin& origin);

class ShowArchive;

// Decodes the picture of `origin`: the entry's bytes from `archive` (which may be null:
// then no entry has bytes), or the disk file.
DecodedPicture DecodePictureOrigin(const PictureOrigin& origin, const ShowArchive* archive);

// Decodes each picture when it is asked for, on the caller's thread.
class InlinePictureSource : public PictureSource {
public:
    void SetArchive(const ShowArchive* archive) { archive_ = archive; }

    void Request(const PictureOrigin& origin) override;
    std::optional<DecodedPicture> Take(const PictureOrigin& origin) override;
    void KeepOnly(const std::vector<PictureOrigin>& wanted) override;
    bool DecodesAhead() const override { return false; }

private:
    const ShowArchive* archive_ = nullptr;
    HeldPictures decoded_;
};

}  // namespace zelba
