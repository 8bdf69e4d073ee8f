// The fixed sizes of a show: sheets, texts per sheet, archive entries and their names.
#pragma once

namespace zelba {

inline constexpr int kSheetCount = 20;
inline constexpr int kTextsPerSheet = 20;
inline constexpr int kMaxEntries = 24;
inline constexpr int kEntryNameLength = 24;

}  // namespace zelba
