/*
 * Splits a command's arguments in one pass. Each argument becomes an operand, a flag, or a value
 * option whose value is taken from the same argument or from the next one. The first usage error
 * stops the parse, and the returned ParsedArguments then carries `error` and whatever was gathered
 * before it. Options land in a map, so a repeated option keeps its last value.
 */
#include "tools/zlb/argument_parser.h"

#include <algorithm>

namespace zelba {
namespace {

bool Contains(const std::vector<std::string_view>& list, std::string_view item)
{
    return std::find(list.begin(), list.end(), item) != list.end();
}

}  // namespace

// This gives "" both for an absent option and for a flag, so Has is what tells the two apart.
std::string ParsedArguments::Value(std::string_view option) const
{
    const auto found = options.find(option);
    return found == options.end() ? std::string() : found->second;
}

ParsedArguments ParseArguments(const std::vector<std::string>& arguments,
                               const std::vector<std::string_view>& valueOptions,
                               const std::vector<std::string_view>& flagOptions)
{
    ParsedArguments parsed;
    bool optionsEnded = false;
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        const std::string& argument = arguments[i];
        // Empty arguments and a lone "-" are operands because they are shorter than two
        // characters. After "--", even "-x" is an operand.
        if (optionsEnded || argument.size() < 2 || argument[0] != '-') {
            parsed.operands.push_back(argument);
            continue;
        }
        if (argument == "--") {
            optionsEnded = true;
            continue;
        }
        // A flag must match the whole argument, so "--quiet=1" falls through and ends as an
        // unknown-option error.
        if (Contains(flagOptions, argument)) {
            parsed.options[argument] = std::string();
            continue;
        }
        std::string option = argument;
        std::string value;
        bool hasValue = false;
        // Only long options split at '=': "--size=640x480" gives option "--size" with value
        // "640x480".
        if (const std::size_t equals = argument.find('='); argument.starts_with("--") &&
                                                           equals != std::string::npos) {
            option = argument.substr(0, equals);
            value = argument.substr(equals + 1);
            hasValue = true;
        } else if (argument[1] != '-' && argument.size() > 2 &&
                   Contains(valueOptions, argument.substr(0, 2))) {
            option = argument.substr(0, 2);
            value = argument.substr(2);
            hasValue = true;
        }
        if (!Contains(valueOptions, option)) {
            parsed.error = "unknown option '" + option + "'";
            return parsed;
        }
        if (!hasValue) {
            if (i + 1 >= arguments.size()) {
                parsed.error = "option '" + option + "' needs a value";
                return parsed;
            }
            // The next argument is taken as the value even when it starts with '-': "-C -x" gives
            // "-C" the value "-x".
            value = arguments[++i];
        }
        // An empty value, as in "--size=" or an empty next argument, counts as a missing value.
        if (value.empty()) {
            parsed.error = "option '" + option + "' needs a value";
            return parsed;
        }
        parsed.options[option] = value;
    }
    return parsed;
}

}  // namespace zelba
