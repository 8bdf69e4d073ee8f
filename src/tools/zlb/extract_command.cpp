// zlb extract ARCHIVE [ENTRY...] [-C DIR]: writes entries as files into DIR. Every entry
// is checked before the first file is written, so a refused name leaves DIR untouched.
#include <cstring>
#include <filesystem>
#include <set>
#include <system_error>
#include <vector>

#include "show/show_archive.h"
#include "show/windows1252.h"
#include "tools/zlb/archive_file.h"
#include "tools/zlb/argument_parser.h"
#include "tools/zlb/command_context.h"
#include "tools/zlb/display_text.h"
#include "tools/zlb/entry_file_name.h"
#include "tools/zlb/replacing_file_writer.h"

namespace zelba {
namespace {

// The entries to extract: the named ones (in the order given, each once), or all.
// Nothing when a named entry is missing; the fault is in `fault`.
std::optional<std::vector<int>> SelectEntries(const ShowArchive& archive,
                                              const std::vector<std::string>& names,
                                              std::string& fault)
{
    std::vector<int> selected;
    if (names.empty()) {
        for (int i = 0; i < archive.Count(); ++i) {
            selected.push_back(i);
        }
        return selected;
    }
    std::set<int> seen;
    for (const std::string& name : names) {
        const int index = archive.Find(Utf8ToWindows1252(name));
        if (index < 0) {
            fault = "no entry named \"" + name + "\"";
            return std::nullopt;
        }
        if (seen.insert(index).second) {
            selected.push_back(index);
        }
    }
    return selected;
}

// The bytes of an entry as a file holds them: the whole block, or for the show
// description its text up to the first zero byte.
std::size_t ExtractedLength(const ShowArchive& archive, int index)
{
    const std::uint32_t size = archive.EntrySize(index);
    const std::uint8_t* data = archive.EntryData(index);
    if (data == nullptr) {
        return 0;
    }
    if (IsShowDescriptionEntry(archive.EntryName(index))) {
        const void* zero = std::memchr(data, 0, size);
        return zero == nullptr ? size : static_cast<std::size_t>(
                                            static_cast<const std::uint8_t*>(zero) - data);
    }
    return size;
}

}  // namespace

int RunExtractCommand(const CommandContext& context)
{
    const ParsedArguments parsed = ParseArguments(context.arguments, {"-C", "--directory"});
    if (!parsed.error.empty()) {
        return ReportUsageError(context, parsed.error);
    }
    if (parsed.operands.empty()) {
        return ReportUsageError(context, "missing ARCHIVE");
    }
    const std::string& path = parsed.operands.front();
    const std::vector<std::string> names(parsed.operands.begin() + 1, parsed.operands.end());
    std::string folder = parsed.Has("-C") ? parsed.Value("-C") : parsed.Value("--directory");
    if (folder.empty()) {
        folder = ".";
    }

    ShowArchive archive;
    if (const std::optional<std::string> fault = LoadArchiveFile(path, archive)) {
        return ReportFailure(context.err, path, *fault);
    }
    std::string fault;
    const std::optional<std::vector<int>> selected = SelectEntries(archive, names, fault);
    if (!selected) {
        return ReportFailure(context.err, path, fault);
    }

    std::vector<int> toWrite;
    std::set<std::string> fileNames;
    for (const int index : *selected) {
        const std::string name = archive.EntryName(index);
        if (const std::optional<std::string> unsafe = UnsafeEntryFileName(name)) {
            return ReportFailure(context.err, path,
                                 "refusing to extract entry " + QuotedDisplayText(name) + ": " +
                                     *unsafe + "; nothing was extracted");
        }
        // A name stored twice is extracted once, from its first entry, which is the one
        // the player finds.
        if (!fileNames.insert(EntryFileName(name)).second) {
            context.err << "zlb: " << path << ": entry " << QuotedDisplayText(name)
                        << " is stored twice; only the first was extracted\n";
            continue;
        }
        toWrite.push_back(index);
    }

    std::error_code error;
    std::filesystem::create_directories(folder, error);
    if (error || !std::filesystem::is_directory(folder, error)) {
        return ReportFailure(context.err, folder, "cannot use this as the target directory");
    }
    for (const int index : toWrite) {
        const std::optional<std::string> writeFault =
            WriteFileReplacing(folder, EntryFileName(archive.EntryName(index)),
                               archive.EntryData(index), ExtractedLength(archive, index));
        if (writeFault) {
            return ReportFailure(context.err, path, *writeFault);
        }
    }
    return kExitOk;
}

}  // namespace zelba
