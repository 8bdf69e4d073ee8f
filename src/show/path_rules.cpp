/*
 * Classifies and rewrites file names stored in a show, treating "/" and "\" alike as separators
 * wherever a path is split or tested. IsInProjectFolder builds on IsAbsoluteShowPath and
 * IsPathSeparator to reject any name that leaves the project folder, and ToNativeSeparators
 * rewrites a kept name so it opens on disk.
 */
#include "show/path_rules.h"

namespace zelba {

std::string_view AfterLastSeparator(std::string_view path)
{
    // Searching for both separators at once means a mixed path such as "a\b/c.wav" still yields
    // "c.wav".
    const std::size_t cut = path.find_last_of("/\\");
    return cut == std::string_view::npos ? path : path.substr(cut + 1);
}

bool IsAbsoluteShowPath(std::string_view path)
{
    if (!path.empty() && path[0] == '/') {
        return true;
    }
    // "C:\x" and "c:/x" both count, but "C:x" fails the size-3 test or the separator check and
    // stays non-absolute here.
    const bool driveLetter = path.size() >= 3 &&
                             ((path[0] >= 'A' && path[0] <= 'Z') || (path[0] >= 'a' && path[0] <= 'z'));
    return driveLetter && path[1] == ':' && IsPathSeparator(path[2]);
}

bool IsInProjectFolder(std::string_view storedName)
{
    // "C:music.mp3" is relative to a drive's folder, not to the project's.
    const bool driveLetter = storedName.size() >= 2 && storedName[1] == ':' &&
                             ((storedName[0] >= 'A' && storedName[0] <= 'Z') ||
                              (storedName[0] >= 'a' && storedName[0] <= 'z'));
    if (storedName.empty() || IsAbsoluteShowPath(storedName) || IsPathSeparator(storedName[0]) || driveLetter) {
        return false;
    }
    // Each part up to the next separator is compared whole, so "a..b" and "..x" pass while
    // "sub/../x" fails at its second part.
    while (!storedName.empty()) {
        const std::size_t cut = storedName.find_first_of("/\\");
        if (storedName.substr(0, cut) == "..") {
            return false;
        }
        if (cut == std::string_view::npos) {
            break;
        }
        storedName.remove_prefix(cut + 1);
    }
    return true;
}

std::string ToNativeSeparators(std::string_view path)
{
    std::string out(path);
    for (char& c : out) {
        if (c == '\\') {
            c = '/';
        }
    }
    return out;
}

}  // namespace zelba
