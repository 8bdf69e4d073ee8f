// Windows-1252 text: every show text is held as these bytes; this converts at the edges.
#pragma once

#include <string>
#include <string_view>

namespace zelba {

// Windows-1252 bytes to UTF-8. The five codes that Windows-1252 leaves undefined
// (0x81, 0x8D, 0x8F, 0x90, 0x9D) map to the C1 control characters of the same number,
// as the platform's own conversion does, so every byte survives a round trip.
std::string Windows1252ToUtf8(std::string_view text);

// UTF-8 to Windows-1252 bytes. A character that Windows-1252 cannot hold, and every
// malformed UTF-8 sequence, becomes the replacement byte.
std::string Utf8ToWindows1252(std::string_view text, char replacement = '_');

// True for a byte that stands for a control character: C0, DEL, and the five undefined
// codes, which convert to C1 controls.
bool IsControlCharacter1252(char c);

// Upper-casing of one Windows-1252 byte as the show's name and key comparisons use it:
// a-z, the accented small letters 0xE0-0xFE (not 0xF7), and 0x9A, 0x9C, 0x9E, 0xFF.
// The byte count never changes.
char UpperCase1252(char c);
std::string UpperCase1252(std::string_view text);

}  // namespace zelba
