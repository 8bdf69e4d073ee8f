// CZelbaMakerDoc: the editor's one document, the open project. It holds the show model
// and the archive, creates, loads and writes projects, and is the only code that changes
// the show model. Dialogs, questions and the file manager are passed in as
// DocumentServices, so every rule runs without a window.
//
// Views learn of changes through signals:
//   DocumentChanged()   - a project was created, opened or its settings edited: redraw all
//                         (thumbnails included);
//   SheetChanged(int)   - one sheet changed (picture, texts, transitions): redraw that cell;
//   TitleChanged(text)  - the main window's title, "<file> - ZelbaMaker" (from SdiDocument);
//   ModifiedChanged(b)  - the modified flag (from SdiDocument);
//   PathNameSet(path)   - the path to enter the recently-used list (SdiFramework takes it).
//
// Every change to the show is a command on the undo stack, grouped into the author's
// steps (BeginStep, EndStep); a change made outside a step is a step of its own. The
// modified flag follows the stack: undoing back to the saved state leaves the project
// unmodified. New and Open empty the stack.
#pragma once

#include <QString>
#include <QUndoStack>

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "editor/document/project_files.h"
#include "editor/document/project_lock.h"
#include "editor/document/edit_step_name.h"
#include "editor/document/project_settings_fields.h"
#include "editor/document/sdi_document.h"
#include "editor/document/show_commands.h"
#include "editor/document/show_wide_values.h"
#include "show/show_archive.h"
#include "show/show_model.h"
#include "editor/shared/edition.h"

namespace zelba {

class SettingsStore;

// The windows and the desktop the document uses.
struct DocumentServices {
    // The project settings dialog with these values; the confirmed values, or nothing
    // after Cancel.
    std::function<std::optional<ProjectSettingsFields>(const ProjectSettingsFields&)> editProjectSettings;
    // The image-size notice for a player window of width x height.
    std::function<void(int width, int height)> showImageSizeNotice;
    // A question with Yes and No; true for Yes.
    std::function<bool(const QString& text)> askYesNo;
    // The save question before closing, with Yes, No and Cancel.
    std::function<SaveChangesAnswer(const QString& text)> askSaveChanges;
    // A message with an OK button (failures).
    std::function<void(const QString& text)> showMessage;
    // Opens a folder in the desktop's file manager; false when none could.
    std::function<bool(const QString& folder)> openFolder;
    // Another editor has the project open (the text says so): true to open it read-only,
    // false to cancel.
    std::function<bool(const QString& text)> askOpenReadOnly;
    // Runs the copy of the file `name` into the project folder so that the editor keeps
    // answering, with its progress shown and a way to cancel; returns what the copy
    // returned. Without it the copy runs at once on the calling thread.
    std::function<FileCopyOutcome(const QString& name, const CopyWork& work)> copyWithProgress;
};

class CZelbaMakerDoc : public SdiDocument, private EditedShow {
    Q_OBJECT

public:
    static constexpr const char* kArchiveName = "ZELBA.ZLB";
    static constexpr const char* kBackupSuffix = ".bak";
    static constexpr const char* kFolderKey = "FOLDER";

    // `store` must outlive the document. `editorFolder`: the editor program's folder;
    // `versionText`: six digits such as "010007".
    CZelbaMakerDoc(SettingsStore& store, QString editorFolder, QString versionText,
                   DocumentServices services, Edition edition,
                   QObject* parent = nullptr);
    ~CZelbaMakerDoc() override;

    // Set by the application once start-up is complete: from then on New asks for a project.
    void SetStartupComplete(bool complete) { startupComplete_ = complete; }

    // Framework hooks.
    bool OnNewDocument() override;
    // Takes the archive path and project folder from `path` and loads it. A file that
    // cannot be read or holds no show description is reported and changes nothing.
    bool OnOpenDocument(const QString& path) override;
    // Takes the archive path and project folder from `path` and writes the project there.
    bool OnSaveDocument(const QString& path) override;

