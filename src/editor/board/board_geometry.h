// The slide board's 5 x 4 cells of 140 x 105 pixels, 10 pixels apart and from the edges.
#pragma once

#include <QPoint>
#include <QRect>

namespace zelba {

inline constexpr int kBoardColumns = 5;
inline constexpr int kBoardCellCount = 20;
inline constexpr int kCellWidth = 140;
inline constexpr int kCellHeight = 105;
inline constexpr int kCellMargin = 10;
// The client area the whole board needs.
inline constexpr int kBoardWidth = kCellMargin + kBoardColumns * (kCellWidth + kCellMargin);
inline constexpr int kBoardHeight = kCellMargin + 4 * (kCellHeight + kCellMargin);

// Cell `index` (0..19): left 10 + 150 * (index mod 5), top 10 + 115 * (index div 5).
constexpr QRect BoardCell(int index)
{
    return QRect(kCellMargin + (kCellWidth + kCellMargin) * (index % kBoardColumns),
                 kCellMargin + (kCellHeight + kCellMargin) * (index / kBoardColumns),
                 kCellWidth, kCellHeight);
}

// The first cell that contains `point` (right and bottom edges excluded), or -1.
inline int BoardCellAt(QPoint point)
{
    for (int index = 0; index < kBoardCellCount; ++index) {
        if (BoardCell(index).contains(point)) {
            return index;
        }
    }
    return -1;
}

}  // namespace zelba
