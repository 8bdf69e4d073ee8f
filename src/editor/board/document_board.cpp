#include "editor/board/document_board.h"

namespace zelba {

std::optional<QByteArray> DocumentBoard::PictureBytes(const std::string& entryName) const
{
    std::uint32_t size = 0;
    const std::uint8_t* data = document_.GetData(entryName, size);
    if (data == nullptr) {
        return std::nullopt;
    }
    return QByteArray(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
}

bool DocumentBoard::HasPicture(const std::string& entryName) const
{
    std::uint32_t size = 0;
    return document_.GetData(entryName, size) != nullptr;
}

void DocumentBoard::ApplyTextStyleToSheet(int index, int textIndex)
{
    SheetRecord sheet;
    sheet.CopyFrom(document_.Sheet(index));
    sheet.ApplyTextStyleToSheet(textIndex);
    document_.SetSheet(index, sheet);
}

}  // namespace zelba
