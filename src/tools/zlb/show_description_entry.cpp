/*
 * Helpers that let zlb commands name the show description entry, read it from a layout-only load,
 * and check its text for hints.
 */
#include "tools/zlb/show_description_entry.h"

#include "show/show_description_reader.h"
#include "tools/zlb/show_description_hint.h"

namespace zelba {

std::string MissingShowDescriptionText()
{
    return "no show description (" + std::string(kShowDescriptionEntry) + ") in the archive";
}

ShowDescriptionRead ReadLoadedShowDescription(ShowArchive& archive, ShowModel& show)
{
    // A layout-only load leaves entry bytes in the file, so the description entry is loaded first
    // and ReadShowDescription sees it as it would in a fully loaded archive.
    archive.LoadEntry(archive.Find(kShowDescriptionEntry));
    return ReadShowDescription(archive, show);
}

std::optional<std::string> ShowDescriptionHintOf(const ShowArchive& archive)
{
    std::uint32_t size = 0;
    const std::uint8_t* data = archive.GetData(kShowDescriptionEntry, size);
    // With no entry of that name, there is no hint.
    if (data == nullptr) {
        return std::nullopt;
    }
    return ShowDescriptionHint(std::string_view(reinterpret_cast<const char*>(data), size));
}

}  // namespace zelba
