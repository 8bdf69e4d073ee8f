/*
 * Holds the single open document's path and modified flag, and tells listeners through signals
 * when either changes. The title comes from the path's last part, or an edition-dependent
 * "Untitled" when there is no path.
 */
#include "editor/sdi_document.h"

#include "editor/dialogs/edition_text.h"
#include "editor/editor_title.h"
#include "editor/project_files.h"

namespace zelba {

SdiDocument::SdiDocument(char edition, QObject* parent) : QObject(parent), edition_(edition) {}

void SdiDocument::SetPathName(const QString& path, bool addToRecent)
{
    pathName_ = path;
    // The title is re-sent on every call, even when the path is unchanged.
    emit TitleChanged(WindowTitle());
    // Only a named path set with addToRecent is announced through PathNameSet; clearing the path
    // never is.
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
    return Title() + QStringLiteral(" - ") + EditorTitle();
}

void SdiDocument::SetModifiedFlag(bool modified)
{
    // ModifiedChanged fires only on a real change, so setting the same value twice emits once.
    if (modified_ == modified) {
        return;
    }
    modified_ = modified;
    emit ModifiedChanged(modified);
}

bool SdiDocument::OnNewDocument()
{
    // A new document clears the path without announcing it, and starts unmodified.
    SetPathName(QString(), false);
    SetModifiedFlag(false);
    return true;
}

}  // namespace zelba
