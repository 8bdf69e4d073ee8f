#include "tools/zlb/show_description_entry.h"

#include "tools/zlb/show_description_hint.h"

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

std::optional<std::string> ShowDescriptionHintOf(const ShowArchive& archive)
{
    std::uint32_t size = 0;
    const std::uint8_t* data = archive.GetData(kShowDescriptionName, size);
    if (data == nullptr) {
        return std::nullopt;
    }
    return ShowDescriptionHint(std::string_view(reinterpret_cast<const char*>(data), size));
}

}  // namespace zelba
