// The project document without a window: creating a project in a folder, writing and
// reading its archive, the close question, and the sheet and picture operations. The
// dialogs are answered by the test.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QSignalSpy>
#include <QTemporaryDir>

#include <cerrno>
#include <memory>
#include <system_error>
#include <optional>
#include <vector>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include "editor/document/picture_entry_name.h"
#include "editor/document/project_lock.h"
#include "editor/document/sdi_framework.h"
#include "editor/document/settings_store.h"
#include "editor/document/zelba_maker_doc.h"
#include "editor/shared/file_name_bytes.h"
#include "editor/shared/opened_folders.h"
#include "show/gui/picture.h"
#include "support/file_bytes.h"
#include "support/file_size_limit.h"
#include "editor/shared/edition.h"

namespace zelba {
namespace {

using test::ReadBytes;
using test::WriteBytes;

// The archive on disk as the player would read it.
struct ArchiveOnDisk {
    // Load is given the file name in the local 8-bit encoding, so a path with bytes that are not
    // UTF-8 still reaches the file system as those bytes. `loaded` keeps Load's result, and tests
    // check it before they trust the entries.
    explicit ArchiveOnDisk(const QString& path) { loaded = archive.Load(QFile::encodeName(path).toStdString()); }

    // True only when the archive has at least one entry and its last one is ZELBA.INI. The Count
    // check comes first, so an empty archive gives false without asking EntryName for index -1.
    bool HasDescriptionLast() const
    {
        return archive.Count() > 0 && archive.EntryName(archive.Count() - 1) == "ZELBA.INI";
    }
    // Parses the ZELBA.INI entry into a fresh ShowModel. If GetData yields null, Read is skipped
    // and a default-built model is returned, so the comparisons in a test then fail on field
    // values instead of reading through a null pointer.
    ShowModel Model() const
    {
        ShowModel model;
        std::uint32_t size = 0;
        const std::uint8_t* data = archive.GetData("ZELBA.INI", size);
        if (data != nullptr) {
            model.Read("ZELBA.INI", data, size);
        }
        return model;
    }

