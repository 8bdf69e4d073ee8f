// The zlb program as a function: parses the command name, handles --help and --version,
// and runs the command from the table. main() only hands over argv and the streams.
#pragma once

#include <ostream>
#include <string>
#include <vector>

namespace zelba {

// `arguments` are the program's arguments without the program name. Returns the exit code.
int RunZlb(const std::vector<std::string>& arguments, std::ostream& out, std::ostream& err);

}  // namespace zelba
