// The document half of the editor's single-document framework: the path name, the title
// and the modified flag, and the three hooks a document fills in (new, open, save).
#pragma once

#include <QObject>
#include <QString>

#include "show/effect_catalogue.h"
#include "editor/shared/edition.h"

namespace zelba {

// The answer to "Save changes ...?".
enum class SaveChangesAnswer { kYes, kNo, kCancel };

class SdiDocument : public QObject {
    Q_OBJECT

public:
    explicit SdiDocument(Edition edition, QObject* parent = nullptr);

    // The file the document was opened from or saved to; empty for a new one.
    const QString& PathName() const { return pathName_; }
    // Sets the path name and the title (its file name). `addToRecent`: the path enters
    // the recently-used list (PathNameSet is emitted).
    void SetPathName(const QString& path, bool addToRecent = true);
    // The file name of the path name, or "Untitled" ("Unbenannt") while there is none.
    QString Title() const;
    // "<title>[*] (<folder>) - ZelbaMaker", the main window's title: "[*]" is where the
    // window shows its unsaved-changes mark, and the folder (the home folder written "~")
    // tells apart projects whose archives all have the same name. No folder while there
    // is no path name.
    QString WindowTitle() const;

    bool IsModified() const { return modified_; }
    void SetModifiedFlag(bool modified = true);

    zelba::Edition CurrentEdition() const { return edition_; }

    // Hooks. New: the base empties the path name and clears the modified flag. Open and
    // Save: true when the document now stands for `path`; a failure has been reported.
    virtual bool OnNewDocument();
    virtual bool OnOpenDocument(const QString& path) = 0;
    virtual bool OnSaveDocument(const QString& path) = 0;

signals:
    void ModifiedChanged(bool modified);
    // The main window's title changed (path name set or emptied).
    void TitleChanged(const QString& windowTitle);
    // A path that should enter the recently-used list.
    void PathNameSet(const QString& path);

private:
    Edition edition_;
    QString pathName_;
    bool modified_ = false;
};

}  // namespace zelba
