// The table of zlb's commands: name, synopsis, one-line summary and the function that runs
// it. A new command is one row in command_table.cpp plus its own source file.
#pragma once

#include <span>
#include <string_view>

#include "tools/zlb/command_context.h"

namespace zelba {

using CommandFunction = int (*)(const CommandContext& context);

struct ZlbCommand {
    std::string_view name;
    std::string_view synopsis;  // the arguments after "zlb NAME"
    std::string_view summary;   // one line for --help
    CommandFunction run;
};

std::span<const ZlbCommand> ZlbCommands();

// The command of that name, or nullptr.
const ZlbCommand* FindZlbCommand(std::string_view name);

}  // namespace zelba
