// The editor's title: its main window's title and the caption of every message it shows.
#pragma once

#include <QString>

namespace zelba {

inline QString EditorTitle()
{
    return QStringLiteral("ZelbaMaker");
}

}  // namespace zelba
