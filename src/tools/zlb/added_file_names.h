// The entry names of the files one `zlb add` is given, checked before anything is added:
// a name that extract would refuse, and two different files that would become the same
// entry (the later one would silently replace the earlier one).
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace zelba {

struct AddedNameFault {
    std::string subject;  // the file, or the archive for a clash between two files
    std::string problem;
};

// The first fault among `files` (paths of existing regular files), or nothing. Entry
// names are compared as the archive finds them (letter case ignored); the same file
// named twice is no clash.
std::optional<AddedNameFault> CheckAddedFileNames(const std::vector<std::string>& files,
                                                  const std::string& archivePath);

}  // namespace zelba
