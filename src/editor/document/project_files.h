// Copying the files a project folder needs into it: the background sound the author
// chose and the player program, which must run from the folder without the editor.
#pragma once

#include <QString>

#include <cstdint>
#include <functional>

namespace zelba {

// The player program's file name in the editor's folder and in every project folder.
inline constexpr const char* kPlayerProgramName = "zelba";

// What CopyFileInto did.
struct FileCopyOutcome {
    enum class Result {
        kCopied,    // the target now holds the source's bytes and permissions
        kSameFile,  // source and target are one file: left alone
        kNoSource,  // the source is missing, unreadable or no regular file
        kFailed,    // the target could not be written; it is as it was before
        kCancelled, // the progress asked to stop; the target is as it was before
    };
    Result result = Result::kFailed;
    QString reason;  // kNoSource, kFailed: why, in the system's words (may be empty)

    explicit operator bool() const { return result == Result::kCopied; }
};

// Told after each chunk of a copy with the bytes copied so far and the source's size;
// returning false cancels the copy. Called on the thread that copies.
using CopyProgress = std::function<bool(std::uint64_t copied, std::uint64_t total)>;

// A copy handed the progress to report: CopyFileInto, or an import built on it.
using CopyWork = std::function<FileCopyOutcome(const CopyProgress& progress)>;

// Copies `name` from `sourceFolder` (or `name` itself when that is empty) to
// `targetFolder`/name, keeping the source's permissions (the player copy stays
// executable). The copy is written to a temporary file beside the target and renamed
// over it, so the target is replaced whole or not at all: a full disk or a cancel leaves
// no partial file. A symbolic link at the target is replaced, never written through.
// `progress` (may be empty) is told after every chunk and may cancel.
FileCopyOutcome CopyFileInto(const QString& name, const QString& sourceFolder,
                             const QString& targetFolder, const CopyProgress& progress = {});

// Makes `file` usable from `folder`: a file inside the folder is named by its path below
// it; any other file is copied into the folder first (a bare name is copied from
// `editorFolder`). `relative` is that name; true when it names a readable file in the
// folder. An empty `file` gives false and an empty `relative`.
// `copy` (may be nullptr) receives what the copy did; it stays untouched when nothing was
// to be copied. A cancelled copy gives false. `progress` goes to CopyFileInto.
bool ImportIntoProjectFolder(const QString& file, const QString& folder,
                             const QString& editorFolder, QString& relative,
                             FileCopyOutcome* copy = nullptr, const CopyProgress& progress = {});

// The folder to copy the player from, the first that holds it of: the portable player of
// an installed editor (<prefix>/lib/zelba/portable beside <prefix>/bin); the build tree's
// (src/player/portable beside src/editor); the editor's folder; the build tree's plain
// player (src/player); otherwise the editor's folder all the same.
QString PlayerSourceFolder(const QString& editorFolder);

// Copies the player from `sourceFolder` into `targetFolder`, and the folder of libraries a
// portable player keeps beside it (zelba-lib/, with its subfolders) when there is one.
// Each file becomes a hard link to the source where the system allows one (the same file
// system, a file the user may link to), else a copy by CopyFileInto; either replaces the
// target whole, and a symbolic link at the target is replaced, never followed. Gives the
// first failure, else the player's outcome (a link counts as copied).
FileCopyOutcome CopyPlayerInto(const QString& sourceFolder, const QString& targetFolder);

// `path` without the separators it ends with ("/" stays "/").
QString WithoutTrailingSeparator(const QString& path);
// The text before the last "/" or "\", or empty when there is none or it is the first
// character.
QString FolderOfPath(const QString& path);
// The text after the last "/" or "\" (the whole text when there is none above position 0).
QString NameOfPath(const QString& path);

}  // namespace zelba
