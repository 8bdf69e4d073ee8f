#include "tools/zlb/show_description_entry.h"

namespace zelba {

std::optional<std::string> ReadShowDescription(const ShowArchive& archive, ShowModel& show)
{
    std::uint32_t size = 0;
    const std::uint8_t* data = archive.GetData(kShowDescriptionName, size);
    if (data == nullptr) {
        return "no show description (ZELBA.INI) in the archive";
    }
    show.Reset();
    show.Read(kShowDescriptionName, data, size);
    return std::nullopt;
}

}  // namespace zelba