    // The archive is read once, in the constructor. A later write to the same path shows only in a
    // new ArchiveOnDisk, which is why the tests build one after each save.
    ShowArchive archive;
    // Stays false when Load fails; the entry queries above then run on an archive that holds
    // nothing.
    bool loaded = false;
};

// Each test gets its own temporary root, a settings file inside it and an editor folder with a
// player script. Every dialog and notice of the document is a lambda that records what was asked
// and answers from the fixture fields. A test sets those answers first, runs a document call, then
// checks the recorded lists.
class DocumentTest : public ::testing::Test {
protected:
    // Members are built in declaration order and root_ comes before store_, so the settings file
    // path lies inside a temporary folder that already exists.
    DocumentTest() : store_(root_.filePath(QStringLiteral("ZelbaMaker.ini")))
    {
        // The editor folder must hold an executable player named zelba. Creating a project puts it
        // into the project folder, and the tests later check that it is executable there.
        WriteBytes(EditorFolder() + QStringLiteral("/zelba"), "#!/bin/sh\n");
        QFile::setPermissions(EditorFolder() + QStringLiteral("/zelba"),
                              QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    }

    QString Path(const QString& relative) const { return root_.filePath(relative); }
    QString EditorFolder() const { return Path(QStringLiteral("editor")); }

    // The lambdas capture `this`, so changing yes_, answer_ or the other fields between calls
    // changes the next answer without building a new document. Because of that capture, a document
    // must not outlive the fixture.
    std::unique_ptr<CZelbaMakerDoc> MakeDocument(Edition edition = Edition::kEnglish)
    {
        DocumentServices services;
        // Records the fields the dialog was opened with and returns answer_; an empty optional is
        // the dialog's Cancel.
        services.editProjectSettings = [this](const ProjectSettingsFields& fields) {
            asked_.push_back(fields);
            return answer_;
        };
        services.showImageSizeNotice = [this](int width, int height) { notices_.emplace_back(width, height); };
        // Records the question. When cancelAfterNo_ is set, a No also empties answer_, so the
        // settings dialog that New shows again after a No is cancelled and New ends. Example: with
        // yes_ false and cancelAfterNo_ true, the first dialog returns a folder, the question gets
        // No, answer_ is reset, and the second dialog returns nothing.
        services.askYesNo = [this](const QString& text) {
            questions_ << text;
            if (!yes_ && cancelAfterNo_) {
                answer_.reset();
            }
            return yes_;
        };
        services.askSaveChanges = [this](const QString& text) {
            questions_ << text;
            return saveAnswer_;
        };
        services.showMessage = [this](const QString& text) { messages_ << text; };
        // Records the folder and reports success or failure as fileManager_ says, so a test can
        // make the open fail.
        services.openFolder = [this](const QString& folder) {
            opened_ << folder;
            return fileManager_;
        };
        services.askOpenReadOnly = [this](const QString& text) {
            questions_ << text;
            return openReadOnly_;
        };
        // Holds an empty std::function unless a test has set one, as the progress-copy test does
        // before it makes its document.
        services.copyWithProgress = copyWithProgress_;
        // This version string is what the tests later find at the start of the archive's version
        // tag and as the version in the written description.
        auto document = std::make_unique<CZelbaMakerDoc>(store_, EditorFolder(), QStringLiteral("010007"),
                                                         std::move(services), edition);
        // Without this, OnNewDocument opens no dialog and opens no project, as the first test
        // shows. Setting it here makes New go through the settings dialog the way a user's New
        // does.
        document->SetStartupComplete(true);
        return document;
    }

    // Makes the folder first, so the document receives a folder that exists, as one picked in the
    // dialog would. These values are the ones that later come back from a reopened project.
    ProjectSettingsFields Settings(const QString& folder)
    {
        QDir().mkpath(folder);
        ProjectSettingsFields fields;
        fields.projectFolder = folder;
        fields.windowWidth = 400;
        fields.windowHeight = 300;
        fields.termination = Termination::kAfterLastImage;
        fields.loop = Loop::kEndless;
        fields.backgroundColour = 0x00336699;
        fields.contact.lines[0] = QStringLiteral("Ana Müller");
        fields.contact.email = QStringLiteral("ana@example.org");
        fields.contact.display = false;
        return fields;
    }

    // A new project in `folder` through the new-document hook, as the New command does.
    void CreateProject(CZelbaMakerDoc& document, const QString& folder)
    {
        // OnNewDocument shows the settings dialog, which returns answer_, so the folder has to be
        // in answer_ before the call. A failing ASSERT in this void helper returns only from the
        // helper, not from the calling test.
        answer_ = Settings(folder);
        ASSERT_TRUE(document.OnNewDocument());
    }

    // Writes a 32 by 24 BMP under pictures/. The name may hold subfolders such as one/ or two/,
    // which mkpath creates. Pictures of different colours have different bytes, and the tests use
    // that to keep two pictures apart.
    QString Picture(const QString& name, QColor colour = Qt::red)
    {
        QImage image(32, 24, QImage::Format_RGB32);
        image.fill(colour);
        const QString path = Path(QStringLiteral("pictures/") + name);
        QDir().mkpath(QFileInfo(path).absolutePath());
        image.save(path, "BMP");
        return path;
    }

    // Removed with everything in it when the fixture ends, except a folder whose name it cannot
    // see (see the non-UTF-8 test).
    QTemporaryDir root_;
    SettingsStore store_;
    // Empty means the next settings dialog is cancelled; only the dialog's callers and the
    // No-with-cancel rule change it.
    std::optional<ProjectSettingsFields> answer_;
    // One element for each settings dialog shown, in order, holding the fields the dialog was
    // opened with, not the answer.
    std::vector<ProjectSettingsFields> asked_;
    // Width and height passed to each image-size notice.
    std::vector<std::pair<int, int>> notices_;
    // The yes/no, save-changes and open-read-only questions all land in this one list, in the
    // order they were asked.
    QStringList questions_;
    QStringList messages_;
    QStringList opened_;
    // Answer to the yes/no question; true by default, so a replace question is confirmed unless a
    // test says otherwise.
    bool yes_ = true;
    // What the folder-opening service reports; false makes ExploreProjectFolder report that no
    // file manager could open the folder.
    bool fileManager_ = true;
    bool cancelAfterNo_ = false;  // a No makes the next project settings dialog cancel
    bool openReadOnly_ = false;   // the answer when another editor has the project open
    // Yes by default, so a close question writes the project unless a test chooses another answer.
    SaveChangesAnswer saveAnswer_ = SaveChangesAnswer::kYes;
    // The progress window of copies into the project folder; none: copied at once.
    std::function<FileCopyOutcome(const QString&, const CopyWork&)> copyWithProgress_;
};

TEST_F(DocumentTest, TheDocumentMadeAtStartUpAsksNothing)
{
    auto document = MakeDocument();
    // Setting the flag back to false puts the document in the state it has before start-up is
    // complete. OnNewDocument then opens no dialog, leaves no project open and still returns true.
    document->SetStartupComplete(false);
    ASSERT_TRUE(document->OnNewDocument());
    EXPECT_TRUE(asked_.empty());
    EXPECT_FALSE(document->IsProjectOpen());
    EXPECT_FALSE(document->CanSave());
    EXPECT_EQ(document->WindowTitle(), QStringLiteral("Untitled[*] - ZelbaMaker"));
    // The untitled name in the title follows the edition given to the document.
    EXPECT_EQ(MakeDocument(Edition::kGerman)->WindowTitle(), QStringLiteral("Unbenannt[*] - ZelbaMaker"));
}

TEST_F(DocumentTest, ANewProjectSetsItsFolderUpAndWritesNoArchiveYet)
{
    const QString show = Path(QStringLiteral("Show"));
    // A folder remembered from an earlier session. The dialog should open there, not at the folder
    // answer_ returns.
    store_.PutText(QStringLiteral("PROJECT"), QStringLiteral("FOLDER"), Path(QStringLiteral("Earlier")));
    auto document = MakeDocument();
    // Both spies are attached before CreateProject so they catch the signals it emits.
    QSignalSpy titles(document.get(), &SdiDocument::TitleChanged);
    QSignalSpy recent(document.get(), &SdiDocument::PathNameSet);
    CreateProject(*document, show);

    // The dialog started at the stored folder, with a new project's defaults.
    ASSERT_EQ(asked_.size(), 1u);
    // asked_ keeps the fields the dialog was opened with, so this checks the starting folder,
    // while the other two checks show a new project's defaults.
    EXPECT_EQ(asked_[0].projectFolder, Path(QStringLiteral("Earlier")));
    EXPECT_FALSE(asked_[0].existingProject);
    EXPECT_EQ(asked_[0].windowWidth, ProjectSettingsFields{}.windowWidth);

    EXPECT_EQ(document->ArchivePath(), show + QStringLiteral("/ZELBA.ZLB"));
    EXPECT_EQ(document->ProjectFolder(), show);
    EXPECT_TRUE(document->IsProjectOpen());
    // A new project counts as modified because nothing of it is on disk yet.
    EXPECT_TRUE(document->IsModified());
    EXPECT_EQ(document->WindowWidth(), 400);
    // Once the project is confirmed, its folder replaces the remembered one.
    EXPECT_EQ(store_.GetText(QStringLiteral("PROJECT"), QStringLiteral("FOLDER")), show);
    // Every archive has the same name: the title names the folder beside it.
    const QString title = QStringLiteral("ZELBA.ZLB[*] (%1) - ZelbaMaker").arg(show);
    EXPECT_EQ(document->WindowTitle(), title);
    EXPECT_EQ(titles.last().at(0).toString(), title);
    // A folder below the home folder appears in the title with ~ in place of the home path, and
    // the home folder itself appears as ~ alone. The path need not exist for the title to change.
    document->SetPathName(QDir::homePath() + QStringLiteral("/Shows/Urlaub/ZELBA.ZLB"), false);
    EXPECT_EQ(document->WindowTitle(), QStringLiteral("ZELBA.ZLB[*] (~/Shows/Urlaub) - ZelbaMaker"));
    document->SetPathName(QDir::homePath() + QStringLiteral("/ZELBA.ZLB"), false);
    EXPECT_EQ(document->WindowTitle(), QStringLiteral("ZELBA.ZLB[*] (~) - ZelbaMaker"));
    document->SetPathName(show + QStringLiteral("/ZELBA.ZLB"), false);
    // PathNameSet carries the full archive path of the last SetPathName call.
    EXPECT_EQ(recent.last().at(0).toString(), show + QStringLiteral("/ZELBA.ZLB"));
    // The player is copied and runs from there; the archive waits for the first save.
    EXPECT_TRUE(QFileInfo(show + QStringLiteral("/zelba")).isExecutable());
    EXPECT_FALSE(QFileInfo::exists(show + QStringLiteral("/ZELBA.ZLB")));
    // The image-size notice comes with the chosen window size, until it is silenced.
    ASSERT_EQ(notices_.size(), 1u);
    EXPECT_EQ(notices_[0], std::make_pair(400, 300));
    // A stored 1 under this key silences the notice, so the second New adds nothing to notices_.
    store_.PutInt(QStringLiteral("SETTINGS"), QStringLiteral("DI_SHOWIMAGEINFO"), 1);
    CreateProject(*document, Path(QStringLiteral("Other")));
    EXPECT_EQ(notices_.size(), 1u);
}

// A folder whose name is not UTF-8, chosen and handed on by a path Qt can use: the project
// lives in that very folder, the title shows its name, and nothing of the path (which only
// this editor can resolve) is kept for the next start.
TEST_F(DocumentTest, AProjectFolderWhoseNameIsNotUtf8HoldsTheProject)
{
    // The folder is made with raw bytes through mkdir, because the name is not valid UTF-8 and a
    // QString cannot keep those bytes.
    const QByteArray base = QFile::encodeName(root_.path());
    ASSERT_EQ(::mkdir((base + "/Urlaub \xe9t\xe9").constData(), 0700), 0);
    OpenedFolders folders;
    // DecodeFileName gives a QString for the raw name, and UsablePath turns it into a path this
    // editor can use. An empty result stops the test.
    const QString folder = folders.UsablePath(root_.path() + u'/' + DecodeFileName("Urlaub \xe9t\xe9"));
    ASSERT_FALSE(folder.isEmpty());
    store_.PutText(QStringLiteral("PROJECT"), QStringLiteral("FOLDER"), Path(QStringLiteral("Earlier")));
    {
        // The block destroys the document before the files are checked and removed, so its lock
        // file is gone by the time rmdir runs.
        auto document = MakeDocument();
        QSignalSpy recent(document.get(), &SdiDocument::PathNameSet);
        CreateProject(*document, folder);
        ASSERT_TRUE(document->SetSheetImage(0, Picture(QStringLiteral("a.bmp"))));
        ASSERT_TRUE(document->OnSaveDocument(document->ArchivePath()));
        // The title shows the folder with U+FFFD for each byte that is not UTF-8.
        EXPECT_EQ(document->WindowTitle(),
                  QStringLiteral("ZELBA.ZLB[*] (%1/Urlaub \ufffdt\ufffd) - ZelbaMaker").arg(root_.path()));
        // The remembered folder keeps its earlier value, because the path handed in means
        // something only inside this editor process.
        EXPECT_EQ(store_.GetText(QStringLiteral("PROJECT"), QStringLiteral("FOLDER")), Path(QStringLiteral("Earlier")));
    }
    struct stat info {};
    // stat with the raw bytes proves that the archive and the player went into that very folder,
    // not into one with a similar name.
    EXPECT_EQ(::stat((base + "/Urlaub \xe9t\xe9/ZELBA.ZLB").constData(), &info), 0);
    EXPECT_EQ(::stat((base + "/Urlaub \xe9t\xe9/zelba").constData(), &info), 0);
    // The archive is read through the usable path, and its description names the picture by its
    // bare file name.
    const ArchiveOnDisk disk(folder + QStringLiteral("/ZELBA.ZLB"));
    EXPECT_EQ(disk.Model().sheets[0].imageFile, "a.bmp");
    // QTemporaryDir cannot see such a name to remove it.
    for (const char* name : {"ZELBA.ZLB", "zelba"}) {
        ::unlink((base + "/Urlaub \xe9t\xe9/" + name).constData());
    }
    // rmdir succeeds only on an empty folder. After the two unlinks, success shows that nothing
    // else was left behind, including the lock.
    EXPECT_EQ(::rmdir((base + "/Urlaub \xe9t\xe9").constData()), 0);
}

// New replaces the open project only once the new one is confirmed: the save question
// answered No, then Cancel in the dialog, leaves the project as it was, and Exit > Yes
// still writes the real project.
TEST_F(DocumentTest, CancellingANewProjectLeavesTheOpenOneAsItWas)
{
    const QString show = Path(QStringLiteral("Show"));
    const QString archive = show + QStringLiteral("/ZELBA.ZLB");
    auto document = MakeDocument();
    CreateProject(*document, show);
    document->SetSheetImage(0, Picture(QStringLiteral("a.bmp")));
    // Puts the first state on disk, so the Yes at the end can be checked against a real file.
    ASSERT_TRUE(document->WriteProject());
    // The second picture exists only in memory, so the document is modified again.
    document->SetSheetImage(1, Picture(QStringLiteral("b.bmp")));
    ASSERT_TRUE(document->IsModified());
    // The remembered folder differs from the open project's folder, which shows that the dialog
    // starts from the store even while a project is open.
    store_.PutText(QStringLiteral("PROJECT"), QStringLiteral("FOLDER"), Path(QStringLiteral("Stored")));
    const QString title = document->WindowTitle();

    SdiPrompts prompts;
    // The framework's own save question is answered No, so FileNew goes on to the settings dialog
    // without writing anything.
    prompts.askSaveChanges = [](const QString&) { return SaveChangesAnswer::kNo; };
    SdiFramework framework(*document, store_, prompts);
    QSignalSpy changed(document.get(), &CZelbaMakerDoc::DocumentChanged);
    QSignalSpy titles(document.get(), &SdiDocument::TitleChanged);
    // An empty answer makes the settings dialog cancel.
    answer_.reset();
    EXPECT_FALSE(framework.FileNew());
    EXPECT_EQ(asked_.back().projectFolder, Path(QStringLiteral("Stored")));
    EXPECT_EQ(changed.count(), 0);
    // Neither DocumentChanged nor TitleChanged was emitted, so nothing of the open project was
    // touched before the cancel.
    EXPECT_EQ(titles.count(), 0);
    EXPECT_EQ(document->WindowTitle(), title);
    EXPECT_EQ(document->PathName(), archive);
    EXPECT_EQ(document->ArchivePath(), archive);
    EXPECT_EQ(document->ProjectFolder(), show);
    // Three entries: a.bmp, b.bmp, and the ZELBA.INI written by the earlier WriteProject. A
    // document that has never been written holds only its pictures (see the shared-pictures test).
    EXPECT_EQ(document->Archive().Count(), 3);
    EXPECT_EQ(document->Sheet(0).imageFile, "a.bmp");
    EXPECT_EQ(document->Sheet(1).imageFile, "b.bmp");
    EXPECT_TRUE(document->IsProjectOpen());
    EXPECT_TRUE(document->IsModified());

    // This question comes from the document, not from the framework prompts above, and Yes writes
    // the project that is still open, with both sheets.
    saveAnswer_ = SaveChangesAnswer::kYes;
    ASSERT_TRUE(document->AskToSaveOnClose());
    const ShowModel written = ArchiveOnDisk(archive).Model();
    EXPECT_EQ(written.sheets[0].imageFile, "a.bmp");
    EXPECT_EQ(written.sheets[1].imageFile, "b.bmp");
}

// A project already in the chosen folder is replaced only on Yes, its archive kept as
// ZELBA.ZLB.bak; No brings the dialog back with what was typed; an older backup is named
// in the question before it is replaced.
TEST_F(DocumentTest, ANewProjectInAFolderWithAProjectAsksFirstAndKeepsABackup)
{
    const QString show = Path(QStringLiteral("Show"));
    const QString archive = show + QStringLiteral("/ZELBA.ZLB");
    const QString backup = archive + QStringLiteral(".bak");
    // A first editor makes a project in Show and writes it, then closes. Only the archive remains
    // there, and no lock.
    auto other = MakeDocument();
    CreateProject(*other, show);
    ASSERT_TRUE(other->WriteProject());
    const QByteArray first = ReadBytes(archive);
    other.reset();  // that editor has closed

    // Another project is open; the folder chosen is not its own.
    auto document = MakeDocument();
    // The project that stays open lives in another folder, so the New calls below aim at a folder
    // this document does not hold.
    CreateProject(*document, Path(QStringLiteral("Open")));
    ASSERT_TRUE(document->WriteProject());
    questions_.clear();
    asked_.clear();

    // No brings the dialog back with the values typed; Cancel there ends New.
    answer_ = Settings(show);
    // The width typed in the dialog must reappear when the dialog is shown again after No.
    answer_->windowWidth = 321;
    yes_ = false;
    cancelAfterNo_ = true;
    EXPECT_FALSE(document->NewProject());
    // One question only: after No the dialog comes back, and its Cancel ends New without a second
    // question.
    ASSERT_EQ(questions_.size(), 1);
    EXPECT_EQ(questions_[0], QStringLiteral("A project already exists in this folder. Replace it?\n"
                                            "The old archive is kept as ZELBA.ZLB.bak."));
    // Two dialogs. The first returned Show and its replace question got No; the second was
    // cancelled through cancelAfterNo_.
    ASSERT_EQ(asked_.size(), 2u);
    EXPECT_EQ(asked_[1].windowWidth, 321);
    EXPECT_EQ(asked_[1].projectFolder, show);
    // The archive is unchanged byte for byte and there is no backup, so nothing is moved before a
    // Yes.
    EXPECT_EQ(ReadBytes(archive), first);
    EXPECT_FALSE(QFileInfo::exists(backup));
    EXPECT_EQ(document->ProjectFolder(), Path(QStringLiteral("Open")));

    // Yes: the old archive becomes the backup.
    cancelAfterNo_ = false;
    // cancelAfterNo_ is off again, so the dialog answers with Show and the Yes below is not
    // cancelled.
    answer_ = Settings(show);
    yes_ = true;
    questions_.clear();
    ASSERT_TRUE(document->NewProject());
    EXPECT_EQ(questions_.size(), 1);
    EXPECT_EQ(document->ArchivePath(), archive);
    // After Yes the archive is moved to the backup name. The new project's archive waits for the
    // first save, as with any new project.
    EXPECT_FALSE(QFileInfo::exists(archive));
    EXPECT_EQ(ReadBytes(backup), first);
    ASSERT_TRUE(document->WriteProject());
    const QByteArray second = ReadBytes(archive);

    // With a backup there already, the question says that it is replaced.
    questions_.clear();
    // answer_ still holds the Show settings, because only a No with cancelAfterNo_ empties it, and
    // yes_ is still true, so this New aims at the same folder again.
    ASSERT_TRUE(document->NewProject());
    ASSERT_EQ(questions_.size(), 1);
    EXPECT_TRUE(questions_[0].endsWith(QStringLiteral("\nThe older ZELBA.ZLB.bak in the folder is replaced by it.")));
    // The backup now holds the second archive in place of the first.
    EXPECT_EQ(ReadBytes(backup), second);
    EXPECT_FALSE(QFileInfo::exists(archive));

    // A folder without an archive asks nothing.
    questions_.clear();
    // The previous New moved the archive away and nothing has been written since, so this New
    // finds no archive and asks nothing.
    ASSERT_TRUE(document->NewProject());
    EXPECT_TRUE(questions_.isEmpty());

    // The German edition asks in German.
    ASSERT_TRUE(document->WriteProject());
    // The WriteProject above left both an archive and a backup in Show, so the German question
    // carries the sentence about the older backup as well.
    auto german = MakeDocument(Edition::kGerman);
    questions_.clear();
    yes_ = false;
    cancelAfterNo_ = true;
    EXPECT_FALSE(german->NewProject());
    ASSERT_EQ(questions_.size(), 1);
    EXPECT_EQ(questions_[0], QString::fromUtf8("In diesem Ordner gibt es bereits ein Projekt. Soll es ersetzt werden?\n"
                                               "Das alte Archiv wird als ZELBA.ZLB.bak aufbewahrt.\n"
                                               "Die ältere ZELBA.ZLB.bak im Ordner wird dabei ersetzt."));
}

TEST_F(DocumentTest, AnArchiveThatCannotBeKeptAsBackupStopsTheNewProject)
{
    const QString show = Path(QStringLiteral("Show"));
    const QString archive = show + QStringLiteral("/ZELBA.ZLB");
    auto document = MakeDocument();
    CreateProject(*document, show);
    ASSERT_TRUE(document->WriteProject());
    const QByteArray first = ReadBytes(archive);
    // A folder with files in it where the backup would go cannot be replaced by it.
    WriteBytes(archive + QStringLiteral(".bak/keep.txt"), "x");
    // The sheet change checks that a failed New leaves the open project's sheets alone. answer_
    // still names Show, the document's own folder, where the archive exists.
    document->SetSheetImage(0, Picture(QStringLiteral("a.bmp")));
    yes_ = true;
    messages_.clear();

    // The keep.txt written above gives the backup name to a folder with a file in it, so the
    // archive cannot be moved there and New stops after Yes.
    EXPECT_FALSE(document->NewProject());
    ASSERT_EQ(messages_.size(), 1);
    // The message names the backup path it could not use and ends by saying the new project was
    // not made.
    EXPECT_TRUE(messages_[0].startsWith(QStringLiteral("The old archive could not be kept as ") + archive +
                                        QStringLiteral(".bak:\n")));
    EXPECT_TRUE(messages_[0].endsWith(QStringLiteral("\nThe new project was not created.")));
    EXPECT_EQ(ReadBytes(archive), first);
    EXPECT_EQ(document->Sheet(0).imageFile, "a.bmp");
}

TEST_F(DocumentTest, SavingWritesTheWholeProjectAndOpeningBringsItBack)
{
    const QString show = Path(QStringLiteral("Show"));
    auto document = MakeDocument();
    CreateProject(*document, show);
    document->SetSheetImage(0, Picture(QStringLiteral("a.bmp"), Qt::red));
    document->SetSheetImage(1, Picture(QStringLiteral("b.bmp"), Qt::blue));
    SheetRecord sheet = document->Sheet(1);
    sheet.delay = 4500;
    // The two literals are split because a hex escape goes on through every hex digit that follows
    // it; written together, \xDF and e would make one escape. Reopening must bring these bytes
    // back unchanged.
    sheet.texts[0].text = "Gr\xFC\xDF" "e";
    document->SetSheet(1, sheet);

    // OnSaveDocument with the document's own archive path acts as Save, and it clears the modified
    // flag.
    ASSERT_TRUE(document->OnSaveDocument(document->ArchivePath()));
    EXPECT_FALSE(document->IsModified());
    EXPECT_TRUE(messages_.isEmpty());

    const ArchiveOnDisk disk(show + QStringLiteral("/ZELBA.ZLB"));
    ASSERT_TRUE(disk.loaded);
    EXPECT_TRUE(disk.HasDescriptionLast());
    // The tag begins with the version string MakeDocument passes to the document.
    EXPECT_EQ(disk.archive.VersionTag().substr(0, 6), "010007");
    const ShowModel written = disk.Model();
    EXPECT_EQ(written.version, "010007");
    EXPECT_EQ(written.windowWidth, 400);
    // The test expects Loop::kEndless to be written as 1, and a contact with display off as
    // contactEnabled 0.
    EXPECT_EQ(written.loop, 1);
    EXPECT_EQ(written.contactEnabled, 0);
    document.reset();  // the editor closes; another opens the project

    auto reopened = MakeDocument();
    QSignalSpy changed(reopened.get(), &CZelbaMakerDoc::DocumentChanged);
    ASSERT_TRUE(reopened->OnOpenDocument(show + QStringLiteral("/ZELBA.ZLB")));
    // Opening emits DocumentChanged exactly once.
    EXPECT_EQ(changed.count(), 1);
    EXPECT_TRUE(reopened->IsProjectOpen());
    EXPECT_FALSE(reopened->IsModified());
    EXPECT_EQ(reopened->ProjectFolder(), show);
    EXPECT_EQ(reopened->WindowWidth(), 400);
    EXPECT_EQ(reopened->WindowHeight(), 300);
    EXPECT_EQ(reopened->TerminationMode(), Termination::kAfterLastImage);
    EXPECT_EQ(reopened->LoopMode(), Loop::kEndless);
    EXPECT_EQ(reopened->BackgroundColour(), 0x00336699u);
    EXPECT_EQ(reopened->Contact().lines[0], QStringLiteral("Ana Müller"));
    EXPECT_FALSE(reopened->Contact().display);
    EXPECT_EQ(reopened->Sheet(0).imageFile, "a.bmp");
    EXPECT_EQ(reopened->Sheet(1).delay, 4500);
    EXPECT_EQ(reopened->Sheet(1).texts[0].text, "Gr\xFC\xDF" "e");
    // EntryBytes looks up a picture's stored bytes by entry name. CPicture loading them shows they
    // form a whole picture.
    const std::optional<std::vector<std::uint8_t>> bytes = reopened->EntryBytes(reopened->Sheet(1).imageFile);
    ASSERT_TRUE(bytes.has_value());
    CPicture picture;
    EXPECT_TRUE(picture.LoadFromMemory(bytes->data(), bytes->size()));
    EXPECT_TRUE(picture.Loaded());
    // An unknown name gives an empty optional, not an empty vector.
    EXPECT_FALSE(reopened->EntryBytes("missing.bmp").has_value());
    // Opening a project stores its folder as the remembered one, just as creating it does.
    EXPECT_EQ(store_.GetText(QStringLiteral("PROJECT"), QStringLiteral("FOLDER")), show);

    // Saving again writes the same archive, the description again last.
    ASSERT_TRUE(reopened->WriteProject());
    // Two writes in a row give the same bytes. Writing again neither appends nor shifts the
    // description from last place.
    const QByteArray once = ReadBytes(show + QStringLiteral("/ZELBA.ZLB"));
    ASSERT_TRUE(reopened->WriteProject());
    EXPECT_EQ(ReadBytes(show + QStringLiteral("/ZELBA.ZLB")), once);
    EXPECT_TRUE(ArchiveOnDisk(show + QStringLiteral("/ZELBA.ZLB")).HasDescriptionLast());
}

TEST_F(DocumentTest, AnOpenProjectKeepsItsPicturesInItsFile)
{
    const QString show = Path(QStringLiteral("Show"));
    const QString red = Picture(QStringLiteral("a.bmp"), Qt::red);
    {
        // The block closes this editor, and so releases its lock, before the second document opens
        // the project.
        auto document = MakeDocument();
        CreateProject(*document, show);
        ASSERT_TRUE(document->SetSheetImage(0, red));
        ASSERT_TRUE(document->OnSaveDocument(document->ArchivePath()));
    }
    // a.bmp's bytes as written to disk, to compare with what the reopened document hands out.
    const std::optional<std::vector<std::uint8_t>> saved = ArchiveOnDisk(show + QStringLiteral("/ZELBA.ZLB")).archive.ReadEntry("a.bmp");
    ASSERT_TRUE(saved.has_value());

    auto document = MakeDocument();
    ASSERT_TRUE(document->OnOpenDocument(show + QStringLiteral("/ZELBA.ZLB")));
    const ShowArchive& archive = document->Archive();
    // After opening, the picture is read from the archive file rather than kept in memory.
    EXPECT_TRUE(archive.IsEntryInFile(archive.Find("a.bmp")));
    EXPECT_EQ(document->EntryBytes("a.bmp"), saved);
    // The same picture again shares the entry, compared with the bytes in the file.
    ASSERT_TRUE(document->SetSheetImage(1, red));
    // The same file again is compared with the bytes in the archive file and reuses a.bmp without
    // adding an entry.
    EXPECT_EQ(document->Sheet(1).imageFile, "a.bmp");
    ASSERT_TRUE(document->SetSheetImage(2, Picture(QStringLiteral("b.bmp"), Qt::blue)));
    // A picture added after opening is kept in memory until the next save.
    EXPECT_FALSE(archive.IsEntryInFile(archive.Find("b.bmp")));
    // The last slide showing a picture kept in the file goes, and an undo brings it back.
    document->RemoveSheet(0, "a.bmp");
    // Sheets 0 and 1 both show a.bmp. Removing sheet 0 twice removes both users, so the entry
    // goes, even though its bytes were never loaded into memory.
    document->RemoveSheet(0, "a.bmp");
    EXPECT_EQ(archive.Find("a.bmp"), -1);
    // Each undo brings back one removed sheet, and the restored entry gives the same bytes as the
    // file did.
    ASSERT_TRUE(document->Undo());
    ASSERT_TRUE(document->Undo());
    EXPECT_EQ(document->EntryBytes("a.bmp"), saved);

    ASSERT_TRUE(document->OnSaveDocument(document->ArchivePath()));
    // After the save, every entry, including b.bmp that was only in memory, is read from the file.
    for (int i = 0; i < archive.Count(); ++i) {
        EXPECT_TRUE(archive.IsEntryInFile(i)) << archive.EntryName(i);
    }
    const ArchiveOnDisk disk(show + QStringLiteral("/ZELBA.ZLB"));
    EXPECT_EQ(disk.archive.ReadEntry("a.bmp"), saved);
    EXPECT_EQ(disk.archive.ReadEntry("b.bmp"), document->EntryBytes("b.bmp"));
    EXPECT_EQ(disk.Model().sheets[0].imageFile, "a.bmp");
    EXPECT_EQ(disk.Model().sheets[2].imageFile, "b.bmp");
}

TEST_F(DocumentTest, AFullArchiveStillGetsItsShowDescription)
{
    const QString show = Path(QStringLiteral("Show"));
    auto document = MakeDocument();
    CreateProject(*document, show);
    // 24 pictures fill every entry; the sheets use two of them.
    for (int i = 0; i < kMaxEntries; ++i) {
        // Each picture gets its own file name, so each one takes its own entry.
        std::string path = Picture(QStringLiteral("p%1.bmp").arg(i)).toStdString();
        ASSERT_TRUE(document->AddPictureFile(path)) << i;
    }
    // Same names and colour as two of the pictures above, so the sheets reuse those entries and
    // the count stays at the limit.
    document->SetSheetImage(0, Picture(QStringLiteral("p3.bmp")));
    document->SetSheetImage(1, Picture(QStringLiteral("p20.bmp")));
    ASSERT_EQ(document->Archive().Count(), kMaxEntries);

    // The pictures alone take every entry, yet the write must still place ZELBA.INI, and place it
    // last.
    ASSERT_TRUE(document->WriteProject());
    const ArchiveOnDisk disk(show + QStringLiteral("/ZELBA.ZLB"));
    EXPECT_TRUE(disk.HasDescriptionLast());
    // Both pictures the sheets use survive the write.
    EXPECT_GE(disk.archive.Find("p3.bmp"), 0);
    EXPECT_GE(disk.archive.Find("p20.bmp"), 0);
    document.reset();
    auto reopened = MakeDocument();
    ASSERT_TRUE(reopened->OnOpenDocument(show + QStringLiteral("/ZELBA.ZLB")));
    EXPECT_TRUE(reopened->IsProjectOpen());
}

TEST_F(DocumentTest, AFullArchiveMakesRoomForANewPicture)
{
    const QString show = Path(QStringLiteral("Show"));
    auto document = MakeDocument();
    CreateProject(*document, show);
    // 24 pictures fill every entry; sheet 0 shows one of them, the others are left over.
    for (int i = 0; i < kMaxEntries; ++i) {
        // Each picture is given its own colour, QColor(i, 0, 0), so no two share bytes and none
        // can be merged.
        std::string path = Picture(QStringLiteral("p%1.bmp").arg(i), QColor(i, 0, 0)).toStdString();
        ASSERT_TRUE(document->AddPictureFile(path)) << i;
    }
    // The same bytes as the first picture added (i = 0), so sheet 0 reuses that entry and the
    // archive stays full.
    ASSERT_TRUE(document->SetSheetImage(0, Picture(QStringLiteral("p0.bmp"), QColor(0, 0, 0))));
    ASSERT_EQ(document->Archive().Count(), kMaxEntries);

    // A picture that differs from all the others still goes in, with no message, while the archive
    // is full. p0.bmp, which a sheet uses, must still be in the file afterwards.
    EXPECT_TRUE(document->SetSheetImage(1, Picture(QStringLiteral("new.bmp"), Qt::green)));
    EXPECT_EQ(document->Sheet(1).imageFile, "new.bmp");
    EXPECT_TRUE(messages_.isEmpty());
    ASSERT_TRUE(document->WriteProject());
    const ArchiveOnDisk disk(show + QStringLiteral("/ZELBA.ZLB"));
    EXPECT_TRUE(disk.HasDescriptionLast());
    EXPECT_GE(disk.archive.Find("p0.bmp"), 0);
    EXPECT_GE(disk.archive.Find("new.bmp"), 0);
    EXPECT_EQ(disk.Model().sheets[1].imageFile, "new.bmp");
}

// A picture that is not added leaves the sheet as it was; the show description, which
// travels with the show, never names a path on the author's machine.
TEST_F(DocumentTest, APictureThatIsNotAddedLeavesNoPathInTheShow)
{
    const QString show = Path(QStringLiteral("Show"));
    auto document = MakeDocument();
    CreateProject(*document, show);
    ASSERT_TRUE(document->SetSheetImage(0, Picture(QStringLiteral("a.bmp"))));
    // A folder named like a picture cannot be read as one.
    const QString unreadable = Path(QStringLiteral("pictures/folder.jpg"));
    QDir().mkpath(unreadable);
    // A folder and a missing file are each tried on a sheet that has a picture and on one that has
    // none. Neither sheet may change.
    for (const QString& path : {unreadable, Path(QStringLiteral("pictures/missing.jpg"))}) {
        EXPECT_FALSE(document->SetSheetImage(0, path));
        EXPECT_FALSE(document->SetSheetImage(1, path));
        EXPECT_EQ(document->Sheet(0).imageFile, "a.bmp");
        EXPECT_EQ(document->Sheet(1).imageFile, "");
    }
    ASSERT_TRUE(document->WriteProject());
    const ArchiveOnDisk disk(show + QStringLiteral("/ZELBA.ZLB"));
    std::uint32_t size = 0;
    const std::uint8_t* text = disk.archive.GetData("ZELBA.INI", size);
    ASSERT_NE(text, nullptr);
    const std::string description(reinterpret_cast<const char*>(text), size);
    // The root path must not appear anywhere in the description, not even from the failed
    // attempts.
    EXPECT_EQ(description.find(root_.path().toStdString()), std::string::npos) << description;
}

TEST_F(DocumentTest, AFullArchiveKeepsAPictureItsSheetNamesInAnotherLetterCase)
{
    // Entry names compare without regard to letter case, also for letters beyond ASCII.
    const QString show = Path(QStringLiteral("Show"));
    auto document = MakeDocument();
    CreateProject(*document, show);
    // One picture fewer than the limit, so the one added next fills the last entry.
    for (int i = 0; i < kMaxEntries - 1; ++i) {
        std::string path = Picture(QStringLiteral("p%1.bmp").arg(i)).toStdString();
        ASSERT_TRUE(document->AddPictureFile(path)) << i;
    }
    std::string accented = Picture(QString::fromUtf8("\xC3\xA9t\xC3\xA9.bmp")).toStdString();  // été.bmp
    ASSERT_TRUE(document->AddPictureFile(accented));
    ASSERT_EQ(document->Archive().Count(), kMaxEntries);
    SheetRecord sheet = document->Show().sheets[0];
    // The sheet now names that entry in other letter case and in Windows-1252 bytes, while the
    // entry was added from a UTF-8 file name. With every entry full, the write must still see that
    // the entry is in use.
    sheet.imageFile = "\xC9T\xC9.BMP";  // ÉTÉ.BMP in Windows-1252
    document->SetSheet(0, sheet);

    ASSERT_TRUE(document->WriteProject());
    const ArchiveOnDisk disk(show + QStringLiteral("/ZELBA.ZLB"));
    EXPECT_TRUE(disk.HasDescriptionLast());
    // The entry added from the accented file name is still in the written archive.
    EXPECT_GE(disk.archive.Find("\xE9t\xE9.bmp"), 0);
}

TEST_F(DocumentTest, AFailedSaveIsReportedAndKeepsTheChanges)
{
    struct Case {
        const char* what;
        QString archive;
        std::function<void()> breakIt;
    };
    const QString show = Path(QStringLiteral("Show"));
    const QString gone = Path(QStringLiteral("Gone"));
    const QString file = Path(QStringLiteral("AFile"));
    // Each case breaks the target of a Save As after the project is made, in its own way.
    const Case cases[] = {
        {"folder removed after the project was made", gone + QStringLiteral("/ZELBA.ZLB"),
         [gone] { QDir(gone).removeRecursively(); }},
        {"a file where the folder should be", file + QStringLiteral("/ZELBA.ZLB"),
         [file] { WriteBytes(file, "not a folder"); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        messages_.clear();
        auto document = MakeDocument();
        CreateProject(*document, show);
        document->SetSheetImage(0, Picture(QStringLiteral("a.bmp")));
        // This runs in every round, so in the first case the folder exists before breakIt removes
        // it.
        QDir().mkpath(gone);
        c.breakIt();
        // Save As to a path whose folder is missing, or is a file, fails, keeps the document
        // modified and leaves no archive there.
        EXPECT_FALSE(document->OnSaveDocument(c.archive));
        EXPECT_TRUE(document->IsModified());
        ASSERT_EQ(messages_.size(), 1);
        // The one message names the archive path that could not be written.
        EXPECT_TRUE(messages_[0].contains(c.archive));
        EXPECT_FALSE(QFileInfo::exists(c.archive));
    }
    // The German edition says it too.
    auto german = MakeDocument(Edition::kGerman);
    CreateProject(*german, show);
    // The loop left Gone in place, so it is removed again here to make the German save fail.
    QDir(gone).removeRecursively();
    messages_.clear();
    EXPECT_FALSE(german->OnSaveDocument(gone + QStringLiteral("/ZELBA.ZLB")));
    ASSERT_EQ(messages_.size(), 1);
    EXPECT_TRUE(messages_[0].startsWith(QStringLiteral("Das Projekt konnte nicht")));
}

TEST_F(DocumentTest, AnArchiveThatCannotBeReplacedIsReportedAndLeftAlone)
{
    const QString show = Path(QStringLiteral("Show"));
    const QString archive = show + QStringLiteral("/ZELBA.ZLB");
    auto document = MakeDocument();
    CreateProject(*document, show);
    document->SetSheetImage(0, Picture(QStringLiteral("a.bmp")));
    ASSERT_TRUE(document->WriteProject());
    // A folder where the archive was cannot be replaced by a file.
    QFile::remove(archive);
    // The archive file is removed and a folder with content is put under its name, so the next
    // write cannot replace it.
    QDir().mkpath(archive + QStringLiteral("/inside"));
    document->SetSheetImage(1, Picture(QStringLiteral("b.bmp")));
    EXPECT_FALSE(document->WriteProject());
    EXPECT_TRUE(document->IsModified());
    // The folder is left as it was, and exactly one message reports the failure.
    EXPECT_TRUE(QFileInfo(archive).isDir());
    EXPECT_EQ(messages_.size(), 1);
}

TEST_F(DocumentTest, OpeningAFileThatIsNoProjectChangesNothing)
{
    const QString show = Path(QStringLiteral("Show"));
    auto document = MakeDocument();
    CreateProject(*document, show);
    document->SetSheetImage(0, Picture(QStringLiteral("a.bmp")));
    WriteBytes(Path(QStringLiteral("junk.zlb")), "this is no archive at all");

    // Neither a file without the header nor a missing file changes the open project, and each one
    // gives a single message.
    EXPECT_FALSE(document->OnOpenDocument(Path(QStringLiteral("junk.zlb"))));
    EXPECT_FALSE(document->OnOpenDocument(Path(QStringLiteral("missing.zlb"))));
    ASSERT_EQ(messages_.size(), 2);
    // The message ends with the reason the reading met.
    EXPECT_TRUE(messages_[0].endsWith(QStringLiteral("holds no Zelba project: not a show archive (no ZELBA___ header).")));
    EXPECT_TRUE(messages_[1].startsWith(QStringLiteral("Cannot open")));
    EXPECT_EQ(document->ArchivePath(), show + QStringLiteral("/ZELBA.ZLB"));
    EXPECT_EQ(document->Sheet(0).imageFile, "a.bmp");
    EXPECT_GE(document->Archive().Find("a.bmp"), 0);
}

// A damaged archive is reported with what the reading met, in the edition's language.
TEST_F(DocumentTest, ADamagedArchiveIsReportedWithWhyItHoldsNoProject)
{
    const QString show = Path(QStringLiteral("Show"));
    auto maker = MakeDocument();
    CreateProject(*maker, show);
    maker->SetSheetImage(0, Picture(QStringLiteral("a.bmp")));
    ASSERT_TRUE(maker->WriteProject());
    const QByteArray whole = ReadBytes(show + QStringLiteral("/ZELBA.ZLB"));
    QByteArray tooLarge = whole;
    // The value put in its place is far larger than the file, so reading that entry must fail.
    tooLarge.replace(32 + 16 + 40, 8, "99999999");  // the first entry's stored size

    // Each case gives the bytes written as damaged.zlb, the edition, and the start of the reason
    // expected after the file name. The cut case keeps part of the directory of an archive with
    // two entries, a.bmp and ZELBA.INI, which the message reports as 0 of 2. The too-large cases
    // stop at "only " because the byte count that follows depends on the file's size.
    const struct {
        const char* what;
        QByteArray bytes;
        Edition edition;
        const char* reason;
    } cases[] = {
        {"no archive", "this is no archive at all", Edition::kEnglish, "not a show archive (no ZELBA___ header)"},
        {"empty", "", Edition::kGerman, "leere Datei, kein Show-Archiv"},
        {"cut in the directory", whole.left(32 + 16 + 10), Edition::kEnglish,
         "truncated archive: the directory ends after 0 of 2 entries"},
        {"a declared size too large", tooLarge, Edition::kEnglish,
         "truncated archive: entry \"a.bmp\" needs 99999999 bytes, only "},
        {"a declared size too large", tooLarge, Edition::kGerman,
         "abgeschnittenes Archiv: Eintrag \xE2\x80\x9E" "a.bmp\xE2\x80\x9C braucht 99999999 Bytes, nur "},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const QString path = Path(QStringLiteral("damaged.zlb"));
        WriteBytes(path, c.bytes);
        messages_.clear();
        auto document = MakeDocument(c.edition);
        EXPECT_FALSE(document->OnOpenDocument(path));
        ASSERT_EQ(messages_.size(), 1);
        // The prefix before the reason follows the edition. The whole message is the path, this
        // prefix, then the reason.
        const QString start = c.edition == Edition::kEnglish ? QStringLiteral(" holds no Zelba project: ")
                                               : QStringLiteral(" enthält kein Zelba-Projekt: ");
        EXPECT_TRUE(messages_[0].startsWith(path + start + QString::fromUtf8(c.reason))) << messages_[0].toStdString();
    }
}

TEST_F(DocumentTest, ADescriptionWithoutVersionReplacesTheSheetsOnly)
{
    ShowModel model;
    model.sheets[0].imageFile = "x.bmp";
    model.windowWidth = 222;
    std::size_t length = 0;
    // The description is built with an empty version argument; `length` receives its size.
    const char* text = model.BuildText("ZELBA.INI", "", length);
    ShowArchive archive;
    ASSERT_TRUE(archive.AddMemory("ZELBA.INI", text, length));
    const QString path = Path(QStringLiteral("old/ZELBA.ZLB"));
    QDir().mkpath(Path(QStringLiteral("old")));
    // The archive itself carries the version tag; only the description inside it lacks one.
    ASSERT_TRUE(archive.OpenForWrite(path.toStdString(), "010007"));
    archive.WriteAll();
    ASSERT_TRUE(archive.Close());

    auto document = MakeDocument();
    ASSERT_TRUE(document->OnOpenDocument(path));
    // From such a description only the sheets are taken. No project counts as open, and the 222
    // written as the width is not taken over.
    EXPECT_EQ(document->Sheet(0).imageFile, "x.bmp");
    EXPECT_FALSE(document->IsProjectOpen());
    EXPECT_NE(document->WindowWidth(), 222);
}

TEST_F(DocumentTest, ProjectPropertiesShowTheProjectAndImportTheSound)
{
    const QString show = Path(QStringLiteral("Show"));
    auto document = MakeDocument();
    CreateProject(*document, show);
    WriteBytes(Path(QStringLiteral("music/song.mp3")), "sound");
    // The document starts unmodified, so any later change of the flag is the settings edit's
    // doing.
    document->SetModifiedFlag(false);

    ProjectSettingsFields changed = Settings(show);
    changed.sound = Path(QStringLiteral("music/song.mp3"));
    changed.windowWidth = 500;
    answer_ = changed;
    // true opens the dialog for an existing project. The dialog is filled with the project's
    // current values, so the width is still 400, not the 500 being answered.
    EXPECT_TRUE(document->EditProjectSettings(true));
    EXPECT_TRUE(asked_.back().existingProject);
    EXPECT_EQ(asked_.back().windowWidth, 400);
    EXPECT_EQ(asked_.back().contact.email, QStringLiteral("ana@example.org"));
    // The sound is copied into the project folder and stored by its file name alone.
    EXPECT_EQ(document->SoundFile(), QStringLiteral("song.mp3"));
    EXPECT_EQ(ReadBytes(show + QStringLiteral("/song.mp3")), QByteArray("sound"));
    EXPECT_EQ(document->WindowWidth(), 500);

    // The dialog gets the sound by its name in the folder; a sound that cannot be found
    // keeps the one before.
    changed.sound = Path(QStringLiteral("music/gone.mp3"));
    // A sound path that does not exist.
    answer_ = changed;
    EXPECT_TRUE(document->EditProjectSettings(true));
    // The dialog was opened with the stored name, not with a full path.
    EXPECT_EQ(asked_.back().sound, QStringLiteral("song.mp3"));
    EXPECT_EQ(document->SoundFile(), QStringLiteral("song.mp3"));

    // Cancel changes nothing but still marks the document modified.
    document->SetModifiedFlag(false);
    // An empty answer is Cancel: the values stay, but IsModified turns true again.
    answer_.reset();
    EXPECT_FALSE(document->EditProjectSettings(true));
    EXPECT_EQ(document->WindowWidth(), 500);
    EXPECT_TRUE(document->IsModified());
}

TEST_F(DocumentTest, TheCloseQuestionNamesTheArchiveAndWritesOnYes)
{
    const QString show = Path(QStringLiteral("Show"));
    const QString archive = show + QStringLiteral("/ZELBA.ZLB");
    struct Case {
        Edition edition;
        SaveChangesAnswer answer;
        QString question;
    };
    const Case cases[] = {
        {Edition::kEnglish, SaveChangesAnswer::kNo, QStringLiteral("Save changes in ZELBA.ZLB ?")},
        {Edition::kGerman, SaveChangesAnswer::kYes, QStringLiteral("Änderungen in ZELBA.ZLB speichern ?")},
    };
    for (const Case& c : cases) {
        // Each round starts without the project folder, so the archive exists afterwards only if
        // Yes wrote it.
        SCOPED_TRACE(EditionCharacter(c.edition));
        QDir(show).removeRecursively();
        questions_.clear();
        auto document = MakeDocument(c.edition);
        CreateProject(*document, show);
        saveAnswer_ = c.answer;
        // No and Yes both return true, so the window may close, and the document counts as
        // unmodified either way.
        EXPECT_TRUE(document->AskToSaveOnClose());
        EXPECT_EQ(questions_, QStringList{c.question});
        EXPECT_FALSE(document->IsModified());
        EXPECT_EQ(QFileInfo::exists(archive), c.answer == SaveChangesAnswer::kYes);
        // Not modified: no question.
        EXPECT_TRUE(document->AskToSaveOnClose());
        // The second call found nothing modified and added no question.
        EXPECT_EQ(questions_.size(), 1);
    }
    // Cancel keeps the window open and the changes unsaved, to be asked about again.
    {
        // Cancel returns false, writes nothing and keeps the modified flag, so the next close asks
        // again; hence two questions.
        QDir(show).removeRecursively();
        questions_.clear();
        auto document = MakeDocument();
        CreateProject(*document, show);
        saveAnswer_ = SaveChangesAnswer::kCancel;
        EXPECT_FALSE(document->AskToSaveOnClose());
        EXPECT_TRUE(document->IsModified());
        EXPECT_FALSE(QFileInfo::exists(archive));
        EXPECT_FALSE(document->AskToSaveOnClose());
        EXPECT_EQ(questions_.size(), 2);
    }
    // A write that fails on Yes keeps the document modified and the window open.
    auto document = MakeDocument();
    CreateProject(*document, show);
    // Removing the folder after the project is made makes the Yes write fail; that returns false
    // and gives one message.
    QDir(show).removeRecursively();
    saveAnswer_ = SaveChangesAnswer::kYes;
    EXPECT_FALSE(document->AskToSaveOnClose());
    EXPECT_TRUE(document->IsModified());
    EXPECT_EQ(messages_.size(), 1);
}

TEST_F(DocumentTest, SheetPicturesAreSharedUntilTheirLastSheetGoes)
{
    const QString show = Path(QStringLiteral("Show"));
    auto document = MakeDocument();
    CreateProject(*document, show);
    // SheetChanged carries the index of the changed sheet as its first argument.
    QSignalSpy sheets(document.get(), &CZelbaMakerDoc::SheetChanged);
    document->SetModifiedFlag(false);
    const QString shared = Picture(QStringLiteral("shared.bmp"));
    document->SetSheetImage(0, shared);
    document->SetSheetImage(1, shared);
    document->SetSheetImage(2, Picture(QStringLiteral("other.bmp")));
    EXPECT_TRUE(document->IsModified());
    EXPECT_EQ(sheets.count(), 3);
    EXPECT_EQ(sheets.at(2).at(0).toInt(), 2);
    EXPECT_EQ(document->Sheet(0).imageFile, "shared.bmp");
    // Two entries, both pictures. Nothing has been written, so there is no description entry yet.
    EXPECT_EQ(document->Archive().Count(), 2);

    // RemoveSheet is given the picture name of the sheet being removed. The later sheets move up,
    // and shared.bmp stays because the new sheet 0 still uses it.
    document->RemoveSheet(0, "shared.bmp");
    EXPECT_EQ(document->Sheet(0).imageFile, "shared.bmp");
    EXPECT_EQ(document->Sheet(1).imageFile, "other.bmp");
    EXPECT_GE(document->Archive().Find("shared.bmp"), 0);
    // A path names the same entry; the last user goes and so does the picture.
    document->RemoveSheet(0, shared.toStdString());
    // The full path given above names the same entry as the bare file name. Its last user is gone,
    // so the entry goes too.
    EXPECT_EQ(document->Archive().Find("shared.bmp"), -1);
    EXPECT_EQ(document->Sheet(0).imageFile, "other.bmp");

    // A picture that cannot be read: the sheet stays as it was and the archive unchanged.
    const QString missing = Path(QStringLiteral("pictures/missing.bmp"));
    // An unreadable picture leaves sheet 3 empty, and the count stays at 1, for other.bmp.
    document->SetSheetImage(3, missing);
    EXPECT_EQ(document->Sheet(3).imageFile, "");
    EXPECT_EQ(document->Archive().Count(), 1);
}

TEST_F(DocumentTest, ExploreOpensTheProjectFolder)
{
    auto document = MakeDocument();
    CreateProject(*document, Path(QStringLiteral("Show")));
    // The folder service is given the project folder itself.
    document->ExploreProjectFolder();
    EXPECT_EQ(opened_, QStringList{Path(QStringLiteral("Show"))});
    EXPECT_TRUE(messages_.isEmpty());

    // Without a file manager the author is told, in either edition.
    fileManager_ = false;
    // With fileManager_ false, the English document reports once; the German document below then
    // adds its own message.
    document->ExploreProjectFolder();
    document.reset();
    auto german = MakeDocument(Edition::kGerman);
    CreateProject(*german, Path(QStringLiteral("Show")));
    german->ExploreProjectFolder();
    // messages_ collects from both documents, so the English text comes first and the German one
    // second.
    EXPECT_EQ(messages_, (QStringList{QStringLiteral("No file manager could open the project folder ") +
                                          Path(QStringLiteral("Show")) + QStringLiteral("."),
                                      QString::fromUtf8("Kein Dateimanager konnte den Projektordner ") +
                                          Path(QStringLiteral("Show")) + QString::fromUtf8(" öffnen.")}));
}

// Pictures whose file names come to the same entry name stay two pictures: the second
// gets a numbered entry of its own, which its sheet names; the same bytes share one.
TEST_F(DocumentTest, PicturesWhoseNamesMeetInTheArchiveStayTwoPictures)
{
    // Each case has two file names that come to the same entry name, and the numbered name
    // expected for the second. In the first case "Urlaub_Italien_202" is 18 characters, and the
    // 2-character "~2" brings it to a 20-character stem. In the second, each letter Windows-1252
    // lacks becomes "_", four of them.
    struct Case {
        const char* what;
        QString first;
        QString second;
        std::string secondEntry;
    };
    const Case cases[] = {
        {"the same first 20 characters", QStringLiteral("Urlaub_Italien_2024_Strand_01.jpg"),
         QStringLiteral("Urlaub_Italien_2024_Strand_02.jpg"), "Urlaub_Italien_202~2.jpg"},
        {"letters Windows-1252 lacks", QString::fromUtf8("Фото.bmp"), QString::fromUtf8("Дача.bmp"),
         "____~2.bmp"},
        {"letter case", QStringLiteral("beach.bmp"), QStringLiteral("BEACH.BMP"), "BEACH~2.BMP"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const QString show = Path(QStringLiteral("Show"));
        // Each round starts with an empty project folder, so entries from the previous case do not
        // remain.
        QDir(show).removeRecursively();
        auto document = MakeDocument();
        CreateProject(*document, show);
        const QString first = Picture(QStringLiteral("one/") + c.first, Qt::red);
        const QString second = Picture(QStringLiteral("two/") + c.second, Qt::blue);
        ASSERT_TRUE(document->SetSheetImage(0, first));
        ASSERT_TRUE(document->SetSheetImage(1, second));
        // The second picture's sheet names the numbered entry, and the archive holds two separate
        // entries.
        EXPECT_EQ(document->Sheet(1).imageFile, c.secondEntry);
        EXPECT_EQ(document->Archive().Count(), 2);
        // Both entries hold their own file's bytes, also in the written archive.
        ASSERT_TRUE(document->WriteProject());
        const ArchiveOnDisk disk(show + QStringLiteral("/ZELBA.ZLB"));
        for (int sheet = 0; sheet < 2; ++sheet) {
            const std::string name = disk.Model().sheets[sheet].imageFile;
            const int index = disk.archive.Find(name);
            ASSERT_GE(index, 0) << name;
            // FileHoldsEntry compares a source file with an archive entry. Each sheet's entry must
            // match its own source file, so the numbered entry did not take the first picture's
            // bytes.
            EXPECT_TRUE(FileHoldsEntry(QFile::encodeName(sheet == 0 ? first : second).toStdString(),
                                       disk.archive, index))
                << name;
        }
        // The same picture again shares its entry, under whichever name it has.
        ASSERT_TRUE(document->SetSheetImage(2, second));
        // The second file's bytes are found again under the numbered name, and no new entry is
        // added.
        EXPECT_EQ(document->Sheet(2).imageFile, c.secondEntry);
        // Three entries after the write: the two pictures and ZELBA.INI.
        EXPECT_EQ(document->Archive().Count(), 3);  // the two pictures and ZELBA.INI
    }
}

// A full disk cuts the player copy short: the author is told which file failed and why,
// and no partial player is left in the folder; the new project is made all the same.
TEST_F(DocumentTest, APlayerCopyThatFailsIsReportedAndLeavesNoPartialFile)
{
    // A 64 KiB player, larger than the 16 KiB limit set below, so its copy cannot finish.
    WriteBytes(EditorFolder() + QStringLiteral("/zelba"), QByteArray(64 * 1024, 'p'));
    // On the editor's file system the player is linked, which needs no room: the project
    // goes on another one, where it has to be copied.
    QTemporaryDir otherFileSystem(QStringLiteral("/dev/shm/zelba-doc-XXXXXX"));
    // The project has to be on a different device from the editor folder. The test is skipped when
    // /dev/shm is not usable or shares the editor's device, because there the player would be
    // linked and never copied.
    struct stat editorDisk {};
    struct stat otherDisk {};
    if (!otherFileSystem.isValid() || ::stat(QFile::encodeName(EditorFolder()).constData(), &editorDisk) != 0 ||
        ::stat(QFile::encodeName(otherFileSystem.path()).constData(), &otherDisk) != 0 ||
        editorDisk.st_dev == otherDisk.st_dev) {
        GTEST_SKIP() << "no second file system in /dev/shm";
    }
    const QString show = otherFileSystem.filePath(QStringLiteral("Show"));
    for (const Edition edition : {Edition::kEnglish, Edition::kGerman}) {
        SCOPED_TRACE(EditionCharacter(edition));
        QDir(show).removeRecursively();
        messages_.clear();
        auto document = MakeDocument(edition);
        {
            // The limit holds only inside this block. The expected message carries the system text
            // for EFBIG.
            test::FileSizeLimit fullDisk(16 * 1024);
            CreateProject(*document, show);
        }
        ASSERT_EQ(messages_.size(), 1);
        const QString file = show + QStringLiteral("/zelba");
        // The message gives the player's target path and the reason, in the edition's wording.
        EXPECT_EQ(messages_[0], (edition == Edition::kEnglish ? QStringLiteral("The player could not be copied to %1:\n%2")
                                                : QStringLiteral("Der Player konnte nicht nach %1 kopiert werden:\n%2"))
                                    .arg(file, QString::fromStdString(std::generic_category().message(EFBIG))));
        // Only the lock of the editor that has the project open.
        EXPECT_EQ(QDir(show).entryList(QDir::Files | QDir::Hidden), QStringList{QStringLiteral(".ZELBA.ZLB.lock")});
        // The failed copy does not stop the new project from being made.
        EXPECT_TRUE(document->IsProjectOpen());
        EXPECT_EQ(document->ArchivePath(), show + QStringLiteral("/ZELBA.ZLB"));
    }
}

// The sound chosen in the project properties meets a full disk: told, nothing half
// copied, and the show keeps the sound it had.
TEST_F(DocumentTest, ASoundCopyThatFailsIsReportedAndKeepsTheSoundBefore)
{
    const QString show = Path(QStringLiteral("Show"));
    auto document = MakeDocument();
    CreateProject(*document, show);
    // A 64 KiB sound, four times the 16 KiB limit below.
    WriteBytes(Path(QStringLiteral("music/song.mp3")), QByteArray(64 * 1024, 's'));
    ProjectSettingsFields changed = Settings(show);
    changed.sound = Path(QStringLiteral("music/song.mp3"));
    answer_ = changed;
    messages_.clear();
    {
        // The settings edit itself still succeeds, and only the sound is refused.
        test::FileSizeLimit fullDisk(16 * 1024);
        EXPECT_TRUE(document->EditProjectSettings(true));
    }
    EXPECT_EQ(messages_, QStringList{QStringLiteral("The file could not be copied to %1:\n%2")
                                         .arg(show + QStringLiteral("/song.mp3"),
                                              QString::fromStdString(std::generic_category().message(EFBIG)))});
    EXPECT_FALSE(QFileInfo::exists(show + QStringLiteral("/song.mp3")));
    // No sound had been chosen before, so the sound kept is the empty one.
    EXPECT_EQ(document->SoundFile(), QString());
}

// The sound is copied through the progress window; cancelled, it leaves the project's
// sound as it was and no file of it in the folder, and nothing is reported.
TEST_F(DocumentTest, ASoundCopyGoesThroughTheProgressWindowAndACancelKeepsTheSoundBefore)
{
    const QString show = Path(QStringLiteral("Show"));
    // 3 * 4048 = 12144 bytes, small enough that no report goes past the 8000 bytes at which a
    // cancel would start.
    const QByteArray first(3 * 4048, 'a');
    WriteBytes(Path(QStringLiteral("music/first.mp3")), first);
    WriteBytes(Path(QStringLiteral("music/second.mp3")), QByteArray(64 * 1024, 'b'));
    bool cancel = false;
    QStringList names;
    std::uint64_t lastCopied = 0;
    // Records each copied name and runs the copy with a callback that stores the bytes copied so
    // far. A false return cancels; when cancel is set, any report beyond 8000 bytes does so.
    copyWithProgress_ = [&](const QString& name, const CopyWork& work) {
        names << name;
        return work([&](std::uint64_t copied, std::uint64_t) {
            lastCopied = copied;
            return !(cancel && copied > 8000);
        });
    };
    auto document = MakeDocument();
    CreateProject(*document, show);
    ProjectSettingsFields changed = Settings(show);
    changed.sound = Path(QStringLiteral("music/first.mp3"));
    answer_ = changed;
    ASSERT_TRUE(document->EditProjectSettings(true));
    EXPECT_EQ(names.value(names.size() - 1), QStringLiteral("first.mp3"));
    // The last report equals the whole file, 12144 bytes, so the copy ran to the end through this
    // callback.
    EXPECT_EQ(lastCopied, static_cast<std::uint64_t>(first.size()));
    EXPECT_EQ(document->SoundFile(), QStringLiteral("first.mp3"));

    // The second sound is 65536 bytes, so with cancel set the first report past 8000 bytes returns
    // false.
    cancel = true;
    messages_.clear();
    changed.sound = Path(QStringLiteral("music/second.mp3"));
    answer_ = changed;
    ASSERT_TRUE(document->EditProjectSettings(true));
    EXPECT_EQ(names.value(names.size() - 1), QStringLiteral("second.mp3"));
    EXPECT_EQ(document->SoundFile(), QStringLiteral("first.mp3"));
    // Only first.mp3 is in the folder, so the cancelled copy left no part of second.mp3 behind.
    EXPECT_EQ(QDir(show).entryList({QStringLiteral("*.mp3")}, QDir::Files | QDir::Hidden),
              QStringList{QStringLiteral("first.mp3")});
    // A cancel is not reported as an error.
    EXPECT_TRUE(messages_.isEmpty()) << messages_.join(u'\n').toStdString();
}

// A text or contact line that the show would read as a later key of its own is refused
// before anything is written, naming the slide and field; a picture whose name would do
// the same is stored under a name with "_" for "=".
TEST_F(DocumentTest, ValuesThatWouldReadBackOtherwiseAreRefusedBeforeAnythingIsWritten)
{
    const QString show = Path(QStringLiteral("Show"));
    const QString archive = show + QStringLiteral("/ZELBA.ZLB");
    const struct {
        const char* what;
        std::function<void(CZelbaMakerDoc&)> change;
        const char* english;
        const char* german;
    } cases[] = {
        {"a text sets its own font size",
         [](CZelbaMakerDoc& d) {
             // Slides and texts are counted from 0 in keys and from 1 in messages: index 1 is
             // slide 2, index 2 is text 3, and the key that clashes is TEXT02_FONTSIZE=.
             SheetRecord sheet = d.Sheet(1);
             sheet.texts[2].text = "Hi TEXT02_FONTSIZE=90";
             d.SetSheet(1, sheet);
         },
         "Text 3 of slide 2 holds \"TEXT02_FONTSIZE=\"", "Text 3 auf Folie 2 enthält „TEXT02_FONTSIZE=“"},
        {"contact line 1 replaces the e-mail",
         [this, show](CZelbaMakerDoc& d) {
             // The contact line goes in through the settings dialog, so this case captures the
             // fixture and the folder to set answer_.
             answer_ = Settings(show);
             answer_->contact.lines[0] = QStringLiteral("Ana EMAIL=evil@example.org");
             ASSERT_TRUE(d.EditProjectSettings(true));
         },
         "Contact line 1 holds \"EMAIL=\"", "Kontaktzeile 1 enthält „EMAIL=“"},
        {"a text too long to read back",
         [](CZelbaMakerDoc& d) {
             SheetRecord sheet = d.Sheet(0);
             // 10004 characters, far beyond the 1023 the message names.
             sheet.texts[0].text = std::string(10004, 'x');
             d.SetSheet(0, sheet);
         },
         "Text 1 of slide 1 is longer than the show can read back (at most 1023 characters).",
         "Text 1 auf Folie 1 ist länger, als die Show zurücklesen kann (höchstens 1023 Zeichen)."},
    };
    for (const Edition edition : {Edition::kEnglish, Edition::kGerman}) {
        for (const auto& c : cases) {
            SCOPED_TRACE(c.what);
            QDir(show).removeRecursively();
            auto document = MakeDocument(edition);
            CreateProject(*document, show);
            document->SetSheetImage(0, Picture(QStringLiteral("a.bmp")));
            document->SetSheetImage(1, Picture(QStringLiteral("b.bmp")));
            // Written once first, so the refused write can be compared with a file that already
            // exists.
            ASSERT_TRUE(document->WriteProject());
            const QByteArray before = ReadBytes(archive);
            // The change is made in memory only. The write must then refuse with one message that
            // names the slide and field and ends with the not-saved sentence, and it must leave
            // the file's bytes as they were.
            c.change(*document);
            messages_.clear();
            EXPECT_FALSE(document->WriteProject());
            EXPECT_TRUE(document->IsModified());
            ASSERT_EQ(messages_.size(), 1);
            EXPECT_TRUE(messages_[0].startsWith(QString::fromUtf8(edition == Edition::kEnglish ? c.english : c.german)))
                << messages_[0].toStdString();
            EXPECT_TRUE(messages_[0].endsWith(edition == Edition::kEnglish ? QStringLiteral("The project was not saved.")
                                                             : QStringLiteral("Das Projekt wurde nicht gespeichert.")));
            EXPECT_EQ(ReadBytes(archive), before);
        }
    }

    // Pictures named like keys keep their sheets' own settings.
    QDir(show).removeRecursively();
    // Messages from the loop are cleared, so the check below sees only what these pictures cause.
    messages_.clear();
    auto document = MakeDocument();
    CreateProject(*document, show);
    // Each "=" in a picture's file name becomes "_" in its entry name.
    ASSERT_TRUE(document->SetSheetImage(0, Picture(QStringLiteral("DELAY=1.bmp"))));
    ASSERT_TRUE(document->SetSheetImage(1, Picture(QStringLiteral("TEXT00_TEXT=Hi.bmp"))));
    EXPECT_EQ(document->Sheet(0).imageFile, "DELAY_1.bmp");
    EXPECT_EQ(document->Sheet(1).imageFile, "TEXT00_TEXT_Hi.bmp");
    ASSERT_TRUE(document->WriteProject());
    EXPECT_TRUE(messages_.isEmpty());
    const ShowModel written = ArchiveOnDisk(archive).Model();
    // Sheet 0 reads back a delay of 3000, not the 1 in the file name, and sheet 1 reads back no
    // text, so neither name was taken as a key.
    EXPECT_EQ(written.sheets[0].delay, 3000);
    EXPECT_EQ(written.sheets[1].texts[0].text, "");
    EXPECT_EQ(written.sheets[1].imageFile, "TEXT00_TEXT_Hi.bmp");
}

TEST_F(DocumentTest, APictureNamedBelowTheProjectFolderIsTakenFromThere)
{
    const QString show = Path(QStringLiteral("Show"));
    auto document = MakeDocument();
    CreateProject(*document, show);
    QDir().mkpath(show + QStringLiteral("/pictures"));
    QFile::copy(Picture(QStringLiteral("sea.bmp")), show + QStringLiteral("/pictures/sea.bmp"));
    // A relative path is looked up under the project folder, and the entry keeps only the file
    // name.
    EXPECT_TRUE(document->SetSheetImage(0, QStringLiteral("pictures/sea.bmp")));
    EXPECT_EQ(document->Sheet(0).imageFile, "sea.bmp");
}

}  // namespace
}  // namespace zelba

namespace zelba {
namespace {

// Two editors on one project: the second learns that the first has it open.
class TwoEditorsTest : public DocumentTest {
protected:
    // Makes and saves a project in Show with one picture, clears the questions, and returns the
    // archive path. The editor keeps the project open and so holds its lock.
    QString SavedProject(CZelbaMakerDoc& first)
    {
        const QString show = Path(QStringLiteral("Show"));
        CreateProject(first, show);
        first.SetSheetImage(0, Picture(QStringLiteral("a.bmp")));
        // EXPECT rather than ASSERT, because gtest's fatal assertions can only be used in
        // functions that return void.
        EXPECT_TRUE(first.OnSaveDocument(first.ArchivePath()));
        questions_.clear();
        return first.ArchivePath();
    }
};

TEST_F(TwoEditorsTest, ASecondEditorIsToldAndMayCancel)
{
    auto first = MakeDocument();
    const QString archive = SavedProject(*first);
    auto second = MakeDocument(Edition::kGerman);
    // The answer No to opening read-only makes the open fail.
    openReadOnly_ = false;
    EXPECT_FALSE(second->OnOpenDocument(archive));
    ASSERT_EQ(questions_.size(), 1);
    EXPECT_TRUE(questions_[0].contains(QStringLiteral("in einem anderen Editor geöffnet")));
    EXPECT_TRUE(questions_[0].contains(QStringLiteral("Schreibgeschützt öffnen?")));
    // A refused open leaves the second document with no archive path and no project.
    EXPECT_TRUE(second->ArchivePath().isEmpty());
    EXPECT_FALSE(second->IsProjectOpen());

    // Once the first editor has closed, the project opens without a question.
    first.reset();
    // Destroying the first document released its lock, so this open asks nothing and the project
    // is writable.
    questions_.clear();
    ASSERT_TRUE(second->OnOpenDocument(archive));
    EXPECT_TRUE(questions_.isEmpty());
    EXPECT_FALSE(second->IsReadOnly());
}

TEST_F(TwoEditorsTest, ReadOnlyRefusesToSaveUntilSavedElsewhere)
{
    auto first = MakeDocument();
    const QString archive = SavedProject(*first);
    const QByteArray firstSave = ReadBytes(archive);
    auto second = MakeDocument();
    // Yes to the read-only question: the project opens but stays read-only.
    openReadOnly_ = true;
    ASSERT_TRUE(second->OnOpenDocument(archive));
    ASSERT_EQ(questions_.size(), 1);
    EXPECT_TRUE(questions_[0].contains(QStringLiteral("is open in another editor")));
    EXPECT_TRUE(second->IsReadOnly());
    EXPECT_TRUE(second->IsProjectOpen());

    SheetRecord sheet = second->Sheet(0);
    sheet.delay = 9000;
    second->SetSheet(0, sheet);
    messages_.clear();
    // Each of the three writes is refused with its own message. The last comes from the close
    // question, answered Yes by default, and points to Save As.
    EXPECT_FALSE(second->OnSaveDocument(archive));
    EXPECT_FALSE(second->WriteProject());
    EXPECT_FALSE(second->AskToSaveOnClose());  // Yes: the write is refused, the window stays
    EXPECT_EQ(messages_.size(), 3);
    EXPECT_TRUE(messages_.last().contains(QStringLiteral("Save As")));
    EXPECT_TRUE(second->IsModified());
    EXPECT_EQ(ReadBytes(archive), firstSave);
    // The first editor still saves its project.
    EXPECT_TRUE(first->WriteProject());

    // Save As into a folder of its own ends read-only.
    const QString copy = Path(QStringLiteral("Copy/ZELBA.ZLB"));
    // A folder no other editor holds. Save As there writes the changes and ends the read-only
    // state, so a plain write works afterwards.
    QDir().mkpath(Path(QStringLiteral("Copy")));
    ASSERT_TRUE(second->OnSaveDocument(copy));
    EXPECT_FALSE(second->IsReadOnly());
    EXPECT_EQ(ArchiveOnDisk(copy).Model().sheets[0].delay, 9000);
    EXPECT_TRUE(second->WriteProject());
}

TEST_F(TwoEditorsTest, SavingOrCreatingIntoAProjectOpenElsewhereIsRefused)
{
    auto first = MakeDocument();
    const QString archive = SavedProject(*first);
    const QByteArray firstSave = ReadBytes(archive);
    auto second = MakeDocument();
    // The second document has its own project elsewhere; it then targets the folder the first one
    // holds.
    CreateProject(*second, Path(QStringLiteral("Other")));
    messages_.clear();
    // Save As onto an archive another editor has open is refused, and the file stays as the first
    // editor wrote it.
    EXPECT_FALSE(second->OnSaveDocument(archive));
    ASSERT_EQ(messages_.size(), 1);
    EXPECT_TRUE(messages_[0].contains(QStringLiteral("is open in another editor")));
    EXPECT_EQ(ReadBytes(archive), firstSave);

    // A new project in that folder would move the open project's archive aside.
    answer_ = Settings(Path(QStringLiteral("Show")));
    // New in the held folder is refused with a message before any backup is made, and the archive
    // stays in place.
    EXPECT_FALSE(second->NewProject());
    EXPECT_EQ(messages_.size(), 2);
    EXPECT_EQ(ReadBytes(archive), firstSave);
    EXPECT_FALSE(QFileInfo::exists(archive + QStringLiteral(".bak")));
}

TEST_F(TwoEditorsTest, ALockLeftByAnEditorThatDiedIsTakenOver)
{
    auto first = MakeDocument();
    const QString archive = SavedProject(*first);
    // The lock as an editor that was killed leaves it: its process is gone.
    const QString lockPath = ProjectLock::LockFilePath(archive);
    QByteArray lockText = ReadBytes(lockPath);
    ASSERT_FALSE(lockText.isEmpty());
    first.reset();
    // A child that exits at once. Once waitpid has reaped it, no running process has its id unless
    // the id is reused.
    const pid_t child = ::fork();
    if (child == 0) {
        ::_exit(0);
    }
    ASSERT_GT(child, 0);
    ::waitpid(child, nullptr, 0);
    // The text before the first newline is replaced by the dead child's id and the rest is kept,
    // so the lock names a process that no longer runs.
    lockText = QByteArray::number(child) + lockText.mid(lockText.indexOf('\n'));
    WriteBytes(lockPath, lockText);

    auto second = MakeDocument();
    // The lock of a process that is gone is taken over without a question, and the project is
    // writable.
    ASSERT_TRUE(second->OnOpenDocument(archive));
    EXPECT_TRUE(questions_.isEmpty());
    EXPECT_FALSE(second->IsReadOnly());
    EXPECT_TRUE(second->WriteProject());
    // And it now holds the project itself.
    auto third = MakeDocument();
    // With openReadOnly_ false, a third editor is refused after one question, so the second
    // document now holds the lock.
    EXPECT_FALSE(third->OnOpenDocument(archive));
    EXPECT_EQ(questions_.size(), 1);
}

}  // namespace
}  // namespace zelba
