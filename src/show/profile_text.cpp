#include "show/profile_text.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "show/leading_number.h"
#include "show/windows1252.h"

namespace zelba {
namespace {

constexpr std::string_view kLineEnd = "\r\n";
// Added after a text that is read, so that its last section ends at a line opening one.
constexpr std::string_view kSectionMarker = "\r\n[]\r\n";
// Added by End.
constexpr std::string_view kEnding = "\r\n  ";

// A line break or zero byte inside a value would end it early on reading, or forge
// further keys; such characters are written as blanks.
std::string SingleLine(std::string_view value)
{
    std::string out(value);
    std::replace_if(out.begin(), out.end(), [](char c) { return c == '\r' || c == '\n' || c == '\0'; }, ' ');
    return out;
}

int HexDigitOf(char c)
{
    return static_cast<unsigned char>(UpperCase1252(c)) - '0';
}

int ByteOfPair(char high, char low)
{
    auto digit = [](char c) {
        int value = HexDigitOf(c);
        if (value < 0 || value > 9) {
            value -= 7;  // 'A'..'F' -> 10..15
        }
        return value;
    };
    return (16 * digit(high) + digit(low)) & 0xFF;
}

}  // namespace

void ProfileText::Begin(std::string_view entryName, bool createNew, const void* data, std::size_t length)
{
    entryName_ = entryName;
    lastSection_.clear();
    ForgetSectionBlock();
    if (createNew) {
        text_ = kLineEnd;
        upperText_ = kLineEnd;
        return;
    }
    if (data == nullptr) {
        return;
    }
    // The buffer's last byte never counts, as if it were the terminating zero.
    const auto* bytes = static_cast<const char*>(data);
    const std::size_t usable = length > 0 ? length - 1 : 0;
    const std::size_t contentLength = strnlen(bytes, usable);
    // Both copies are made at their final size (End's ending included): a show description
    // may be close to 100 MB, and growing a string would hold it twice for a moment.
    const std::size_t finalLength = kLineEnd.size() + contentLength + kSectionMarker.size() + kEnding.size();
    text_.clear();
    text_.reserve(finalLength);
    text_.append(kLineEnd).append(bytes, contentLength).append(kSectionMarker);
    upperText_.clear();
    upperText_.reserve(finalLength);
    upperText_.append(text_);
    for (char& c : upperText_) {
        c = UpperCase1252(c);
    }
}

void ProfileText::End()
{
    text_.append(kEnding);
    upperText_.append(kEnding);
    ForgetSectionBlock();
}

const char* ProfileText::GetText(std::size_t& length) const
{
    length = text_.size();
    return text_.c_str();
}

void ProfileText::PrepareLookups(const std::vector<std::string>& sections, const std::vector<std::string>& keys)
{
    index_.emplace(upperText_, sections, keys);
    lastBlock_.known = false;
}

const ProfileText::SectionBlock& ProfileText::LocateSection(std::string_view section) const
{
    if (lastBlock_.known && lastBlock_.name == section) {
        return lastBlock_;
    }
    lastBlock_.known = true;
    lastBlock_.name = section;
    lastBlock_.found = false;
    std::string buffer;
    const std::string_view upperSection = UpperCasedName(section, buffer);
    using Answer = ProfileLookupIndex::Answer;
    const Answer answer = index_ ? index_->FindSection(upperSection, lastBlock_.block) : Answer::NotIndexed;
    if (answer != Answer::NotIndexed) {
        lastBlock_.found = answer == Answer::Found;
        return lastBlock_;
    }
    const std::string pattern = "\r\n[" + std::string(upperSection) + "]";
    const std::size_t sectionAt = upperText_.find(pattern);
    if (sectionAt != std::string::npos) {
        // The block runs from the "[" of the header to the next line that opens a section.
        std::size_t end = upperText_.find("\r\n[", sectionAt + 2);
        if (end == std::string::npos) {
            end = upperText_.size();
        }
        lastBlock_.found = true;
        lastBlock_.block = ProfileLookupIndex::Block{sectionAt + 2, end, -1};
    }
    return lastBlock_;
}

bool ProfileText::LocateKey(const SectionBlock& section, std::string_view key, std::size_t& keyAt) const
{
    std::string buffer;
    const std::string_view upperKey = UpperCasedName(key, buffer);
    if (index_) {
        using Answer = ProfileLookupIndex::Answer;
        const Answer answer = index_->FindKey(upperText_, section.block, upperKey, keyAt);
        if (answer != Answer::NotIndexed) {
            return answer == Answer::Found;
        }
    }
    // The key may match anywhere in the block, even inside a longer key.
    const std::string pattern = std::string(upperKey) + "=";
    const ProfileLookupIndex::Block& block = section.block;
    const std::size_t at = std::string_view(upperText_).substr(block.start, block.end - block.start).find(pattern);
    if (at == std::string_view::npos) {
        return false;
    }
    keyAt = block.start + at;
    return true;
}

std::optional<std::string_view> ProfileText::FindValue(std::string_view section, std::string_view key,
                                                       std::size_t bufferSize) const
{
    if (entryName_.empty()) {
        return std::nullopt;
    }
    const SectionBlock& block = LocateSection(section);
    std::size_t keyAt = 0;
    if (!block.found || !LocateKey(block, key, keyAt)) {
        return std::nullopt;
    }
    // The value runs to the line's end, but no further than the read buffer holds: a
    // longer value is cut to it, keeping its terminating zero.
    const std::size_t valueStart = keyAt + key.size() + 1;
    const std::size_t window = std::min(text_.size() - valueStart, bufferSize);
    const std::string_view value = std::string_view(text_).substr(valueStart, window);
    const std::size_t lineEnd = value.find(kLineEnd);
    const std::size_t length = std::min(lineEnd == std::string_view::npos ? value.size() : lineEnd, bufferSize - 1);
    if (length == 0) {
        return std::nullopt;
    }
    return value.substr(0, length);
}

bool ProfileText::HasSection(std::string_view section) const
{
    return !entryName_.empty() && LocateSection(section).found;
}

std::string ProfileText::GetString(std::string_view section, std::string_view key,
                                   std::string_view defaultValue) const
{
    const std::optional<std::string_view> value = FindValue(section, key, kTextBufferSize);
    return std::string(value ? *value : defaultValue);
}

int ProfileText::GetInt(std::string_view section, std::string_view key, int defaultValue) const
{
    // The default read back from its text is the default itself.
    const std::optional<std::string_view> value = FindValue(section, key, kNumberBufferSize);
    return value ? ParseLeadingInt(*value) : defaultValue;
}

Colour ProfileText::GetColour(std::string_view section, std::string_view key, Colour defaultValue) const
{
    // A missing key yields "#000000", so it reads as black, not as the default.
    const std::string value = GetString(section, key, "#000000");
    if (value.size() <= 6) {
        return defaultValue;
    }
    return MakeColour(ByteOfPair(value[1], value[2]), ByteOfPair(value[3], value[4]),
                      ByteOfPair(value[5], value[6]));
}

void ProfileText::PutString(std::string_view section, std::string_view key, std::string_view value)
{
    const std::string upperSection = UpperCase1252(section);
    std::string added;
    if (upperSection != lastSection_) {
        lastSection_ = upperSection;
        added.append("\r\n[").append(upperSection).append("]\r\n");
    }
    added.append(UpperCase1252(key)).append("=").append(SingleLine(value)).append(kLineEnd);
    text_.append(added);
    upperText_.append(UpperCase1252(added));
    ForgetSectionBlock();
}

void ProfileText::PutInt(std::string_view section, std::string_view key, int value)
{
    PutString(section, key, std::to_string(value));
}

void ProfileText::PutColour(std::string_view section, std::string_view key, Colour colour)
{
    char text[16];
    std::snprintf(text, sizeof text, "#%06x",
                  static_cast<unsigned>((ColourRed(colour) << 16) | (ColourGreen(colour) << 8) | ColourBlue(colour)));
    PutString(section, key, text);
}

}  // namespace zelba
