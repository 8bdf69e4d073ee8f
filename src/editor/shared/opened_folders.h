// Folders whose names are not UTF-8, handed to Qt's file classes by a path that works:
// the folder is opened once by its bytes and then named "/proc/self/fd/N", which the
// system resolves to that very folder for every file operation of this process (and of
// a program started with it as its working folder). The folders stay open as long as
// this object lives, so the owner keeps it as long as any such path may be used.
#pragma once

#include <QString>
#include <QUrl>

#include <map>

namespace zelba {

class OpenedFolders {
public:
    OpenedFolders() = default;
    ~OpenedFolders();
    OpenedFolders(const OpenedFolders&) = delete;
    OpenedFolders& operator=(const OpenedFolders&) = delete;

    // A path Qt can use for `folder` (a text from DecodeFileName): the folder itself when
    // its name is UTF-8, otherwise the path of the folder opened by its bytes; nothing
    // when it cannot be opened as a folder.
    QString UsablePath(const QString& folder);

private:
    std::map<QString, int> descriptors_;
};

// Whether `path` names a folder through OpenedFolders (or lies inside one).
bool IsOpenedFolderPath(const QString& path);

// The path as the user knows it: an opened folder's path shows the folder's own name
// (its bytes that are not UTF-8 as U+FFFD); any other path stays as it is.
QString ShownFolderPath(const QString& path);

// The file URL of a local folder for other programs (a file manager): an opened folder's
// path is given by the folder's own bytes, which only this process can resolve.
QUrl LocalFolderUrl(const QString& folder);

}  // namespace zelba
