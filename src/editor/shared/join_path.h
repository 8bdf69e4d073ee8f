// A path below a folder.
#pragma once

#include <QString>

namespace zelba {

// `name` inside `folder`, with one "/" between them ("/" itself gives "/name").
inline QString JoinPath(const QString& folder, const QString& name)
{
    return folder.endsWith(u'/') ? folder + name : folder + u'/' + name;
}

}  // namespace zelba
