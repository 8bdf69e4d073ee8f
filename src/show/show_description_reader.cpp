#include "show/show_description_reader.h"

#include <cstdint>

#include "show/show_archive.h"
#include "show/show_model.h"

namespace zelba {

ShowDescriptionRead ReadShowDescription(const ShowArchive& archive, ShowModel& show)
{
    std::uint32_t size = 0;
    const std::uint8_t* data = archive.GetData(kShowDescriptionEntry, size);
    if (data == nullptr || size == 0) {
        return ShowDescriptionRead::kMissing;
    }
    // The text only has to be named to be read; the entry's name serves.
    show.Read(kShowDescriptionEntry, data, size);
    return show.version.empty() ? ShowDescriptionRead::kNoVersion : ShowDescriptionRead::kRead;
}

}  // namespace zelba
