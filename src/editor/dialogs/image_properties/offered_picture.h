// A picture file the author offers (browsed or dropped): tested by its name, decoded for
// the size it is shown at, and refused with a message that names the file and says why.
// Nothing is copied or stored before a picture has passed.
#pragma once

#include <QSize>
#include <QString>

#include "show/effect_catalogue.h"
#include "show/gui/picture.h"
#include "editor/shared/edition.h"

namespace zelba {

// Why a picture file cannot be used.
enum class PictureRefusal {
    kNotAPictureName,  // its name does not end in a picture extension
    kUnreadable,
    kNotAFile,      // a named pipe, a device or a socket
    kFileTooLarge,  // longer than an archive entry can be
    kNotAPicture,
    kDamaged,
    kTooLarge,
    kNotCopied,    // it could not be copied into the project folder
    kNotStored,    // the project's archive could not take it
    kNoFreeSlide,  // every slide has a picture already
};

PictureRefusal RefusalOf(PictureFault fault);

// One line naming `file` (by its name, without folder) and why it cannot be used.
QString PictureRefusalText(Edition edition, const QString& file, PictureRefusal why);

struct OfferedPicture {
    CPicture picture;  // loaded when the file can be used
    QString refusal;   // PictureRefusalText when it cannot; empty when it can
    bool Usable() const { return refusal.isEmpty(); }
};

// Tests the name of `file` as the editor's picture test does and decodes it for
// `displaySize` met as `fit`.
OfferedPicture DecodeOfferedPicture(const QString& file, QSize displaySize, DisplayFit fit,
                                    Edition edition);

}  // namespace zelba
