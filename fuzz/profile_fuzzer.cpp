// Fuzz target: a profile text begun with arbitrary bytes, then read by section and key as
// the show loader reads it, and written to.
#include <cstddef>
#include <cstdint>
#include <string>

#include "show/leading_number.h"
#include "show/profile_text.h"
#include "show/show_description_reader.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    zelba::ProfileText profile;
    profile.Begin(zelba::kShowDescriptionEntry, false, data, size);
    static const char* const kSections[] = {"GLOBAL", "SHEET1", "SHEET20", "CONTACT", "", "[", "]"};
    static const char* const kKeys[] = {"VERSION", "IMAGEFILE", "DELAY", "TEXT1", "COLOR", "", "="};
    unsigned sum = 0;
    for (const char* section : kSections) {
        for (const char* key : kKeys) {
            sum += static_cast<unsigned>(profile.GetString(section, key, "default").size());
            sum += static_cast<unsigned>(profile.GetInt(section, key, 7));
            sum += profile.GetColour(section, key, 0x123456u);
        }
    }
    // A section and key taken from the input itself.
    if (size >= 2) {
        const std::string section(reinterpret_cast<const char*>(data), size / 2 > 40 ? 40 : size / 2);
        const std::string key(reinterpret_cast<const char*>(data) + size / 2, 1);
        sum += static_cast<unsigned>(profile.GetString(section, key, "").size());
        profile.PutString(section, key, section);
        profile.PutInt(section, "N", static_cast<int>(size));
        profile.PutColour("GLOBAL", "COLOR", sum);
    }
    profile.End();
    std::size_t length = 0;
    (void)profile.GetText(length);
    sum += static_cast<unsigned>(zelba::ParseLeadingInt(
        std::string_view(reinterpret_cast<const char*>(data), size)));
    return static_cast<int>(sum & 0);
}
