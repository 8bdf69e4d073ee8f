// Where the editor's help pages are: HTML pages in help/web/ (the German edition's in
// help/de/web/) beside the editor's program file, or for an installed editor in
// <prefix>/share/zelba/help/; "index.htm" the contents page and
// "zelbamaker.htm" the user guide.
#pragma once

#include <QString>
#include <QUrl>

#include <optional>

#include "editor/shared/edition.h"

namespace zelba {

struct HelpPages {
    static QString ContentsPage() { return QStringLiteral("index.htm"); }
    static QString GuidePage() { return QStringLiteral("zelbamaker.htm"); }
};

// The folder of `edition`'s help pages for the editor in `editorFolder`.
QString HelpFolder(const QString& editorFolder, Edition edition);

// The address of `edition`'s `page` ("zelbamaker.htm", or with an anchor
// "zelbamaker.htm#contact"), or nothing when there is no such page.
std::optional<QUrl> HelpPageUrl(const QString& editorFolder, Edition edition, const QString& page);

}  // namespace zelba
