/*
 * Locates the edition's help folder and builds a file URL for a help page in it, with an optional
 * "#" anchor.
 */
#include "editor/shared/help_pages.h"

#include <QFileInfo>

#include "editor/shared/join_path.h"
#include "show/effect_catalogue.h"
#include "editor/shared/edition.h"

namespace zelba {

QString HelpFolder(const QString& editorFolder, Edition edition)
{
    const QString pages = IsGermanEdition(edition) ? QStringLiteral("/help/de/web") : QStringLiteral("/help/web");
    // An installed editor (<prefix>/bin) finds them in <prefix>/share/zelba.
    const QString installed = editorFolder + QStringLiteral("/../share/zelba") + pages;
    // The folder beside the editor wins; the installed location is used only when that one is
    // missing and the installed one exists.
    if (!QFileInfo(editorFolder + pages).isDir() && QFileInfo(installed).isDir()) {
        // canonicalFilePath removes the "/../" that the installed path holds.
        return QFileInfo(installed).canonicalFilePath();
    }
    // When neither folder exists, this still returns the folder beside the editor, so
    // HelpPageUrl's file check fails.
    return editorFolder + pages;
}

std::optional<QUrl> HelpPageUrl(const QString& editorFolder, Edition edition, const QString& page)
{
    const qsizetype hash = page.indexOf(u'#');
    // "zelbamaker.htm#contact" gives the name "zelbamaker.htm"; "#x" gives an empty name and so no
    // URL.
    const QString name = hash < 0 ? page : page.left(hash);
    if (editorFolder.isEmpty() || name.isEmpty()) {
        return std::nullopt;
    }
    const QString path = JoinPath(HelpFolder(editorFolder, edition), name);
    if (!QFileInfo(path).isFile()) {
        return std::nullopt;
    }
    QUrl url = QUrl::fromLocalFile(path);
    if (hash >= 0) {
        url.setFragment(page.mid(hash + 1));
    }
    return url;
}

}  // namespace zelba
