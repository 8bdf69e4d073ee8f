// An INI-style text held in memory (the show description) with typed get and put of
// text, integer and colour values by section and key.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "show/colour.h"
#include "show/profile_lookup_index.h"

namespace zelba {

class ProfileText {
public:
    static constexpr std::size_t kTextBufferSize = 1024;    // values up to 1023 bytes
    static constexpr std::size_t kNumberBufferSize = 255;   // integers up to 254 bytes

    // Starts a text named `entryName`. With `createNew` the text becomes one CR LF;
    // otherwise, given data, it becomes CR LF, the data up to its first zero byte (the
    // last byte of the buffer never counts), and "\r\n[]\r\n". Without data it stays.
    void Begin(std::string_view entryName, bool createNew, const void* data = nullptr,
               std::size_t length = 0);
    // Appends CR LF and two blanks.
    void End();

    const char* GetText(std::size_t& length) const;
    const std::string& Text() const { return text_; }

    // Names the sections and keys about to be read: each of those sections is then found,
    // and each of those keys in it, by one pass over the text, so that a lookup costs
    // little however large the text. The values read are the same with or without.
    // Begin, End and every Put forget it.
    void PrepareLookups(const std::vector<std::string>& sections, const std::vector<std::string>& keys);

    // Whether the text holds the section (never while unnamed).
    bool HasSection(std::string_view section) const;
    // The value of section/key, or `defaultValue` when unnamed, missing or empty.
    std::string GetString(std::string_view section, std::string_view key,
                          std::string_view defaultValue) const;
    int GetInt(std::string_view section, std::string_view key, int defaultValue) const;
    Colour GetColour(std::string_view section, std::string_view key, Colour defaultValue) const;

    // Appends "KEY=value" CR LF, preceded by a "[SECTION]" header when the section differs
    // from the one written last. Section and key are upper-cased.
    void PutString(std::string_view section, std::string_view key, std::string_view value);
    void PutInt(std::string_view section, std::string_view key, int value);
    void PutColour(std::string_view section, std::string_view key, Colour colour);

private:
    // The value of section/key in the text, up to the read buffer's size less its
    // terminating zero; none when unnamed, missing or empty.
    std::optional<std::string_view> FindValue(std::string_view section, std::string_view key,
                                              std::size_t bufferSize) const;

    // Where the section last asked for lies; reads go section by section, so this spares
    // most searches. Any change to the text forgets it (not safe across threads).
    struct SectionBlock {
        bool known = false;
        std::string name;  // as the caller gave it
        bool found = false;
        ProfileLookupIndex::Block block;
    };
    const SectionBlock& LocateSection(std::string_view section) const;
    // Where the first "KEY=" of the section begins in the text.
    bool LocateKey(const SectionBlock& section, std::string_view key, std::size_t& keyAt) const;
    void ForgetSectionBlock()
    {
        lastBlock_.known = false;
        index_.reset();
    }

    std::string entryName_;
    std::string text_;
    std::string upperText_;  // same length and positions as text_
    std::string lastSection_;
    mutable SectionBlock lastBlock_;
    mutable std::optional<ProfileLookupIndex> index_;  // locates keys on first use
};

}  // namespace zelba
