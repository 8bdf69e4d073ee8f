// The editor's version information: the build name and the file version compiled in,
// and the six-digit version text made from the file version.
#pragma once

#include <QString>

namespace zelba {

struct VersionInfo {
    QString buildName;    // "ZelbaMaker 1.0"
    QString fileVersion;  // "1, 0, 7, 0"
};

// This build's version information.
VersionInfo EditorVersionInfo();

// Major, minor and build of a file version such as "1, 0, 7, 0" as "%02d%02d%02d"; a
// number counts only when a comma follows it, so "2, 3" gives "020000".
QString VersionText(const QString& fileVersion);

}  // namespace zelba
