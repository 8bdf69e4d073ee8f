// Fuzz target: a profile text begun with arbitrary bytes, then read by section and key as
// the show loader reads it, plainly and with its lookups prepared (the answers must agree),
// and written to.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <iterator>
#include <string>
#include <vector>

#include "show/leading_number.h"
#include "show/profile_text.h"
#include "show/show_description_reader.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    zelba::ProfileText profile;
    profile.Begin(zelba::kShowDescriptionEntry, false, data, size);
    static const char* const kSections[] = {"GLOBAL", "SHEET1", "SHEET20", "CONTACT", "", "[", "]"};
    static const char* const kKeys[] = {"VERSION", "IMAGEFILE", "DELAY", "TEXT1", "COLOR", "", "="};
    std::vector<std::string> sections(std::begin(kSections), std::end(kSections));
    std::vector<std::string> keys(std::begin(kKeys), std::end(kKeys));
    // A section and key taken from the input itself.
    std::string inputSection;
    std::string inputKey;
    if (size >= 2) {
        inputSection.assign(reinterpret_cast<const char*>(data), size / 2 > 40 ? 40 : size / 2);
        inputKey.assign(reinterpret_cast<const char*>(data) + size / 2, 1);
        sections.push_back(inputSection);
        keys.push_back(inputKey);
    }
    // The same text with its lookups prepared must answer the same.
    zelba::ProfileText prepared;
    prepared.Begin("ZELBA.INI", false, data, size);
    prepared.PrepareLookups(sections, keys);
    unsigned sum = 0;
    for (const std::string& section : sections) {
        for (const std::string& key : keys) {
            const std::string value = profile.GetString(section, key, "default");
            if (prepared.GetString(section, key, "default") != value) {
                std::fprintf(stderr, "prepared lookup differs\n");
                __builtin_trap();
            }
            sum += static_cast<unsigned>(value.size());
            sum += static_cast<unsigned>(profile.GetInt(section, key, 7));
            sum += profile.GetColour(section, key, 0x123456u);
        }
    }
    if (size >= 2) {
        const std::string& section = inputSection;
        const std::string& key = inputKey;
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
