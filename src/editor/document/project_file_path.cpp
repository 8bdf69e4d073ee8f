/*
 * Resolves a picture or sound name from a show to its disk path below the project folder, leaving
 * absolute names as they are.
 */
#include "editor/document/project_file_path.h"

#include "editor/shared/join_path.h"

namespace zelba {

QString ProjectDiskPath(const QString& projectFolder, const QString& name)
{
    // With no project folder, a relative name is returned unchanged, backslashes included.
    if (name.startsWith(u'/') || projectFolder.isEmpty()) {
        return name;
    }
    QString relative = name;
    relative.replace(u'\\', u'/');
    return JoinPath(projectFolder, relative);
}

}  // namespace zelba
