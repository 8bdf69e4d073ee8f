// The show in words for zlb info: window, colours, sound, loop and end rule, contact lines,
// and per sheet its picture, transitions, speed, hold time and texts, in UTF-8.
#pragma once

#include <ostream>
#include <string_view>

#include "show/show_archive.h"
#include "show/show_model.h"

namespace zelba {

void WriteShowReport(const ShowModel& show, const ShowArchive& archive,
                     std::string_view archivePath, std::ostream& out);

}  // namespace zelba
