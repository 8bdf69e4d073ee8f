/*
 * Holds the document's path name and modified flag and turns them into the titles; each change is
 * announced by a signal, TitleChanged, ModifiedChanged or PathNameSet, for the window and the
 * recent list to follow.
 */
#include "editor/document/sdi_document.h"

#include <QDir>

#include "editor/shared/edition_text.h"
#include "editor/shared/editor_title.h"
#include "editor/shared/opened_folders.h"
#include "editor/document/project_files.h"

namespace zelba {
namespace {

// The folder as the title shows it: by its own name, native separators, the home folder
// as "~".
QString FolderForTitle(const QString& path)
{
    const QString folder = ShownFolderPath(path);
    const QString home = QDir::homePath();
    // With a home folder of "/" the root folder would show as "~", so the shortening is skipped
    // then.
    if (!home.isEmpty() && home != QStringLiteral("/")) {
        if (folder == home) {
            return QStringLiteral("~");
        }
        // The added "/" keeps home "/home/u" from matching "/home/u2/shows"; "/home/u/shows"
        // becomes "~/shows".
        if (folder.startsWith(home + u'/')) {
            return QDir::toNativeSeparators(QStringLiteral("~") + folder.mid(home.size()));
        }
    }
    return QDir::toNativeSeparators(folder);
}

}  // namespace

SdiDocument::SdiDocument(Edition edition, QObject* parent) : QObject(parent), edition_(edition) {}

void SdiDocument::SetPathName(const QString& path, bool addToRecent)
{
    pathName_ = path;
    emit TitleChanged(WindowTitle());
    if (addToRecent && !path.isEmpty()) {
        emit PathNameSet(path);
    }
}

QString SdiDocument::Title() const
{
    if (pathName_.isEmpty()) {
        return EditionText(edition_, "Untitled", "Unbenannt");
    }
    return NameOfPath(pathName_);
}

QString SdiDocument::WindowTitle() const
{
    QString title = Title() + QStringLiteral("[*]");
    if (!pathName_.isEmpty()) {
        title += QStringLiteral(" (") + FolderForTitle(FolderOfPath(pathName_)) + u')';
    }
    return title + QStringLiteral(" - ") + EditorTitle();
}

void SdiDocument::SetModifiedFlag(bool modified)
{
    // Only a real change emits ModifiedChanged, so setting the same flag twice sends one signal.
    if (modified_ == modified) {
        return;
    }
    modified_ = modified;
    emit ModifiedChanged(modified);
}

bool SdiDocument::OnNewDocument()
{
    // false keeps the emptied path off the recent list, while TitleChanged still goes out with the
    // "Untitled" title.
    SetPathName(QString(), false);
    SetModifiedFlag(false);
    return true;
}

}  // namespace zelba
