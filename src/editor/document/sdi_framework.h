// The command half of the editor's single-document framework: New, Open, Save, Save As
// and the recently-used list for the one document, with the save-changes question before
// a modified document is replaced. The questions and file dialogs are passed in, so the
// rules run without a window; app/widget_sdi_prompts gives the real ones.
#pragma once

#include <QObject>
#include <QString>
#include <QStringList>

#include <functional>

#include "editor/document/recent_file_list.h"
#include "editor/document/sdi_document.h"

namespace zelba {

class SettingsStore;

struct SdiPrompts {
    // "Save changes to %1?" with Yes, No and Cancel.
    std::function<SaveChangesAnswer(const QString& text)> askSaveChanges;
    // The Open dialog (archives "*.zlb"); empty when cancelled.
    std::function<QString()> chooseOpenFile;
    // The Save As dialog (archives "*.zlb"), starting at `suggestion`; empty when cancelled.
    std::function<QString(const QString& suggestion)> chooseSaveFile;
};

// The file-type filter of both file dialogs.
QString ArchiveFileFilter();

class SdiFramework : public QObject {
    Q_OBJECT

public:
    static constexpr const char* kDefaultExtension = ".zlb";

    // `document` and `store` must outlive the framework.
    SdiFramework(SdiDocument& document, SettingsStore& store, SdiPrompts prompts,
                 QObject* parent = nullptr);

    // The commands; each returns whether it was carried out.
    bool FileNew();
    bool FileOpen();
    bool FileSave();
    bool FileSaveAs();
    // Opens `path` (recent list, command line, drop, Start Center) after the question.
    bool OpenDocumentFile(const QString& path);
    // Opens recent entry `index` (0 = newest); an entry that does not open is dropped.
    bool OpenRecentFile(int index);

    // The save-changes question for a modified document: true when it may be replaced
    // (saved, or not to be saved); false for Cancel or a failed save.
    bool SaveModified();

    const QStringList& RecentFiles() const { return recent_.Entries(); }

signals:
    void RecentFilesChanged(const QStringList& entries);

private:
    bool DoSave(const QString& path);
    static QString WithDefaultExtension(const QString& path);

    SdiDocument& document_;
    RecentFileList recent_;
    SdiPrompts prompts_;
};

}  // namespace zelba