    // Project operations.
    // Asks for a new project's folder and settings; only once they are confirmed (and a
    // project already in that folder may be replaced, its archive kept as
    // ZELBA.ZLB.bak) does the new project replace the open one. False when the author
    // cancelled or the old archive could not be kept: the open project is as it was.
    bool NewProject();
    // Project properties (`existing`): the dialog on the open project's values.
    bool EditProjectSettings(bool existing);
    // Copies the player into the project folder; a failure is reported.
    bool CopyPlayerIntoProject();
    // Whether the project folder holds a player that can be started.
    bool HasPlayerInProject() const;
    // Reads the archive at `path` and takes over its show description (the project is
    // open when its [SHOW] VERSION is set). True when the file held a show description;
    // otherwise the failure is reported and the document is left as it was.
    bool LoadProject(const QString& path);
    // Rebuilds "ZELBA.INI" and writes the archive file whole. A failure is reported and
    // leaves the document modified; returns whether the archive was written (true too
    // while there is no archive path).
    bool WriteProject();
    bool WriteArchiveFile();
    // Before the main window closes: asks "Save changes in %s ?" (Yes, No, Cancel) when
    // modified and writes on Yes. True when the window may close without a further
    // question; false for Cancel and when the write failed (reported); the document then
    // stays modified.
    bool AskToSaveOnClose();
    void ExploreProjectFolder();
    // ImportIntoProjectFolder with this editor's folder; a copy that fails is reported.
    bool ImportIntoProjectFolder(const QString& file, const QString& folder, QString& relative) const;

    // Sheet and picture operations.
    // Adds a picture file (a path, or a name below the project folder) to the archive; on
    // success `path` becomes the entry name: its own, one it shares with the same bytes,
    // or a numbered one when another picture holds its name (see ChoosePictureEntry).
    bool AddPictureFile(std::string& path);
    // Adds the picture and makes it sheet `index`'s, which then names the entry it got;
    // false when it could not be added (the sheet keeps its picture).
    bool SetSheetImage(int index, const QString& path);
    void RemoveSheet(int index, const std::string& name);
    // Replaces sheet `index` (slide editor, paste); marks modified.
    void SetSheet(int index, const SheetRecord& sheet);
    // Replaces all sheets at once (slide order); marks modified.
    void SetSheets(const std::array<SheetRecord, kSheetCount>& sheets);
    void ApplyTransitionToAllSheets(int index);
    void ApplyTextStyleToAllSheets(int index, int textIndex);

    // Undo and redo.
    const QUndoStack& UndoStack() const { return undoStack_; }
    // Opens an author's step named `name`: every change until the matching EndStep is
    // undone and redone as one. Steps may nest; the outermost names the step, and a step
    // that changed nothing leaves no trace.
    void BeginStep(const QString& name);
    void EndStep();
    // Undoes or redoes the step next in line; the views redraw all (DocumentChanged).
    // False when there was none.
    bool Undo();
    bool Redo();

    // Archive pass-throughs. The archive keeps its entries in its file: an entry's bytes
    // are read when they are wanted, and only the entries added since the last save are
    // held in memory.
    std::optional<std::vector<std::uint8_t>> EntryBytes(const std::string& name) const;
    bool HasEntry(const std::string& name) const;
    // Stays the same while the entry of that name keeps its content (across saves, and
    // while other entries come and go); 0 when there is no such entry.
    std::uint64_t EntryIdentity(const std::string& name) const;
    void Remove(const std::string& name);
    bool AddMemory(const std::string& name, const void* data, std::size_t length);

