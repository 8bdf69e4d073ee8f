/*
 * Shared command-line helpers for zlb's commands. Two functions take the operands of commands that
 * accept no options, and two write the standard error and warning lines. Every usage error goes
 * through ReportUsageError, which adds the command's synopsis from the command table.
 */
#include "tools/zlb/command_context.h"

#include "tools/zlb/argument_parser.h"
#include "tools/zlb/command_table.h"

namespace zelba {

int ReportUsageError(const CommandContext& context, std::string_view message)
{
    context.err << "zlb " << context.name << ": " << message << '\n';
    // The usage line is added only when the command name is in the table.
    if (const ZlbCommand* command = FindZlbCommand(context.name)) {
        context.err << "usage: zlb " << command->name << ' ' << command->synopsis << '\n';
    }
    return kExitUsage;
}

int TakeArchiveOnly(const CommandContext& context, std::string& path)
{
    // No value or flag options are allowed, so any argument such as "-v" is a usage error. An
    // archive whose name starts with '-' must come after "--".
    const ParsedArguments parsed = ParseArguments(context.arguments, {});
    if (!parsed.error.empty()) {
        return ReportUsageError(context, parsed.error);
    }
    if (parsed.operands.empty()) {
        return ReportUsageError(context, "missing ARCHIVE");
    }
    if (parsed.operands.size() > 1) {
        return ReportUsageError(context, "too many arguments");
    }
    path = parsed.operands.front();
    return kExitOk;
}

int TakeArchiveAndItems(const CommandContext& context, std::string_view itemWhat,
                        std::string& path, std::vector<std::string>& items)
{
    const ParsedArguments parsed = ParseArguments(context.arguments, {});
    if (!parsed.error.empty()) {
        return ReportUsageError(context, parsed.error);
    }
    if (parsed.operands.empty()) {
        return ReportUsageError(context, "missing ARCHIVE");
    }
    // Exactly one operand here means the archive was given but no item. Any number of items from
    // one upwards is accepted.
    if (parsed.operands.size() < 2) {
        return ReportUsageError(context, "missing " + std::string(itemWhat));
    }
    path = parsed.operands.front();
    items.assign(parsed.operands.begin() + 1, parsed.operands.end());
    return kExitOk;
}

int ReportFailure(std::ostream& err, std::string_view subject, std::string_view problem)
{
    err << "zlb: " << subject << ": " << problem << '\n';
    return kExitFailure;
}

void ReportWarning(std::ostream& err, std::string_view subject, std::string_view problem)
{
    err << "zlb: " << subject << ": warning: " << problem << '\n';
}

}  // namespace zelba
