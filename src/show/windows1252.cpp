/*
 * Converts between Windows-1252 bytes and UTF-8, and classifies and upper-cases single bytes.
 * Bytes below 0x80 and from 0xA0 to 0xFF equal their code points, and only 0x80 to 0x9F go through
 * kHighControls, both when encoding and when decoding. Decoding checks each UTF-8 sequence and
 * writes one replacement byte for every malformed sequence or unmappable character.
 */
#include "show/windows1252.h"

#include <array>
#include <cstdint>

namespace zelba {
namespace {

// Code points of the bytes 0x80 to 0x9F. The five undefined codes keep their own number
// (C1 controls), as the platform's conversion does.
constexpr std::array<char32_t, 32> kHighControls = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,
    0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,
};

// Every code point passed here comes from a byte or from kHighControls, so all are below 0x10000
// and no four-byte form is needed. For example, 0x20AC gives E2 82 AC.
void AppendUtf8(std::string& out, char32_t cp)
{
    if (cp < 0x80) {
        out.push_back(static_cast<char>(cp));
    } else if (cp < 0x800) {
        out.push_back(static_cast<char>(0xC0 | (cp >> 6)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    } else {
        out.push_back(static_cast<char>(0xE0 | (cp >> 12)));
        out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    }
}

// The Windows-1252 byte for a code point, or -1 when it has none.
int ByteFor(char32_t cp)
{
    if (cp < 0x80 || (cp >= 0xA0 && cp <= 0xFF)) {
        return static_cast<int>(cp);
    }
    // A linear search of the 32 entries; the five undefined codes map back to themselves, so
    // U+0081 gives 0x81.
    for (std::size_t i = 0; i < kHighControls.size(); ++i) {
        if (kHighControls[i] == cp) {
            return static_cast<int>(0x80 + i);
        }
    }
    return -1;
}

// Decodes one UTF-8 sequence at text[pos]; returns the code point or -1 when malformed,
// and advances pos past the bytes it consumed (at least one).
long DecodeUtf8(std::string_view text, std::size_t& pos)
{
    const auto lead = static_cast<std::uint8_t>(text[pos++]);
    if (lead < 0x80) {
        return lead;
    }
    int extra = 0;
    char32_t cp = 0;
    char32_t minimum = 0;
    // Leads 0xC0 and 0xC1 could only encode ASCII in two bytes, and leads from 0xF5 up go past
    // U+10FFFF, so they fall to the malformed branch along with stray continuation bytes.
    if (lead >= 0xC2 && lead <= 0xDF) {
        extra = 1, cp = lead & 0x1F, minimum = 0x80;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        extra = 2, cp = lead & 0x0F, minimum = 0x800;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        extra = 3, cp = lead & 0x07, minimum = 0x10000;
    } else {
        return -1;
    }
    for (int i = 0; i < extra; ++i) {
        if (pos >= text.size()) {
            return -1;
        }
        const auto next = static_cast<std::uint8_t>(text[pos]);
        // A byte that does not continue the sequence is not consumed, so the next call starts a
        // new sequence at it.
        if ((next & 0xC0) != 0x80) {
            return -1;
        }
        cp = (cp << 6) | (next & 0x3F);
        ++pos;
    }
    // Rejects overlong forms such as E0 80 80 (which decodes to 0, below 0x800), values past
    // U+10FFFF and UTF-16 surrogates.
    if (cp < minimum || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) {
        return -1;
    }
    return static_cast<long>(cp);
}

}  // namespace

std::string Windows1252ToUtf8(std::string_view text)
{
    std::string out;
    // A quarter extra is reserved because bytes above 0x7F grow to two or three bytes.
    out.reserve(text.size() + text.size() / 4);
    for (const char c : text) {
        const auto byte = static_cast<std::uint8_t>(c);
        if (byte >= 0x80 && byte < 0xA0) {
            AppendUtf8(out, kHighControls[byte - 0x80]);
        } else {
            AppendUtf8(out, byte);
        }
    }
    return out;
}

std::string Utf8ToWindows1252(std::string_view text, char replacement)
{
    std::string out;
    out.reserve(text.size());
    std::size_t pos = 0;
    while (pos < text.size()) {
        const long cp = DecodeUtf8(text, pos);
        // A four-byte character such as an emoji has no byte, so it becomes a single replacement
        // byte, not four.
        const int byte = cp < 0 ? -1 : ByteFor(static_cast<char32_t>(cp));
        out.push_back(byte < 0 ? replacement : static_cast<char>(byte));
    }
    return out;
}

bool IsControlCharacter1252(char c)
{
    const auto byte = static_cast<std::uint8_t>(c);
    // An undefined code is exactly one whose table entry equals its own byte, such as 0x81; 0x80
    // maps to U+20AC and is no control.
    return byte < 0x20 || byte == 0x7F ||
           (byte >= 0x80 && byte < 0xA0 && kHighControls[byte - 0x80] == byte);
}

char UpperCase1252(char c)
{
    const auto byte = static_cast<std::uint8_t>(c);
    if (byte >= 'a' && byte <= 'z') {
        return static_cast<char>(byte - 0x20);
    }
    // 0xF7 is the division sign and has no capital, and 0xFF's capital lies at 0x9F, which the
    // switch below handles.
    if (byte >= 0xE0 && byte <= 0xFE && byte != 0xF7) {
        return static_cast<char>(byte - 0x20);
    }
    switch (byte) {
    case 0x9A: return static_cast<char>(0x8A);  // s caron
    case 0x9C: return static_cast<char>(0x8C);  // oe
    case 0x9E: return static_cast<char>(0x8E);  // z caron
    case 0xFF: return static_cast<char>(0x9F);  // y diaeresis
    default: return c;
    }
}

std::string UpperCase1252(std::string_view text)
{
    std::string out(text);
    for (char& c : out) {
        c = UpperCase1252(c);
    }
    return out;
}

}  // namespace zelba
