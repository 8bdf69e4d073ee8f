// Where a picture or sound named in a show lies on disk, relative to the project folder.
#pragma once

#include <QString>

namespace zelba {

// The file `name` stands for: absolute names as they are, relative ones below `projectFolder`
// (when there is one), with any "\" of a show made on Windows turned into "/".
QString ProjectDiskPath(const QString& projectFolder, const QString& name);

}  // namespace zelba
