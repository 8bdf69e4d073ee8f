/*
 * Carries out the file commands over one SdiDocument. Each command that replaces the document
 * first asks SaveModified, then calls the document's hook, and only on success sets the path name
 * and clears the modified flag. Setting the path emits PathNameSet, which the constructor's
 * connection turns into a recent-list entry and a RecentFilesChanged signal. The prompts are plain
 * functions, so the rules run without any window.
 */
#include "editor/document/sdi_framework.h"

#include <QFileInfo>

#include "editor/shared/edition_text.h"
#include "editor/shared/editor_title.h"
#include "editor/shared/opened_folders.h"
#include "editor/document/sdi_document.h"

namespace zelba {

QString ArchiveFileFilter()
{
    return QStringLiteral("Dateityp ZelbaM (*.zlb)");
}

SdiFramework::SdiFramework(SdiDocument& document, SettingsStore& store, SdiPrompts prompts,
                           QObject* parent)
    : QObject(parent), document_(document), recent_(store), prompts_(std::move(prompts))
{
    connect(&document_, &SdiDocument::PathNameSet, this, [this](const QString& path) {
        // A path through a descriptor of this process would open nothing next time.
        if (IsOpenedFolderPath(path)) {
            return;
        }
        recent_.Add(path);
        emit RecentFilesChanged(recent_.Entries());
    });
}

bool SdiFramework::SaveModified()
{
    if (!document_.IsModified()) {
        return true;
    }
    const QString text =
        EditionText(document_.CurrentEdition(), "Save changes to %1?", "Änderungen in %1 speichern?")
            .arg(document_.Title());
    // Yes lets the document be replaced only if the save succeeds; a new document whose Save As
    // dialog is cancelled also keeps the document, because FileSave then returns false.
    switch (prompts_.askSaveChanges(text)) {
    case SaveChangesAnswer::kYes:
        return FileSave();
    case SaveChangesAnswer::kNo:
        return true;
    case SaveChangesAnswer::kCancel:
        break;
    }
    return false;
}

bool SdiFramework::FileNew()
{
    if (!SaveModified()) {
        return false;
    }
    return document_.OnNewDocument();
}

bool SdiFramework::FileOpen()
{
    const QString path = prompts_.chooseOpenFile();
    if (path.isEmpty()) {
        return false;
    }
    return OpenDocumentFile(path);
}

bool SdiFramework::OpenDocumentFile(const QString& path)
{
    if (!SaveModified()) {
        return false;
    }
    if (!document_.OnOpenDocument(path)) {
        return false;
    }
    // The path is set only after the document has read the file, so a failed open keeps the old
    // title and path.
    document_.SetPathName(path);
    document_.SetModifiedFlag(false);
    return true;
}

bool SdiFramework::OpenRecentFile(int index)
{
    if (index < 0 || index >= recent_.Entries().size()) {
        return false;
    }
    const QString path = recent_.Entries()[index];
    // A path that no longer names a file is dropped from the list, yet it is still handed to
    // OpenDocumentFile, whose open then reports the failure.
    if (!QFileInfo(path).isFile()) {
        recent_.Remove(index);
        emit RecentFilesChanged(recent_.Entries());
    }
    return OpenDocumentFile(path);
}

bool SdiFramework::FileSave()
{
    if (document_.PathName().isEmpty()) {
        return FileSaveAs();
    }
    return DoSave(document_.PathName());
}

bool SdiFramework::FileSaveAs()
{
    // A document without a path suggests "ZELBA.ZLB"; a saved one starts at its own path.
    const QString suggestion =
        document_.PathName().isEmpty() ? QStringLiteral("ZELBA.ZLB") : document_.PathName();
    const QString chosen = prompts_.chooseSaveFile(suggestion);
    if (chosen.isEmpty()) {
        return false;
    }
    return DoSave(WithDefaultExtension(chosen));
}

bool SdiFramework::DoSave(const QString& path)
{
    // The document reports its own failure and stays modified.
    if (!document_.OnSaveDocument(path)) {
        return false;
    }
    document_.SetPathName(path);
    document_.SetModifiedFlag(false);
    return true;
}

QString SdiFramework::WithDefaultExtension(const QString& path)
{
    // Only a name without a suffix gets ".zlb": "show" becomes "show.zlb", while "show.txt" stays
    // as chosen.
    if (QFileInfo(path).suffix().isEmpty()) {
        return path + QString::fromLatin1(kDefaultExtension);
    }
    return path;
}

}  // namespace zelba
