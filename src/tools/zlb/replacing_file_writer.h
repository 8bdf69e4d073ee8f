// Writes one file into a folder for zlb extract: the bytes go to a temporary file beside
// it, which is then renamed over the name. A link of that name is replaced, never followed,
// so an extracted entry always lands inside the folder.
#pragma once

#include <cstddef>
#include <optional>
#include <string>

namespace zelba {

// Nothing on success, else the fault in words; on failure no file of that name is touched.
std::optional<std::string> WriteFileReplacing(const std::string& folder, const std::string& name,
                                              const void* data, std::size_t length);

}  // namespace zelba
