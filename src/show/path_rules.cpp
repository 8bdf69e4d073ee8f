#include "show/path_rules.h"

namespace zelba {

std::string_view AfterLastSeparator(std::string_view path)
{
    const std::size_t cut = path.find_last_of("/\\");
    return cut == std::string_view::npos ? path : path.substr(cut + 1);
}

bool IsAbsoluteShowPath(std::string_view path)
{
    if (!path.empty() && path[0] == '/') {
        return true;
    }
    const bool driveLetter = path.size() >= 3 &&
                             ((path[0] >= 'A' && path[0] <= 'Z') || (path[0] >= 'a' && path[0] <= 'z'));
    return driveLetter && path[1] == ':' && IsPathSeparator(path[2]);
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
