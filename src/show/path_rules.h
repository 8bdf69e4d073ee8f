// Name and path rules shared by everything that handles file names from a show.
#pragma once

#include <string>
#include <string_view>

namespace zelba {

// True for "/" and "\": shows made on Windows use "\", files on Linux use "/".
constexpr bool IsPathSeparator(char c) { return c == '/' || c == '\\'; }

// The text after the last "/" or "\" (the whole text when it holds neither).
std::string_view AfterLastSeparator(std::string_view path);

// An absolute path: "/..." on Linux, or a drive letter, ":" and "\" as written on Windows.
bool IsAbsoluteShowPath(std::string_view path);

// Whether a file name as a show stores it (a sound, a picture) names a file in the
// project folder, beside the archive: a relative path none of whose parts is "..". An
// absolute path, a drive letter or a way out through ".." names a file outside it, which
// a copied project folder does not bring along. Empty is no file at all: false.
bool IsInProjectFolder(std::string_view storedName);

// Turns every "\" into "/", so a stored relative name like "sub\music.mp3" opens on disk.
std::string ToNativeSeparators(std::string_view path);

}  // namespace zelba
