#include "editor/document/project_file_path.h"

namespace zelba {

QString WithTrailingSeparator(const QString& folder)
{
    return folder.endsWith(u'/') || folder.endsWith(u'\\') ? folder : folder + u'/';
}

QString ProjectDiskPath(const QString& projectFolder, const QString& name)
{
    if (name.startsWith(u'/') || projectFolder.isEmpty()) {
        return name;
    }
    QString relative = name;
    relative.replace(u'\\', u'/');
    return WithTrailingSeparator(projectFolder) + relative;
}

}  // namespace zelba
