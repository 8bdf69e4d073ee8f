/*
 * Holds one show project: its model, its archive of entries, the project lock and an undo stack.
 * New, open and save each run one path. NewProject and LoadProject settle the lock before they
 * replace the model, archive and history. WriteProject builds and checks the description, makes
 * room in the archive and writes the whole file. Edits go through Record inside BeginStep/EndStep
 * pairs, which gather nested commands into one EditStep on the undo stack. An archive entry
 * removed inside a step keeps its bytes in an EntryCommand, and entries named anywhere in the
 * history are spared when room is made.
 */
#include "editor/document/zelba_maker_doc.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <filesystem>
#include <system_error>

#include "editor/shared/join_path.h"
#include "editor/shared/edition_text.h"
#include "editor/document/image_size_notice_setting.h"
#include "editor/document/project_file_path.h"
#include "editor/document/misread_field_text.h"
#include "editor/document/picture_entry_name.h"
#include "editor/document/project_files.h"
#include "editor/document/settings_store.h"
#include "show/archive_fault_words.h"
#include "show/description_read_back.h"
#include "show/show_description_reader.h"
#include "editor/shared/opened_folders.h"
#include "show/gui/picture.h"
#include "show/gui/show_text.h"
#include "show/windows1252.h"

namespace zelba {
namespace {

// Name of the show description entry inside the archive, passed to the archive and model calls
// below.
constexpr const char* kDescriptionName = kShowDescriptionEntry.data();

// Converts a Qt path to the local 8-bit file name encoding that the archive and std::filesystem
// calls take.
std::string LocalPath(const QString& path)
{
    return QFile::encodeName(path).toStdString();
}

bool SameEntryName(const std::string& a, const std::string& b)
{
    // As the archive compares names: letter case ignored, also beyond ASCII.
    return UpperCase1252(a) == UpperCase1252(b);
}

// An empty path never matches, even another empty one. Otherwise both paths are compared after
// QFileInfo makes them absolute, which does not resolve links.
bool SamePath(const QString& a, const QString& b)
{
    return !a.isEmpty() && !b.isEmpty() && QFileInfo(a).absoluteFilePath() == QFileInfo(b).absoluteFilePath();
}

}  // namespace

// The editor folder is kept without a trailing separator. The archive starts empty.
CZelbaMakerDoc::CZelbaMakerDoc(SettingsStore& store, QString editorFolder, QString versionText,
                               DocumentServices services, Edition edition, QObject* parent)
    : SdiDocument(edition, parent),
      store_(store),
      editorFolder_(WithoutTrailingSeparator(editorFolder)),
      versionText_(std::move(versionText)),
      services_(std::move(services)),
      archive_(std::make_unique<ShowArchive>())
{
    // A new project's values until one is created or opened.
    ShowWideValues().PutInto(model_);
}

// The model holds texts in the show's text form; they are converted to QString for the dialogs.
QString CZelbaMakerDoc::SoundFile() const
{
    return ShowTextToQString(model_.soundFile);
}

// Builds the dialog's contact fields from the model; display is true for any non-zero
// contactEnabled.
ContactFields CZelbaMakerDoc::Contact() const
{
    ContactFields contact;
    for (std::size_t i = 0; i < contact.lines.size(); ++i) {
        contact.lines[i] = ShowTextToQString(model_.contactLines[i]);
    }
    contact.email = ShowTextToQString(model_.contactEmail);
    contact.internet = ShowTextToQString(model_.contactInternet);
    contact.display = model_.contactEnabled != 0;
    return contact;
}

CZelbaMakerDoc::~CZelbaMakerDoc() = default;

// Steps nest: only the outermost BeginStep creates the EditStep, and inner calls only raise the
// depth, so commands recorded by nested helpers join one undo step. Each call must be matched by
// an EndStep.
void CZelbaMakerDoc::BeginStep(const QString& name)
{
    if (stepDepth_++ == 0) {
        openStep_ = std::make_unique<EditStep>(name);
    }
}

// An EndStep at depth 0 does nothing. At the outermost end the step is pushed only when a command
// was added to it as a child; an empty step is dropped, so the history gets no entries that change
// nothing.
void CZelbaMakerDoc::EndStep()
{
    if (stepDepth_ == 0 || --stepDepth_ > 0) {
        return;
    }
    std::unique_ptr<EditStep> step = std::move(openStep_);
    if (step->childCount() > 0) {
        undoStack_.push(step.release());  // its changes are made: the push redoes nothing
        // The modified flag follows the stack's clean index, so undoing back to the saved position
        // clears it.
        SetModifiedFlag(!undoStack_.isClean());
    }
}

// Creates Command as a child of the open step, opening a step of its own when none is open. done
// tells whether the change is already in the model; if not, redo applies it now. For example,
// SetSheet passes false so that SheetCommand's redo writes the new sheet, while RemoveSheet passes
// true because DeleteSheet has already run.
template <class Command, class... Arguments>
void CZelbaMakerDoc::Record(const QString& name, bool done, Arguments&&... arguments)
{
    BeginStep(name);
    auto* command = new Command(*this, openStep_.get(), std::forward<Arguments>(arguments)...);
    if (!done) {
        command->redo();
    }
    EndStep();
}

// Passes index + 1, so index 0 is numbered 1 in the step name. Inside an open step an empty name
// is returned and the outer step's name stands.
QString CZelbaMakerDoc::StepName(EditStepKind kind, int index) const
{
    // Only a change made outside an author's step is named here.
    return stepDepth_ > 0 ? QString() : EditStepName(kind, CurrentEdition(), index + 1);
}

bool CZelbaMakerDoc::Undo()
{
    return TakeStep(false);
}

bool CZelbaMakerDoc::Redo()
{
    return TakeStep(true);
}

// Undo and redo are refused while a step is open, because that step's commands are not on the
// stack yet. After either one, the modified flag follows the clean state and listeners are told.
bool CZelbaMakerDoc::TakeStep(bool forward)
{
    if (stepDepth_ > 0 || !(forward ? undoStack_.canRedo() : undoStack_.canUndo())) {
        return false;
    }
    forward ? undoStack_.redo() : undoStack_.undo();
    SetModifiedFlag(!undoStack_.isClean());
    emit DocumentChanged();
    return true;
}

// An entry named by any command in the history, or in the still-open step, must stay so that undo
// or redo can use it; DropUnusedEntries relies on this. Commands that are not EditSteps are
// skipped by the dynamic_cast.
bool CZelbaMakerDoc::IsNamedByUndoStack(const std::string& entryName) const
{
    for (int i = 0; i < undoStack_.count(); ++i) {
        const auto* step = dynamic_cast<const EditStep*>(undoStack_.command(i));
        if (step != nullptr && step->NamesEntry(entryName)) {
            return true;
        }
    }
    return openStep_ != nullptr && openStep_->NamesEntry(entryName);
}

// A missing name is ignored. Outside a step the entry is removed with no undo record.
void CZelbaMakerDoc::RemoveEntry(const std::string& name)
{
    const int index = archive_->Find(name);
    if (index < 0) {
        return;
    }
    if (stepDepth_ == 0) {
        archive_->Remove(name);
        return;
    }
    // The step keeps the bytes, read from the archive's file when they are kept there.
    std::optional<std::vector<std::uint8_t>> bytes = archive_->ReadEntry(index);
    if (!bytes) {
        archive_->Remove(name);  // unreadable: nothing an undo could give back
        return;
    }
    // done is false: EntryCommand's redo performs the removal and keeps the bytes for undo. The
    // name recorded is the archive's own spelling of it.
    Record<EntryCommand>(QString(), false, EntryCommand::Change::kRemoved, archive_->EntryName(index),
                         std::move(*bytes));
}

// Before startup completes, a new document is the framework's default with an empty history. After
// that it runs the project settings dialog.
bool CZelbaMakerDoc::OnNewDocument()
{
    if (!startupComplete_) {
        undoStack_.clear();
        return SdiDocument::OnNewDocument();
    }
    // The open project stays whole until the new one is confirmed.
    return NewProject();
}

// Locking and a trial read into a separate archive happen in LoadProject.
bool CZelbaMakerDoc::OnOpenDocument(const QString& path)
{
    return LoadProject(path);
}

// A save in place onto a read-only project reaches WriteProject only to show its refusal. In every
// other case the target is locked first, and only on success do the path, folder and lock switch
// to it.
bool CZelbaMakerDoc::OnSaveDocument(const QString& path)
{
    if (readOnly_ && SamePath(path, archivePath_)) {
        return WriteProject();  // refused, with its message
    }
    // Save As into a project another editor has open would overwrite its saves.
    ProjectLock lock;
    if (!LockForWriting(path, lock)) {
        return false;
    }
    SetArchivePathFrom(path);
    // When this editor already held the target's lock, lock is empty and AdoptLock keeps lock_,
    // because lock_ now matches archivePath_. This is why the path is set first.
    AdoptLock(std::move(lock), false);
    return WriteProject();
}

// True only when this editor's lock covers that same archive path.
bool CZelbaMakerDoc::HoldsLockFor(const QString& archivePath) const
{
    return lock_.Holds() && SamePath(lock_.ArchivePath(), archivePath);
}

// Names the archive and, when a holder is known, adds it to the message.
QString CZelbaMakerDoc::OpenElsewhereText(const QString& archivePath, const QString& holder) const
{
    QString text = EditionText(CurrentEdition(), "%1 is open in another editor", "%1 ist in einem anderen Editor geöffnet")
                       .arg(archivePath);
    if (!holder.isEmpty()) {
        text += EditionText(CurrentEdition(), " (process %1)", " (Prozess %1)").arg(holder);
    }
    return text + QLatin1Char('.');
}

// Succeeds when this editor already holds the path, or when Take gives any result other than held
// elsewhere. Otherwise the author is asked. With no askOpenReadOnly service the answer is no and
// opening fails. readOnly becomes true only when the author agrees.
bool CZelbaMakerDoc::LockForOpening(const QString& archivePath, ProjectLock& lock, bool& readOnly) const
{
    readOnly = false;
    if (HoldsLockFor(archivePath) || lock.Take(archivePath) != ProjectLock::Result::kHeldElsewhere) {
        return true;
    }
    const QString text =
        OpenElsewhereText(archivePath, lock.Holder()) +
        EditionText(CurrentEdition(),
                    "\nOpen it read-only? It can then be saved only under another name (Save As).",
                    "\nSchreibgeschützt öffnen? Es kann dann nur unter einem anderen Namen gespeichert "
                    "werden (Speichern unter).");
    readOnly = services_.askOpenReadOnly && services_.askOpenReadOnly(text);
    return readOnly;
}

// Works like LockForOpening but offers no read-only way: a lock held elsewhere always fails, with
// a message when the service exists.
bool CZelbaMakerDoc::LockForWriting(const QString& archivePath, ProjectLock& lock) const
{
    if (HoldsLockFor(archivePath) || lock.Take(archivePath) != ProjectLock::Result::kHeldElsewhere) {
        return true;
    }
    if (services_.showMessage) {
        services_.showMessage(OpenElsewhereText(archivePath, lock.Holder()) +
                              EditionText(CurrentEdition(), "\nPlease choose another name or folder.",
                                          "\nBitte wählen Sie einen anderen Namen oder Ordner."));
    }
    return false;
}

// A newly taken lock replaces lock_. With no new lock, lock_ is kept only when it already covers
// archivePath_, so callers must set archivePath_ before calling.
void CZelbaMakerDoc::AdoptLock(ProjectLock&& lock, bool readOnly)
{
    readOnly_ = readOnly;
    if (lock.Holds()) {
        lock_ = std::move(lock);
    } else if (!HoldsLockFor(archivePath_)) {
        lock_.Release();  // read-only, or a folder that takes no lock
    }
}

void CZelbaMakerDoc::RememberProjectFolder()
{
    // A folder reached through a descriptor of this process means nothing to the next.
    if (!IsOpenedFolderPath(projectFolder_)) {
        store_.PutText(QString::fromLatin1(SettingsStore::kProject), QString::fromLatin1(kFolderKey), projectFolder_);
    }
}

// The path and folder change together; the lock is left alone here.
void CZelbaMakerDoc::SetArchivePathFrom(const QString& path)
{
    archivePath_ = path;
    projectFolder_ = FolderOfPath(path);
}

// The settings dialog repeats until the author cancels or picks a folder with no archive, or one
// whose archive may be replaced. A cancel returns false and leaves the open project untouched.
// Then the new archive path is locked and an existing archive is renamed to the backup, and only
// after that is the open project discarded. A failed lock or rename also leaves the open project
// whole.
bool CZelbaMakerDoc::NewProject()
{
    // The dialog starts from the folder remembered in the settings store.
    ProjectSettingsFields fields;
    fields.projectFolder =
        store_.GetText(QString::fromLatin1(SettingsStore::kProject), QString::fromLatin1(kFolderKey));
    QString folder;
    for (;;) {
        const std::optional<ProjectSettingsFields> confirmed = AskProjectSettings(fields);
        if (!confirmed) {
            return false;
        }
        fields = *confirmed;
        folder = WithoutTrailingSeparator(fields.projectFolder);
        // A project already in the folder is replaced only when the author agrees; "No"
        // offers the dialog again to choose another folder.
        if (!ArchiveExists(ArchivePathIn(folder)) || ConfirmReplacingProject(folder)) {
            break;
        }
    }
    const QString newArchivePath = ArchivePathIn(folder);
    ProjectLock lock;
    if (!LockForWriting(newArchivePath, lock)) {
        return false;
    }
    // The backup rename runs only after the lock succeeded, so an archive locked by another editor
    // is never renamed.
    if (ArchiveExists(newArchivePath) && !KeepArchiveAsBackup(newArchivePath)) {
        return false;
    }
    // Framework reset, history, archive and model are cleared in turn. TakeProjectSettings then
    // sets projectFolder_ before the sound is imported into it.
    SdiDocument::OnNewDocument();
    undoStack_.clear();
    archive_->Reset();
    model_.Reset();
    TakeProjectSettings(fields);
    RememberProjectFolder();
    // Must precede AdoptLock, which checks archivePath_.
    archivePath_ = newArchivePath;
    AdoptLock(std::move(lock), false);
    SetPathName(archivePath_);
    // Marked modified because the new project is not yet on disk.
    SetModifiedFlag(true);
    emit DocumentChanged();
    // The board shows the new project behind a message about the copy.
    CopyPlayerIntoProject();
    if (ImageSizeNoticeWanted(store_) && services_.showImageSizeNotice) {
        services_.showImageSizeNotice(WindowWidth(), WindowHeight());
    }
    return true;
}

QString CZelbaMakerDoc::ArchivePathIn(const QString& folder)
{
    return JoinPath(folder, QString::fromLatin1(kArchiveName));
}

// isSymLink also counts a link whose target is missing, which exists() reports as absent.
bool CZelbaMakerDoc::ArchiveExists(const QString& path)
{
    const QFileInfo info(path);
    return info.exists() || info.isSymLink();
}

// The wording adds a warning when an older backup would be replaced. Without an askYesNo service
// the answer is no.
bool CZelbaMakerDoc::ConfirmReplacingProject(const QString& folder) const
{
    const QString backup = ArchivePathIn(folder) + QString::fromLatin1(kBackupSuffix);
    QString text = EditionText(CurrentEdition(),
                               "A project already exists in this folder. Replace it?\n"
                               "The old archive is kept as ZELBA.ZLB.bak.",
                               "In diesem Ordner gibt es bereits ein Projekt. Soll es ersetzt werden?\n"
                               "Das alte Archiv wird als ZELBA.ZLB.bak aufbewahrt.");
    if (ArchiveExists(backup)) {
        text += EditionText(CurrentEdition(), "\nThe older ZELBA.ZLB.bak in the folder is replaced by it.",
                            "\nDie ältere ZELBA.ZLB.bak im Ordner wird dabei ersetzt.");
    }
    return services_.askYesNo && services_.askYesNo(text);
}

// This overload of std::filesystem::rename reports through error instead of throwing. On failure
// the system's reason is shown and creating the project stops.
bool CZelbaMakerDoc::KeepArchiveAsBackup(const QString& path)
{
    const QString backup = path + QString::fromLatin1(kBackupSuffix);
    std::error_code error;
    std::filesystem::rename(LocalPath(path), LocalPath(backup), error);
    if (!error) {
        return true;
    }
    if (services_.showMessage) {
        services_.showMessage(EditionText(CurrentEdition(),
                                          "The old archive could not be kept as %1:\n%2\n"
                                          "The new project was not created.",
                                          "Das alte Archiv konnte nicht als %1 aufbewahrt werden:\n%2\n"
                                          "Das neue Projekt wurde nicht angelegt.")
                                  .arg(backup, QString::fromStdString(error.message())));
    }
    return false;
}

// kSameFile counts as success. A kNoSource message names the source file; any other failure names
// the destination in the project folder.
bool CZelbaMakerDoc::CopyPlayerIntoProject()
{
    const QString name = QString::fromLatin1(kPlayerProgramName);
    const QString source = PlayerSourceFolder(editorFolder_);
    const FileCopyOutcome copy = CopyPlayerInto(source, projectFolder_);
    using Result = FileCopyOutcome::Result;
    if (copy.result == Result::kCopied || copy.result == Result::kSameFile) {
        return true;
    }
    if (services_.showMessage) {
        const QString text =
            copy.result == Result::kNoSource
                ? EditionText(CurrentEdition(), "The player %1 could not be read:\n%2",
                              "Der Player %1 konnte nicht gelesen werden:\n%2")
                      .arg(QDir(source).filePath(name), copy.reason)
                : EditionText(CurrentEdition(), "The player could not be copied to %1:\n%2",
                              "Der Player konnte nicht nach %1 kopiert werden:\n%2")
                      .arg(QDir(projectFolder_).filePath(name), copy.reason);
        // trimmed drops the trailing newline left when reason is empty.
        services_.showMessage(text.trimmed());
    }
    return false;
}

// An empty project folder means no player, even if a file of that name is in the working
// directory.
bool CZelbaMakerDoc::HasPlayerInProject() const
{
    const QFileInfo player(QDir(projectFolder_).filePath(QString::fromLatin1(kPlayerProgramName)));
    return !projectFolder_.isEmpty() && player.isFile() && player.isExecutable();
}

// With no service the dialog counts as cancelled.
std::optional<ProjectSettingsFields> CZelbaMakerDoc::AskProjectSettings(
    const ProjectSettingsFields& fields) const
{
    return services_.editProjectSettings ? services_.editProjectSettings(fields) : std::nullopt;
}

// Starts from the model's current values, so fields the dialog does not carry are kept. The sound
// changes only when a file was chosen and imported; with an empty choice or a failed copy the
// model's sound stays. Importing copies the file into the project folder even when the result
// later proves unchanged.
ShowWideValues CZelbaMakerDoc::ShowWideValuesOf(const ProjectSettingsFields& confirmed)
{
    ShowWideValues values = ShowWideValues::Of(model_);
    values.windowWidth = confirmed.windowWidth;
    values.windowHeight = confirmed.windowHeight;
    values.termination = static_cast<int>(confirmed.termination);
    values.loop = static_cast<int>(confirmed.loop);
    values.backgroundColour = confirmed.backgroundColour;
    for (std::size_t i = 0; i < confirmed.contact.lines.size(); ++i) {
        values.contactLines[i] = QStringToShowText(confirmed.contact.lines[i]);
    }
    values.contactEmail = QStringToShowText(confirmed.contact.email);
    values.contactInternet = QStringToShowText(confirmed.contact.internet);
    values.contactEnabled = confirmed.contact.display ? 1 : 0;
    QString relative;
    if (ImportIntoProjectFolder(confirmed.sound, projectFolder_, relative)) {
        values.soundFile = QStringToShowText(relative);
    }
    return values;
}

// The folder is set first because ShowWideValuesOf imports the sound into projectFolder_.
void CZelbaMakerDoc::TakeProjectSettings(const ProjectSettingsFields& confirmed)
{
    projectOpen_ = true;
    projectFolder_ = WithoutTrailingSeparator(confirmed.projectFolder);
    ShowWideValuesOf(confirmed).PutInto(model_);
}

// For an existing project the dialog is filled from the model, and a confirmed change is recorded
// as one undoable ShowWideCommand. For a new project the values are taken without undo. The
// modified flag is set even when the dialog is cancelled.
bool CZelbaMakerDoc::EditProjectSettings(bool existing)
{
    ProjectSettingsFields fields;
    fields.projectFolder = projectFolder_;
    fields.existingProject = existing;
    if (existing) {
        fields.windowWidth = WindowWidth();
        fields.windowHeight = WindowHeight();
        fields.sound = SoundFile();
        fields.termination = TerminationMode();
        fields.loop = LoopMode();
        fields.backgroundColour = BackgroundColour();
        fields.contact = Contact();
    }
    const std::optional<ProjectSettingsFields> confirmed = AskProjectSettings(fields);
    if (confirmed && existing) {
        const ShowWideValues before = ShowWideValues::Of(model_);
        const ShowWideValues after = ShowWideValuesOf(*confirmed);
        // Comparing whole snapshots avoids an empty undo step when the author confirms without
        // changing anything.
        if (after != before) {
            Record<ShowWideCommand>(EditStepName(EditStepKind::kProjectSettings, CurrentEdition()), false, before, after);
        }
    } else if (confirmed) {
        TakeProjectSettings(*confirmed);
    }
    SetModifiedFlag(true);
    if (confirmed) {
        emit DocumentChanged();
    }
    return confirmed.has_value();
}

// Returns true only when the file was imported, with relative then set by the free function of the
// same name. An empty file clears relative.
bool CZelbaMakerDoc::ImportIntoProjectFolder(const QString& file, const QString& folder,
                                             QString& relative) const
{
    if (file.isEmpty()) {
        relative.clear();
        return false;  // nothing chosen: nothing to copy
    }
    bool imported = false;
    // Run on a worker thread by the service: `imported` and `relative` are read only
    // once the copy has ended.
    const CopyWork work = [&](const CopyProgress& progress) {
        FileCopyOutcome copy;
        // Starts as copied; the free function can replace it through the pointer.
        copy.result = FileCopyOutcome::Result::kCopied;
        imported = zelba::ImportIntoProjectFolder(file, folder, editorFolder_, relative, &copy, progress);
        return copy;
    };
    const FileCopyOutcome copy =
        services_.copyWithProgress ? services_.copyWithProgress(NameOfPath(file), work) : work(CopyProgress());
    // A file that could not be read was checked by the dialog that chose it; a copy that
    // could not be written is told, naming the file and why.
    if (copy.result == FileCopyOutcome::Result::kFailed && services_.showMessage) {
        services_.showMessage(EditionText(CurrentEdition(), "The file could not be copied to %1:\n%2",
                                          "Die Datei konnte nicht nach %1 kopiert werden:\n%2")
                                  .arg(QDir(folder).filePath(NameOfPath(file)), copy.reason)
                                  .trimmed());
    }
    return imported;
}

// An empty path only clears the modified flag. Otherwise the lock is settled first and the file is
// read into a fresh archive. The document's path, lock, archive and history change only once a
// show description is found in it.
bool CZelbaMakerDoc::LoadProject(const QString& path)
{
    if (path.isEmpty()) {
        SetModifiedFlag(false);
        return false;
    }
    ProjectLock lock;
    bool readOnly = false;
    if (!LockForOpening(path, lock, readOnly)) {
        return false;
    }
    // Read into a second archive first: a file that is no project leaves the open one whole.
    // The pictures stay in the file until they are wanted: opening costs the show
    // description only, whatever the size of the archive.
    auto loaded = std::make_unique<ShowArchive>();
    ArchiveFault fault;
    const bool opened = loaded->LoadLayout(LocalPath(path), fault);
    // Only the description entry is loaded into memory; GetData finds it by name and sets size.
    loaded->LoadEntry(loaded->Find(kDescriptionName));
    std::uint32_t size = 0;
    const std::uint8_t* data = loaded->GetData(kDescriptionName, size);
    // No description means no project. opened tells apart a file that could not be opened from an
    // archive that lacks the description.
    if (data == nullptr) {
        if (services_.showMessage) {
            services_.showMessage(opened ? NoProjectMessage(path, fault)
                                         : EditionText(CurrentEdition(), "Cannot open %1.", "%1 kann nicht geöffnet werden.")
                                               .arg(path));
        }
        return false;
    }
    SetArchivePathFrom(path);
    AdoptLock(std::move(lock), readOnly);
    undoStack_.clear();
    archive_ = std::move(loaded);
    // Raising the generation makes every EntryIdentity of the new archive differ from those of the
    // old one.
    ++archiveGeneration_;
    // The snapshot is taken before Read so it can be put back when the description carries no
    // version.
    const ShowWideValues before = ShowWideValues::Of(model_);
    model_.Read(kDescriptionName, data, size);
    if (model_.version.empty()) {
        before.PutInto(model_);  // no project: the values stay those of the open one
    } else {
        // Read values are brought into the editor's ranges only for a real project.
        NormaliseShowWideValues(model_);
        projectOpen_ = true;
    }
    RememberProjectFolder();
    // A freshly loaded project counts as unmodified, even when normalising changed values.
    SetModifiedFlag(false);
    emit DocumentChanged();
    return true;
}

QString CZelbaMakerDoc::NoProjectMessage(const QString& path, const ArchiveFault& fault) const
{
    // Why, when the reading met a fault: the archive is damaged, cut short or none at all.
    if (fault.EveryEntryRead()) {
        return EditionText(CurrentEdition(), "%1 holds no Zelba project.", "%1 enthält kein Zelba-Projekt.").arg(path);
    }
    // Archive names are Windows-1252. Control characters below space become '_' before conversion;
    // where char is signed, bytes of 128 and above are negative and are kept.
    const auto displayName = [](std::string_view windows1252) {
        std::string name(windows1252);
        std::replace_if(name.begin(), name.end(), [](char c) { return c >= 0 && c < ' '; }, '_');
        return Windows1252ToUtf8(name);
    };
    return EditionText(CurrentEdition(), "%1 holds no Zelba project: %2.", "%1 enthält kein Zelba-Projekt: %2.")
        .arg(path, QString::fromStdString(ArchiveFaultWords(fault, EditionCharacter(CurrentEdition()), displayName)));
}

// Each sheet's picture name is normalised and then compared with letter case ignored.
bool CZelbaMakerDoc::IsUsedBySheet(const std::string& entryName) const
{
    for (const SheetRecord& sheet : model_.sheets) {
        if (!sheet.imageFile.empty() && SameEntryName(NormalizeEntryName(sheet.imageFile), entryName)) {
            return true;
        }
    }
    return false;
}

// Walks from the last entry backwards, so a removal does not shift entries still to be visited. It
// stops once the archive holds fewer than kMaxEntries, so it removes only until there is room.
// Entries used by a sheet or named in the history are kept. Called outside a step, its removals
// are not undoable.
void CZelbaMakerDoc::DropUnusedEntries()
{
    for (int i = archive_->Count() - 1; i >= 0 && archive_->Count() >= kMaxEntries; --i) {
        const std::string name = archive_->EntryName(i);
        if (!IsUsedBySheet(name) && !IsNamedByUndoStack(name)) {
            RemoveEntry(name);
        }
    }
}

// Without an archive path, saving only marks the current state clean. A read-only refusal leaves
// the changes marked modified.
bool CZelbaMakerDoc::WriteProject()
{
    if (archivePath_.isEmpty()) {
        undoStack_.setClean();
        SetModifiedFlag(false);
        return true;
    }
    if (readOnly_) {
        if (services_.showMessage) {
            services_.showMessage(
                OpenElsewhereText(archivePath_, QString()) +
                EditionText(CurrentEdition(),
                            "\nThis editor opened it read-only: please save the project under another "
                            "name (Save As). The changes are kept.",
                            "\nDieser Editor hat es schreibgeschützt geöffnet: Bitte speichern Sie das "
                            "Projekt unter einem anderen Namen (Speichern unter). Die Änderungen bleiben "
                            "erhalten."));
        }
        SetModifiedFlag(true);
        return false;
    }
    // The description records this editor's version text.
    model_.version = versionText_.toStdString();
    std::size_t length = 0;
    // BuildText returns the text and reports its length through length.
    const char* text = model_.BuildText(kDescriptionName, LocalPath(projectFolder_), length);
    // A value the show would read as another key, or cut short, is refused before
    // anything is written.
    if (const std::optional<MisreadField> misread = FindMisreadField(model_, text, length)) {
        if (services_.showMessage) {
            services_.showMessage(MisreadFieldMessage(*misread, CurrentEdition()));
        }
        SetModifiedFlag(true);
        return false;
    }
    // The old description is removed before DropUnusedEntries, so it does not count toward the
    // entry limit.
    archive_->Remove(kDescriptionName);
    DropUnusedEntries();
    if (!archive_->AddMemory(kDescriptionName, text, length) || !WriteArchiveFile()) {
        ReportSaveFailure();
        SetModifiedFlag(true);
        return false;
    }
    // setClean makes the current undo position the saved one, so undoing from here marks the
    // document modified again.
    undoStack_.setClean();
    SetModifiedFlag(false);
    return true;
}

// The whole archive is written at every save. Close is called on both paths, and its result
// decides success after WriteAll.
bool CZelbaMakerDoc::WriteArchiveFile()
{
    if (archivePath_.isEmpty()) {
        return true;
    }
    if (!archive_->OpenForWrite(LocalPath(archivePath_), versionText_.toStdString())) {
        archive_->Close();
        return false;
    }
    archive_->WriteAll();
    return archive_->Close();
}

void CZelbaMakerDoc::ReportSaveFailure()
{
    if (services_.showMessage) {
        services_.showMessage(
            EditionText(CurrentEdition(),
                        "The project could not be saved to %1.\nCheck that the folder exists, "
                        "is writable and has room. The changes are kept.",
                        "Das Projekt konnte nicht in %1 gespeichert werden.\nPrüfen Sie, ob der "
                        "Ordner existiert, beschreibbar ist und Platz bietet. Die Änderungen "
                        "bleiben erhalten.")
                .arg(archivePath_));
    }
}

// An unmodified document closes without asking. With no askSaveChanges service the answer is No,
// so the changes are dropped. Cancel or a failed save keeps the document open.
bool CZelbaMakerDoc::AskToSaveOnClose()
{
    if (!IsModified()) {
        return true;
    }
    const QString text = EditionText(CurrentEdition(), "Save changes in %1 ?", "Änderungen in %1 speichern ?")
                             .arg(NameOfPath(archivePath_));
    const SaveChangesAnswer answer =
        services_.askSaveChanges ? services_.askSaveChanges(text) : SaveChangesAnswer::kNo;
    if (answer == SaveChangesAnswer::kCancel) {
        return false;
    }
    if (answer == SaveChangesAnswer::kYes && !WriteProject()) {
        return false;
    }
    SetModifiedFlag(false);
    return true;
}

// With no openFolder service nothing happens and no message is shown.
void CZelbaMakerDoc::ExploreProjectFolder()
{
    if (projectFolder_.isEmpty()) {
        if (services_.showMessage) {
            services_.showMessage(EditionText(CurrentEdition(), "Please open or create a project at first !",
                                              "Bitte zuerst ein Projekt öffnen oder neu erstellen !"));
        }
        return;
    }
    if (services_.openFolder && !services_.openFolder(projectFolder_) && services_.showMessage) {
        services_.showMessage(EditionText(CurrentEdition(),
                                          "No file manager could open the project folder %1.",
                                          "Kein Dateimanager konnte den Projektordner %1 öffnen.")
                                  .arg(projectFolder_));
    }
}

// On success path is replaced: with an existing entry's name when ChoosePictureEntry finds the
// picture already stored, which records nothing, or otherwise with the disk path once the file is
// added under entry.name. Making room, freeing the name and adding form one undo step.
bool CZelbaMakerDoc::AddPictureFile(std::string& path)
{
    // A relative path names a file below the project folder (a picture dropped on a dialog).
    std::string diskPath = LocalPath(ProjectDiskPath(projectFolder_, QFile::decodeName(path.c_str())));
    const PictureEntry entry = ChoosePictureEntry(*archive_, diskPath);
    if (entry.shared) {
        path = entry.name;
        return true;
    }
    BeginStep(EditStepName(EditStepKind::kAddPicture, CurrentEdition()));
    // A full archive makes room from the pictures no sheet shows any more (the show
    // description is built anew at every save).
    DropUnusedEntries();
    RemoveEntry(entry.name);  // the name is free, or held by a picture that went
    const bool added = archive_->AddFile(diskPath, entry.name);
    if (added) {
        const int index = archive_->Find(entry.name);
        // done is true because AddFile already put the entry in the archive. Its bytes are read
        // back so that redo after an undo can add them again, or an empty vector when they cannot
        // be read.
        Record<EntryCommand>(QString(), true, EntryCommand::Change::kAdded, archive_->EntryName(index),
                             archive_->ReadEntry(index).value_or(std::vector<std::uint8_t>()));
        path = diskPath;
    }
    EndStep();
    return added;
}

// StepName is evaluated before BeginStep raises the depth, so a top-level call gets a name. Adding
// the picture and changing the sheet share this step, so one undo reverts both.
bool CZelbaMakerDoc::SetSheetImage(int index, const QString& path)
{
    BeginStep(StepName(EditStepKind::kEditSlide, index));
    std::string entry = LocalPath(path);
    const bool added = AddPictureFile(entry);
    // When it was not added the sheet keeps the picture it had (the caller tells why): a
    // path on this machine never enters the show.
    if (added) {
        SheetRecord sheet = Sheet(index);
        sheet.imageFile = entry;
        // Sheet(index) supplies the old record; the command's redo writes the new one.
        Record<SheetCommand>(QString(), false, index, Sheet(index), sheet);
        SetModifiedFlag(true);
    }
    EndStep();
    if (added) {
        emit SheetChanged(index);
    }
    return added;
}

// The sheet array is recorded whole before and after the deletion. The picture entry is removed
// only when no remaining sheet shows it. Every sheet from index onward is reported changed.
void CZelbaMakerDoc::RemoveSheet(int index, const std::string& name)
{
    BeginStep(StepName(EditStepKind::kDeleteSlide, index));
    const SheetArray before = model_.sheets;
    model_.DeleteSheet(index);
    Record<SheetArrayCommand>(QString(), true, before, model_.sheets);
    const std::string entry = NormalizeEntryName(name);
    if (!IsUsedBySheet(entry)) {
        RemoveEntry(entry);
    }
    SetModifiedFlag(true);
    EndStep();
    for (int i = index; i < kSheetCount; ++i) {
        emit SheetChanged(i);
    }
}

// An unchanged sheet records no undo step but is still marked modified and reported.
void CZelbaMakerDoc::SetSheet(int index, const SheetRecord& sheet)
{
    if (Sheet(index) != sheet) {
        Record<SheetCommand>(StepName(EditStepKind::kEditSlide, index), false, index, Sheet(index), sheet);
    }
    SetModifiedFlag(true);
    emit SheetChanged(index);
}

// An identical array records no step; the document is still marked modified and listeners are
// told.
void CZelbaMakerDoc::SetSheets(const std::array<SheetRecord, kSheetCount>& sheets)
{
    if (model_.sheets != sheets) {
        Record<SheetArrayCommand>(StepName(EditStepKind::kSlideOrder), false, model_.sheets, sheets);
    }
    SetModifiedFlag(true);
    emit DocumentChanged();
}

// The model is changed first and recorded as done only when some sheet actually changed.
void CZelbaMakerDoc::ApplyTransitionToAllSheets(int index)
{
    const SheetArray before = model_.sheets;
    model_.ApplyTransitionToAllSheets(index);
    if (model_.sheets != before) {
        Record<SheetArrayCommand>(StepName(EditStepKind::kTransitionToAll), true, before, model_.sheets);
    }
    SetModifiedFlag(true);
    emit DocumentChanged();
}

// Same pattern as the transition: applied first, recorded only on a real change.
void CZelbaMakerDoc::ApplyTextStyleToAllSheets(int index, int textIndex)
{
    const SheetArray before = model_.sheets;
    model_.ApplyTextStyleToAllSheets(index, textIndex);
    if (model_.sheets != before) {
        Record<SheetArrayCommand>(StepName(EditStepKind::kTextStyleToAll), true, before, model_.sheets);
    }
    SetModifiedFlag(true);
    emit DocumentChanged();
}

std::optional<std::vector<std::uint8_t>> CZelbaMakerDoc::EntryBytes(const std::string& name) const
{
    return archive_->ReadEntry(name);
}

bool CZelbaMakerDoc::HasEntry(const std::string& name) const
{
    return archive_->Find(name) >= 0;
}

// Puts the generation in the bits from 40 upward and adds the entry's serial; serial 0 gives 0.
// Example: generation 2 and serial 7 give 2×2^40+7 = 2199023255559.
std::uint64_t CZelbaMakerDoc::EntryIdentity(const std::string& name) const
{
    const std::uint64_t serial = archive_->EntrySerial(archive_->Find(name));
    return serial == 0 ? 0 : (archiveGeneration_ << 40) + serial;
}

// Removes directly with no undo record, unlike RemoveEntry.
void CZelbaMakerDoc::Remove(const std::string& name)
{
    archive_->Remove(name);
}

// Adds to the archive in memory only; nothing is recorded for undo.
bool CZelbaMakerDoc::AddMemory(const std::string& name, const void* data, std::size_t length)
{
    return archive_->AddMemory(name, data, length);
}

}  // namespace zelba