    // What the views read.
    const ShowModel& Show() const { return model_; }
    const SheetRecord& Sheet(int index) const { return model_.sheets.at(static_cast<std::size_t>(index)); }
    const ShowArchive& Archive() const { return *archive_; }
    const QString& ArchivePath() const { return archivePath_; }
    const QString& ProjectFolder() const { return projectFolder_; }
    bool IsProjectOpen() const { return projectOpen_; }
    // Opened while another editor had it open: saving is refused until Save As gives it
    // an archive of its own.
    bool IsReadOnly() const { return readOnly_; }
    // Save and Save As are enabled exactly while a project is open.
    bool CanSave() const { return projectOpen_; }
    // The show-wide values, as the model holds them.
    int WindowWidth() const { return model_.windowWidth; }
    int WindowHeight() const { return model_.windowHeight; }
    QString SoundFile() const;
    Termination TerminationMode() const { return static_cast<Termination>(model_.termination); }
    Loop LoopMode() const { return model_.loop == 0 ? Loop::kOnce : Loop::kEndless; }
    Colour BackgroundColour() const { return model_.backgroundColour; }
    ContactFields Contact() const;
    const QString& EditorFolder() const { return editorFolder_; }
    const QString& VersionText() const { return versionText_; }

signals:
    void DocumentChanged();
    void SheetChanged(int index);

private:
    static QString ArchivePathIn(const QString& folder);
    static bool ArchiveExists(const QString& path);
    bool ConfirmReplacingProject(const QString& folder) const;
    // Moves the archive to its name with ".bak" appended; a failure is reported.
    bool KeepArchiveAsBackup(const QString& path);
    std::optional<ProjectSettingsFields> AskProjectSettings(const ProjectSettingsFields& fields) const;
    // The confirmed settings become the document's; the sound is copied in (a failure is
    // reported).
    void TakeProjectSettings(const ProjectSettingsFields& confirmed);
    // The show-wide values of `confirmed` as the model holds them; the sound, copied into
    // the project folder, by its name there (kept as it was when the copy failed).
    ShowWideValues ShowWideValuesOf(const ProjectSettingsFields& confirmed);
    // "holds no Zelba project", with the reason when the reading met a fault.
    QString NoProjectMessage(const QString& path, const ArchiveFault& fault) const;
    // In a full archive, drops entries no sheet and no step on the undo stack uses (the
    // last first) until one is free.
    void DropUnusedEntries();
    bool IsNamedByUndoStack(const std::string& entryName) const;
    // Redoes (`forward`) or undoes the step next in line.
    bool TakeStep(bool forward);
    // Removes an archive entry; inside a step, as a command that keeps its bytes.
    void RemoveEntry(const std::string& name);
    // A command of the open step (a step of its own, named `name`, outside one). `done`:
    // the change has been made already; otherwise the command makes it.
    template <class Command, class... Arguments>
    void Record(const QString& name, bool done, Arguments&&... arguments);
    QString StepName(EditStepKind kind, int index = -1) const;
    ShowModel& EditedModel() override { return model_; }
    ShowArchive& EditedArchive() override { return *archive_; }
    bool IsUsedBySheet(const std::string& entryName) const;
    void SetArchivePathFrom(const QString& path);
    // The project folder becomes the one the next new project is offered in.
    void RememberProjectFolder();
    void ReportSaveFailure();
    // Locks the project at `archivePath` into `lock` (left empty when this editor holds
    // it already or the folder takes no lock). When another editor has it open, the
    // author chooses: `readOnly` becomes true, or false is returned for Cancel.
    bool LockForOpening(const QString& archivePath, ProjectLock& lock, bool& readOnly) const;
    // False, after saying so, when another editor has the project at `archivePath` open.
    bool LockForWriting(const QString& archivePath, ProjectLock& lock) const;
    bool HoldsLockFor(const QString& archivePath) const;
    // The project at the archive path now uses `lock` (or keeps the one held for it).
    void AdoptLock(ProjectLock&& lock, bool readOnly);
    QString OpenElsewhereText(const QString& archivePath, const QString& holder) const;

    SettingsStore& store_;
    QString editorFolder_;
    QString versionText_;
    DocumentServices services_;
    bool startupComplete_ = false;

    QString archivePath_;
    ShowModel model_;
    bool projectOpen_ = false;
    QString projectFolder_;
    std::unique_ptr<ShowArchive> archive_;
    // Counts the archives the document has held, so identities of two never meet.
    std::uint64_t archiveGeneration_ = 0;
    ProjectLock lock_;
    bool readOnly_ = false;

    QUndoStack undoStack_;
    std::unique_ptr<EditStep> openStep_;
    int stepDepth_ = 0;
};

}  // namespace zelba
