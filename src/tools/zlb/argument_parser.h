// Splits a command's arguments into operands and options. Options may stand anywhere
// among the operands; "--" ends them, and "-" alone is an operand.
#pragma once

#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace zelba {

struct ParsedArguments {
    std::vector<std::string> operands;
    std::map<std::string, std::string, std::less<>> options;  // option -> value ("" for a flag)
    std::string error;                                         // set on a usage error

    bool Has(std::string_view option) const { return options.find(option) != options.end(); }
    std::string Value(std::string_view option) const;
};

// `valueOptions` take a value: "-C DIR" or "-CDIR" for a one-letter option, "--name=V"
// or "--name V" for a long one. `flagOptions` take none. Any other option is an error.
ParsedArguments ParseArguments(const std::vector<std::string>& arguments,
                               const std::vector<std::string_view>& valueOptions,
                               const std::vector<std::string_view>& flagOptions = {});

}  // namespace zelba
