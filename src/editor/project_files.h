// Copying the files a project folder needs into it: the background sound the author
// chose and the player program, which must run from the folder without the editor.
#pragma once

#include <QString>

namespace zelba {

// The player program's file name in the editor's folder and in every project folder.
inline constexpr const char* kPlayerProgramName = "zelba";

// Copies `name` from `sourceFolder` (or `name` itself when that is empty) to
// `targetFolder`/name in chunks of 4048 bytes, keeping the source's permissions (the
// player copy stays executable). False when the source is missing or unreadable, names
// the same file as the target, is empty, or the target cannot be written.
bool CopyFileInto(const QString& name, const QString& sourceFolder, const QString& targetFolder);

// Makes `file` usable from `folder`: a file inside the folder is named by its path below
// it; any other file is copied into the folder first (a bare name is copied from
// `editorFolder`). `relative` is that name; true when it names a readable file in the
// folder. An empty `file` gives false and an empty `relative`.
bool ImportIntoProjectFolder(const QString& file, const QString& folder,
                             const QString& editorFolder, QString& relative);

// The folder to copy the player from: the editor's folder when it holds the player,
// otherwise ../player beside it when that does (the build tree keeps the two programs in
// src/editor and src/player), otherwise the editor's folder all the same.
QString PlayerSourceFolder(const QString& editorFolder);

// `path` without the separators it ends with ("/" stays "/").
QString WithoutTrailingSeparator(const QString& path);
// The text before the last "/" or "\", or empty when there is none or it is the first
// character.
QString FolderOfPath(const QString& path);
// The text after the last "/" or "\" (the whole text when there is none above position 0).
QString NameOfPath(const QString& path);

}  // namespace zelba
