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
    std::vector<std::string> upperSections;
    upperSections.reserve(sections.size());
    for (const std::string& section : sections) {
        upperSections.push_back(UpperCase1252(section));
    }
    std::vector<std::string> upperKeys;
    upperKeys.reserve(keys.size());
    for (const std::string& key : keys) {
        upperKeys.push_back(UpperCase1252(key));
    }
    index_.emplace(upperText_, upperSections, upperKeys);
}

bool ProfileText::FindKeyPattern(std::string_view upperSection, std::string_view keyPattern,
                                 std::size_t& keyAt) const
{
    using Answer = ProfileLookupIndex::Answer;
    ProfileLookupIndex::Block block;
    const Answer sectionAnswer = index_ ? index_->FindSection(upperSection, block) : Answer::NotIndexed;
    if (sectionAnswer == Answer::Missing) {
        return false;
    }
    if (sectionAnswer == Answer::NotIndexed) {
        const std::string sectionPattern = "\r\n[" + std::string(upperSection) + "]";
        if (lastBlock_.pattern != sectionPattern) {
            lastBlock_.pattern = sectionPattern;
            const std::size_t sectionAt = upperText_.find(sectionPattern);
            // The block runs from the "[" of the header to the next line that opens a section.
            lastBlock_.start = sectionAt == std::string::npos ? std::string::npos : sectionAt + 2;
            lastBlock_.end = sectionAt == std::string::npos ? 0 : upperText_.find("\r\n[", sectionAt + 2);
            if (lastBlock_.end == std::string::npos) {
                lastBlock_.end = upperText_.size();
            }
        }
        if (lastBlock_.start == std::string::npos) {
            return false;
        }
        block = ProfileLookupIndex::Block{lastBlock_.start, lastBlock_.end, -1};
    }
    if (index_) {
        const Answer keyAnswer =
            index_->FindKey(upperText_, block, keyPattern.substr(0, keyPattern.size() - 1), keyAt);
        if (keyAnswer != Answer::NotIndexed) {
            return keyAnswer == Answer::Found;
        }
    }
    // The key may match anywhere in the block, even inside a longer key.
    const std::string_view blockText(upperText_.data() + block.start, block.end - block.start);
    const std::size_t at = blockText.find(keyPattern);
    if (at == std::string_view::npos) {
        return false;
    }
    keyAt = block.start + at;
    return true;
}

std::string ProfileText::FindValue(std::string_view section, std::string_view key,
                                   std::string_view defaultValue, std::size_t bufferSize) const
{
    const std::string keyPattern = UpperCase1252(std::string(key) + "=");
    std::size_t keyAt = 0;
    if (!FindKeyPattern(UpperCase1252(section), keyPattern, keyAt)) {
        return std::string(defaultValue);
    }
    // The value runs to the line's end, but no further than the read buffer holds: a
    // longer value is cut to it, keeping its terminating zero.
    const std::size_t valueStart = keyAt + keyPattern.size();
    const std::size_t window = std::min(text_.size() - valueStart, bufferSize);
    const std::size_t lineEnd = std::string_view(text_).substr(valueStart, window).find(kLineEnd);
    const std::size_t length = std::min(lineEnd == std::string_view::npos ? window : lineEnd, bufferSize - 1);
    if (length == 0) {
        return std::string(defaultValue);
    }
    return text_.substr(valueStart, length);
}

std::string ProfileText::GetString(std::string_view section, std::string_view key,
                                   std::string_view defaultValue) const
{
    if (entryName_.empty()) {
        return std::string(defaultValue);
    }
    return FindValue(section, key, defaultValue, kTextBufferSize);
}

int ProfileText::GetInt(std::string_view section, std::string_view key, int defaultValue) const
{
    if (entryName_.empty()) {
        return defaultValue;
    }
    return ParseLeadingInt(FindValue(section, key, std::to_string(defaultValue), kNumberBufferSize));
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
