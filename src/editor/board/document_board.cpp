/*
 * Reads a picture entry's bytes from the project archive and applies a text style to a single
 * sheet, working through CZelbaMakerDoc for the lookup, the read and the sheet write.
 */
#include "editor/board/document_board.h"

namespace zelba {

std::optional<QByteArray> DocumentBoard::PictureBytes(const std::string& entryName) const
{
    // Read straight from the archive (its file, mostly) into the bytes handed on.
    const ShowArchive& archive = document_.Archive();
    const int index = archive.Find(entryName);
    if (index < 0) {
        return std::nullopt;
    }
    // The buffer is sized from the entry and filled in place. A missing entry and a failed read
    // both give nullopt.
    QByteArray bytes(static_cast<qsizetype>(archive.EntrySize(index)), Qt::Uninitialized);
    if (!archive.ReadEntryInto(index, reinterpret_cast<std::uint8_t*>(bytes.data()))) {
        return std::nullopt;
    }
    return bytes;
}

bool DocumentBoard::HasPicture(const std::string& entryName) const
{
    return document_.HasEntry(entryName);
}

void DocumentBoard::ApplyTextStyleToSheet(int index, int textIndex)
{
    // The sheet is copied, restyled and written back through SetSheet, not edited inside the
    // document.
    SheetRecord sheet;
    sheet.CopyFrom(document_.Sheet(index));
    sheet.ApplyTextStyleToSheet(textIndex);
    document_.SetSheet(index, sheet);
}

}  // namespace zelba
