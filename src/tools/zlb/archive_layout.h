// Tells in words what is wrong with a show archive file: missing, not an archive, cut
// short, damaged records, or bytes after the last entry. The archive reader only says
// whether it could read; zlb names the fault.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace zelba {

// Bytes after the last entry: the players read such an archive, so only zlb check calls
// them a fault.
enum class TrailingBytes { Tolerated, Fault };

// Bytes a diagnosis looks at: header, count record and a full directory of 24 entries.
inline constexpr std::size_t kArchiveLayoutPrefixSize = 32 + 16 + 24 * 48;

// The first fault of an archive whose first bytes are `leadingBytes` (up to
// kArchiveLayoutPrefixSize of them, fewer when the file is shorter) and whose whole
// length is `fileSize`; nothing when the layout is whole.
std::optional<std::string> DiagnoseArchiveLayout(std::string_view leadingBytes,
                                                  std::uint64_t fileSize,
                                                  TrailingBytes trailing = TrailingBytes::Fault);

// The same for a file, plus the faults of the file itself (missing, unreadable, a folder,
// not a regular file). Reads only the leading bytes.
std::optional<std::string> DiagnoseArchiveFile(const std::string& path,
                                               TrailingBytes trailing = TrailingBytes::Fault);

}  // namespace zelba
