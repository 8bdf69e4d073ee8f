/*
 * Turns picture faults and refusal reasons into the message shown to the author, and tests an
 * offered file first by its name and then by decoding it. DecodeOfferedPicture leaves the refusal
 * empty exactly when both tests pass, which is what OfferedPicture::Usable reads. DropFile in the
 * logic imports a file only after that.
 */
#include "editor/dialogs/image_properties/offered_picture.h"

#include <QFileInfo>
#include <QLocale>
#include <QStringList>

#include "editor/shared/edition_text.h"
#include "editor/dialogs/image_properties/image_file_filter.h"
#include "show/show_archive.h"

namespace zelba {

PictureRefusal RefusalOf(PictureFault fault)
{
    // Each fault with a refusal of the same name maps across; kNone, kNotAPicture and any value
    // not listed become kNotAPicture.
    switch (fault) {
    case PictureFault::kUnreadable: return PictureRefusal::kUnreadable;
    case PictureFault::kNotAFile: return PictureRefusal::kNotAFile;
    case PictureFault::kFileTooLarge: return PictureRefusal::kFileTooLarge;
    case PictureFault::kDamaged: return PictureRefusal::kDamaged;
    case PictureFault::kTooLarge: return PictureRefusal::kTooLarge;
    case PictureFault::kNone:
    case PictureFault::kNotAPicture:
        break;
    }
    return PictureRefusal::kNotAPicture;
}

QString PictureRefusalText(Edition edition, const QString& file, PictureRefusal why)
{
    QString reason;
    switch (why) {
    case PictureRefusal::kNotAPictureName:
        // The offered extensions, joined by ", ", replace %1.
        reason = EditionText(edition, "only pictures named %1 can be used.",
                             "Es können nur Bilder mit den Endungen %1 verwendet werden.")
                     .arg(CImageFileFilter::OfferedExtensions().join(QStringLiteral(", ")));
        break;
    case PictureRefusal::kUnreadable:
        reason = EditionText(edition, "the file cannot be read.", "Die Datei kann nicht gelesen werden.");
        break;
    case PictureRefusal::kNotAFile:
        reason = EditionText(edition, "it is not an ordinary file but a pipe, a device or a socket.",
                             "Es ist keine gewöhnliche Datei, sondern eine Pipe, ein Gerät oder ein Socket.");
        break;
    case PictureRefusal::kFileTooLarge:
        // The limit is ShowArchive::kMaxContentLength, written with the digit grouping of a German
        // or English locale to match the edition.
        reason = EditionText(edition, "the file is larger than a project's archive can hold (at most %1 bytes).",
                             "Die Datei ist größer, als das Archiv eines Projekts aufnehmen kann (höchstens %1 Byte).")
                     .arg(QLocale(IsGermanEdition(edition) ? QLocale::German : QLocale::English)
                              .toString(static_cast<qulonglong>(ShowArchive::kMaxContentLength)));
        break;
    case PictureRefusal::kNotAPicture:
        reason = EditionText(edition, "the file holds no picture in a format the player shows.",
                             "Die Datei enthält kein Bild in einem Format, das der Player zeigt.");
        break;
    case PictureRefusal::kDamaged:
        reason = EditionText(edition, "the picture is damaged or incomplete.",
                             "Das Bild ist beschädigt oder unvollständig.");
        break;
    case PictureRefusal::kTooLarge:
        reason = EditionText(edition, "the picture is too large to be decoded.",
                             "Das Bild ist zu groß, um dekodiert zu werden.");
        break;
    case PictureRefusal::kNotCopied:
        reason = EditionText(edition, "it could not be copied into the project folder.",
                             "Die Datei konnte nicht in den Projektordner kopiert werden.");
        break;
    case PictureRefusal::kNotStored:
        reason = EditionText(edition, "it could not be stored in the project's archive.",
                             "Das Bild konnte nicht im Archiv des Projekts gespeichert werden.");
        break;
    // Neither RefusalOf nor DecodeOfferedPicture produces kNotStored or kNoFreeSlide.
    case PictureRefusal::kNoFreeSlide:
        reason = EditionText(edition, "every slide has a picture already.",
                             "Alle Folien haben bereits ein Bild.");
        break;
    }
    // Only the file name, without its folder, is shown; for example, "/a/b/sky.png" with kDamaged
    // gives "\"sky.png\" cannot be used: the picture is damaged or incomplete." in the English
    // edition.
    return EditionText(edition, "\"%1\" cannot be used: %2", "„%1“ kann nicht verwendet werden: %2")
        .arg(QFileInfo(file).fileName(), reason);
}

OfferedPicture DecodeOfferedPicture(const QString& file, QSize displaySize, DisplayFit fit, Edition edition)
{
    OfferedPicture offer;
    CImageFileFilter filter;
    // The name test comes first, so a file without a picture extension is never opened.
    if (!filter.IsImageFile(file)) {
        offer.refusal = PictureRefusalText(edition, file, PictureRefusal::kNotAPictureName);
    } else if (!offer.picture.LoadFromFile(file, displaySize, fit)) {
        offer.refusal = PictureRefusalText(edition, file, RefusalOf(offer.picture.Fault()));
    }
    return offer;
}

}  // namespace zelba
