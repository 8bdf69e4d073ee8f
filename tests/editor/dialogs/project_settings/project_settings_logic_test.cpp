// The project settings dialog's rules without a window: defaults, reading the size fields,
// the radio coupling, the two Browse buttons and the checks of OK, in both editions.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <sys/stat.h>
#include <unistd.h>

#include "editor/dialogs/project_settings/project_settings_logic.h"
#include "editor/shared/file_name_bytes.h"
#include "editor/shared/opened_folders.h"
#include "editor/shared/edition.h"

namespace zelba {
namespace {

// The message ReadControls reports for a size field that is not an integer at all: empty, holding
// a letter, or holding a decimal point, as the table below shows.
const QString kInteger = QStringLiteral("Please enter an integer.");

// Controls that pass every size check (height 300 is inside 30..480, width 400 is inside 40..640),
// so a test can vary only the folder. The braced order is height, width, folder, sound,
// termination, loop.
ProjectSettingsControls ValidControls(const QString& folder = QStringLiteral("/srv/show"))
{
    return {QStringLiteral("300"), QStringLiteral("400"), folder, QStringLiteral("/music/a.mp3"),
            Termination::kAfterLastImage, Loop::kOnce};
}

// A default ProjectSettingsFields is 640 by 480 with colour 0, runs once, ends by the user, shows
// the contact and is a new project. OpeningFields turns those values into the text of the
// controls.
TEST(ProjectSettingsLogicTest, ANewProjectStartsWithTheDefaults)
{
    const ProjectSettingsFields fields;
    EXPECT_EQ(fields.windowHeight, 480);
    EXPECT_EQ(fields.windowWidth, 640);
    EXPECT_EQ(fields.backgroundColour, 0u);
    EXPECT_EQ(fields.loop, Loop::kOnce);
    EXPECT_EQ(fields.termination, Termination::kByUser);
    EXPECT_TRUE(fields.contact.display);
    EXPECT_FALSE(fields.existingProject);

    ProjectSettingsLogic logic(Edition::kEnglish);
    // Only the folder is set, so the last project's folder carries over while every other control
    // shows its default.
    ProjectSettingsFields lastProject;
    lastProject.projectFolder = QStringLiteral("/home/ana/Shows/Last");
    logic.SetFields(lastProject);
    const ProjectSettingsControls controls = logic.OpeningFields();
    EXPECT_EQ(controls.height, QStringLiteral("480"));
    EXPECT_EQ(controls.width, QStringLiteral("640"));
    EXPECT_EQ(controls.folder, QStringLiteral("/home/ana/Shows/Last"));
    EXPECT_TRUE(controls.sound.isEmpty());
    EXPECT_EQ(controls.loop, Loop::kOnce);
    EXPECT_EQ(controls.termination, Termination::kByUser);
    EXPECT_TRUE(logic.FolderEditable());
}

// An existing project locks the folder field, while a new project leaves it editable.
TEST(ProjectSettingsLogicTest, AnOpenProjectKeepsItsFolder)
{
    ProjectSettingsLogic logic(Edition::kEnglish);
    ProjectSettingsFields open;
    open.existingProject = true;
    logic.SetFields(open);
    EXPECT_FALSE(logic.FolderEditable());
}

// Height must be 30..480 and width 40..640, both bounds included. Surrounding spaces and a leading
// plus sign are accepted; a decimal point is not. Out of range gives the range message, and
// unreadable text gives kInteger.
TEST(ProjectSettingsLogicTest, SizeFieldsAreCheckedHeightFirstWithTheirBounds)
{
    const QString heightRange = QStringLiteral("Please enter an integer between 30 and 480.");
    const QString widthRange = QStringLiteral("Please enter an integer between 40 and 640.");
    const struct {
        const char* height;
        const char* width;
        // nullopt means both fields were read and stored.
        std::optional<FieldFailure<SizeField>> failure;
    } cases[] = {
        {"480", "640", std::nullopt},
        {"30", "40", std::nullopt},
        {" 200 ", "+300", std::nullopt},
        {"29", "640", FieldFailure<SizeField>{SizeField::kHeight, heightRange}},
        {"481", "640", FieldFailure<SizeField>{SizeField::kHeight, heightRange}},
        {"480", "39", FieldFailure<SizeField>{SizeField::kWidth, widthRange}},
        {"480", "641", FieldFailure<SizeField>{SizeField::kWidth, widthRange}},
        {"", "640", FieldFailure<SizeField>{SizeField::kHeight, kInteger}},
        {"4a0", "640", FieldFailure<SizeField>{SizeField::kHeight, kInteger}},
        {"480", "6.4", FieldFailure<SizeField>{SizeField::kWidth, kInteger}},
        // The height is read first: with both wrong, the height is the one reported.
        {"1000", "abc", FieldFailure<SizeField>{SizeField::kHeight, heightRange}},
    };
    for (const auto& c : cases) {
        // A fresh logic for each case, so no value stored by an earlier row affects the next one.
        ProjectSettingsLogic logic(Edition::kEnglish);
        ProjectSettingsControls controls = ValidControls();
        controls.height = QString::fromLatin1(c.height);
        controls.width = QString::fromLatin1(c.width);
        EXPECT_EQ(logic.ReadControls(controls), c.failure) << c.height << " x " << c.width;
    }
}

// ReadControls stops at the first bad field. Fields before it are stored, while it and every later
// field keep their previous values. Example: width 700 exceeds 640, so height 300 is stored, width
// stays the default 640, and folder and loop are never reached.
TEST(ProjectSettingsLogicTest, AFailedReadingKeepsWhatWasReadBeforeTheFailingField)
{
    ProjectSettingsLogic logic(Edition::kEnglish);
    ProjectSettingsControls controls = ValidControls();
    controls.width = QStringLiteral("700");
    controls.loop = Loop::kEndless;
    // ReadControls returns an engaged optional on failure, so true here means the read failed.
    ASSERT_TRUE(logic.ReadControls(controls));
    EXPECT_EQ(logic.Fields().windowHeight, 300);  // read before the width
    EXPECT_EQ(logic.Fields().windowWidth, 640);   // not taken
    EXPECT_TRUE(logic.Fields().projectFolder.isEmpty());  // never reached
    EXPECT_EQ(logic.Fields().loop, Loop::kOnce);

    // With the width back in range, every control is read, down to termination and loop.
    controls.width = QStringLiteral("400");
    ASSERT_FALSE(logic.ReadControls(controls));
    EXPECT_EQ(logic.Fields().windowWidth, 400);
    EXPECT_EQ(logic.Fields().projectFolder, QStringLiteral("/srv/show"));
    EXPECT_EQ(logic.Fields().sound, QStringLiteral("/music/a.mp3"));
    EXPECT_EQ(logic.Fields().termination, Termination::kAfterLastImage);
    EXPECT_EQ(logic.Fields().loop, Loop::kEndless);
}

// The radios are coupled: pressing Endless loop sets the end to "by user", and pressing either
// automatic end sets the loop to Once. Each press first reads all controls, so the typed values
// survive in OpeningFields.
TEST(ProjectSettingsLogicTest, AnEndlessLoopEndsByTheUserAndAnAutomaticEndRunsOnce)
{
    ProjectSettingsLogic logic(Edition::kEnglish);
    ProjectSettingsControls controls = ValidControls();
    controls.termination = Termination::kWhenSoundIsOver;
    controls.loop = Loop::kEndless;  // the radio just pressed
    // No failure is returned because both size fields are valid.
    EXPECT_FALSE(logic.PressEndlessLoop(controls));
    EXPECT_EQ(logic.OpeningFields().loop, Loop::kEndless);
    EXPECT_EQ(logic.OpeningFields().termination, Termination::kByUser);
    // The other controls were read on the way and show what was typed.
    EXPECT_EQ(logic.OpeningFields().height, QStringLiteral("300"));
    EXPECT_EQ(logic.OpeningFields().folder, QStringLiteral("/srv/show"));

    // Both automatic ends are checked. Each one forces Once, and pressing Endless again brings the
    // end back to "by user".
    for (const Termination automatic : {Termination::kAfterLastImage, Termination::kWhenSoundIsOver}) {
        controls = logic.OpeningFields();
        controls.termination = automatic;
        EXPECT_FALSE(logic.PressAutomaticEnd(controls));
        EXPECT_EQ(logic.OpeningFields().termination, automatic);
        EXPECT_EQ(logic.OpeningFields().loop, Loop::kOnce);
        controls = logic.OpeningFields();
        controls.loop = Loop::kEndless;
        logic.PressEndlessLoop(controls);
        EXPECT_EQ(logic.OpeningFields().termination, Termination::kByUser);
    }
}

// A press with a bad size field returns that field's failure, and the controls show the stored
// values. Here nothing was stored, so they show the defaults: 480, Once, ends by the user.
TEST(ProjectSettingsLogicTest, APressWithABadSizeFieldStillCouplesAndReportsTheField)
{
    ProjectSettingsLogic logic(Edition::kEnglish);
    ProjectSettingsControls controls = ValidControls();
    controls.height = QStringLiteral("tall");
    controls.termination = Termination::kWhenSoundIsOver;
    controls.loop = Loop::kEndless;
    EXPECT_EQ(logic.PressEndlessLoop(controls), (FieldFailure<SizeField>{SizeField::kHeight, kInteger}));
    // Nothing was read, so the controls go back to the last good values, with the end by
    // the user.
    EXPECT_EQ(logic.OpeningFields().height, QStringLiteral("480"));
    EXPECT_EQ(logic.OpeningFields().termination, Termination::kByUser);
    EXPECT_EQ(logic.OpeningFields().loop, Loop::kOnce);
}

// BeginFolderBrowse reads the controls and returns a failure only on a bad size field.
// FolderRequest then describes the chooser: English title and prompt, start folder as typed, and
// the logic's edition.
TEST(ProjectSettingsLogicTest, FolderBrowseStartsInTheTypedFolderAndKeepsTheTypedSizes)
{
    ProjectSettingsLogic logic(Edition::kEnglish);
    ProjectSettingsControls controls = ValidControls(QStringLiteral("/home/ana/typed"));
    controls.width = QStringLiteral("320");
    controls.height = QStringLiteral("240");
    EXPECT_FALSE(logic.BeginFolderBrowse(controls));
    const FolderChooserRequest request = logic.FolderRequest();
    EXPECT_EQ(request.title, QStringLiteral("Select Project Folder"));
    EXPECT_EQ(request.prompt,
              QStringLiteral("Create or select folder in which the Zelba project should be produced. \n"));
    EXPECT_EQ(request.startFolder, QStringLiteral("/home/ana/typed"));
    EXPECT_EQ(request.edition, kBuildEdition);
    // A fresh German logic, without any browse begun, already asks for a German chooser.
    EXPECT_EQ(ProjectSettingsLogic(Edition::kGerman).FolderRequest().edition, Edition::kGerman);

    // A chosen path replaces the folder. The sizes read by BeginFolderBrowse stay as they were
    // typed.
    logic.EndFolderBrowse(QStringLiteral("/home/ana/chosen"));
    EXPECT_EQ(logic.OpeningFields().folder, QStringLiteral("/home/ana/chosen"));
    EXPECT_EQ(logic.OpeningFields().width, QStringLiteral("320"));
    EXPECT_EQ(logic.OpeningFields().height, QStringLiteral("240"));

    // Cancel keeps the folder as it was typed.
    controls = logic.OpeningFields();
    controls.folder = QStringLiteral("/home/ana/again");
    logic.BeginFolderBrowse(controls);
    // nullopt stands for Cancel. The folder read when the browse began stays in the field.
    logic.EndFolderBrowse(std::nullopt);
    EXPECT_EQ(logic.OpeningFields().folder, QStringLiteral("/home/ana/again"));
}

// EndSoundBrowse reads the controls, then replaces the sound with the chosen path and asks the
// judge about it. A verdict other than kPlays yields a warning, but the path is kept either way.
TEST(ProjectSettingsLogicTest, SoundBrowseTakesTheChosenPathAndSaysWhyItWillNotPlay)
{
    QStringList judged;
    ProjectSettingsLogic logic(Edition::kEnglish);
    // The judge records every path it is asked about. Names ending in ".mid" play, and anything
    // else is not playable.
    logic.SetSoundJudge([&judged](const QString& path) {
        judged << path;
        return path.endsWith(QStringLiteral(".mid")) ? SoundVerdict::kPlays : SoundVerdict::kNotPlayable;
    });
    ProjectSettingsFields fields;
    fields.projectFolder = QStringLiteral("/srv/show");
    logic.SetFields(fields);
    // The file dialog starts in the folder value, not in a folder typed since.
    EXPECT_EQ(logic.SoundBrowseStartFolder(), QStringLiteral("/srv/show"));

    ProjectSettingsControls controls = logic.OpeningFields();
    // The width and sound are typed but not yet read, to show that EndSoundBrowse reads them
    // first.
    controls.width = QStringLiteral("500");
    controls.sound = QStringLiteral("typed.wav");
    SoundBrowseOutcome outcome = logic.EndSoundBrowse(controls, QStringLiteral("/music/song.mid"));
    EXPECT_FALSE(outcome.failure);
    EXPECT_TRUE(outcome.warning.isEmpty());
    EXPECT_EQ(logic.OpeningFields().sound, QStringLiteral("/music/song.mid"));
    EXPECT_EQ(logic.OpeningFields().width, QStringLiteral("500"));

    // A file that will not play is still stored. Only the warning tells the user.
    outcome = logic.EndSoundBrowse(logic.OpeningFields(), QStringLiteral("/music/notes.txt"));
    EXPECT_EQ(logic.OpeningFields().sound, QStringLiteral("/music/notes.txt"));
    EXPECT_EQ(outcome.warning,
              QStringLiteral("The player cannot play this sound file:\n/music/notes.txt\n\n"
                             "It is not a WAV, MIDI, MP3 or Ogg Vorbis sound, or its header is damaged."));

    // Cancelled: the controls are still read, nothing is judged.
    controls = logic.OpeningFields();
    controls.sound = QStringLiteral("/music/typed.wav");
    outcome = logic.EndSoundBrowse(controls, std::nullopt);
    EXPECT_TRUE(outcome.warning.isEmpty());
    EXPECT_EQ(logic.OpeningFields().sound, QStringLiteral("/music/typed.wav"));
    EXPECT_EQ(judged, (QStringList{QStringLiteral("/music/song.mid"), QStringLiteral("/music/notes.txt")}));
}

// SoundVerdictMessage is empty for kPlays in both editions. Each of the four failing verdicts, in
// each edition, names the path and differs from the seven other messages.
TEST(ProjectSettingsLogicTest, EveryReasonASoundWillNotPlayHasAMessageInBothEditions)
{
    EXPECT_TRUE(SoundVerdictMessage(SoundVerdict::kPlays, QStringLiteral("/a.wav"), Edition::kEnglish).isEmpty());
    EXPECT_TRUE(SoundVerdictMessage(SoundVerdict::kPlays, QStringLiteral("/a.wav"), Edition::kGerman).isEmpty());
    EXPECT_EQ(SoundVerdictMessage(SoundVerdict::kMissing, QStringLiteral("/a.wav"), Edition::kGerman),
              QStringLiteral("Der Player kann diese Sounddatei nicht abspielen:\n/a.wav\n\nDie Datei existiert nicht."));
    // Collects all eight messages (4 verdicts by 2 editions) to prove that no two are the same.
    QStringList seen;
    for (const SoundVerdict verdict : {SoundVerdict::kMissing, SoundVerdict::kNotAFile, SoundVerdict::kUnreadable,
                                       SoundVerdict::kNotPlayable}) {
        for (const Edition edition : {Edition::kEnglish, Edition::kGerman}) {
            const QString message = SoundVerdictMessage(verdict, QStringLiteral("/x/b.mp3"), edition);
            EXPECT_TRUE(message.contains(QStringLiteral("/x/b.mp3")));
            EXPECT_FALSE(seen.contains(message)) << message.toStdString();
            seen << message;
        }
    }
}

// The setters store the colour and the contact block unchanged; neither is checked.
TEST(ProjectSettingsLogicTest, TheColourAndTheContactLinesAreTakenAsGiven)
{
    ProjectSettingsLogic logic(Edition::kEnglish);
    logic.SetBackgroundColour(0x00336699u);
    ContactFields contact;
    // The sixth line, at index 5, and a hidden contact differ from the defaults, so a no-op setter
    // would fail the comparison.
    contact.lines[5] = QStringLiteral("Line six");
    contact.display = false;
    logic.SetContact(contact);
    EXPECT_EQ(logic.Fields().backgroundColour, 0x00336699u);
    EXPECT_EQ(logic.Fields().contact, contact);
}

// OK refuses, with exactly one message, an empty folder, a missing one, or a path to a regular
// file. A regular file gets the same "does not exist" text as a missing folder. An existing folder
// is accepted and every control is stored.
TEST(ProjectSettingsLogicTest, OkRefusesAnEmptyOrUnusableFolderInTheEditionsLanguage)
{
    QTemporaryDir temporary;
    const QString existing = temporary.path();
    const QString missing = temporary.filePath(QStringLiteral("not-there"));
    const QString file = temporary.filePath(QStringLiteral("file"));
    // Creates an empty regular file, so that a path which exists but is not a folder can be tried.
    QFile(file).open(QIODevice::WriteOnly);

    const QString noFolderE = QStringLiteral("Please specify a project folder !");
    const QString noFolderG = QStringLiteral("Es muss ein Projekt Ordner angegeben werden !");
    const QString missingE =
        QStringLiteral("Folder does not exist !\nPlease click button \"Browse...\", to select or create a folder");
    const QString missingG = QStringLiteral(
        "Ordner existiert nicht !\nBitte Button \"Suchen...\" klicken, um Ordner zu wählen oder zu erstellen");
    const struct {
        Edition edition;
        QString folder;
        QString message;  // empty: OK closes the dialog
    } cases[] = {
        {Edition::kEnglish, QString(), noFolderE}, {Edition::kGerman, QString(), noFolderG}, {Edition::kEnglish, missing, missingE},
        {Edition::kGerman, missing, missingG},    {Edition::kEnglish, file, missingE},       {Edition::kEnglish, existing, QString()},
        {Edition::kGerman, existing, QString()},
    };
    for (const auto& c : cases) {
        ProjectSettingsLogic logic(c.edition);
        const OkOutcome outcome = logic.Accept(ValidControls(c.folder));
        // accepted must be true exactly when the row expects no message.
        EXPECT_EQ(outcome.accepted, c.message.isEmpty()) << c.folder.toStdString();
        if (c.message.isEmpty()) {
            EXPECT_TRUE(outcome.messages.empty());
            // Acceptance stores the folder and the width 400 that ValidControls supplied.
            EXPECT_EQ(logic.Fields().projectFolder, existing);
            EXPECT_EQ(logic.Fields().windowWidth, 400);
        } else {
            ASSERT_EQ(outcome.messages.size(), 1u) << c.folder.toStdString();
            EXPECT_EQ(outcome.messages[0].text, c.message);
            // Folder messages name no size field to focus.
            EXPECT_FALSE(outcome.messages[0].focus);
        }
    }
}

// A bad size field suppresses every folder message, whatever the folder. Its one message carries
// the field to focus.
TEST(ProjectSettingsLogicTest, OkWithABadSizeFieldShowsOnlyItsOwnMessage)
{
    QTemporaryDir temporary;
    const QString range = QStringLiteral("Please enter an integer between 40 and 640.");
    // The folder empty, missing or fine: the size field's message is the only one.
    for (const QString& folder : {QString(), temporary.filePath(QStringLiteral("missing")), temporary.path()}) {
        ProjectSettingsLogic logic(Edition::kEnglish);
        ProjectSettingsControls controls = ValidControls(folder);
        controls.width = QStringLiteral("641");
        const OkOutcome outcome = logic.Accept(controls);
        EXPECT_FALSE(outcome.accepted) << folder.toStdString();
        ASSERT_EQ(outcome.messages.size(), 1u) << folder.toStdString();
        EXPECT_EQ(outcome.messages[0], (OkOutcome::Message{range, SizeField::kWidth}));
    }
    // After a refusal the same logic accepts once the height is corrected, so a refused OK leaves
    // nothing behind that blocks the next one.
    ProjectSettingsLogic logic(Edition::kEnglish);
    ProjectSettingsControls controls = ValidControls(temporary.path());
    controls.height = QStringLiteral("abc");
    const OkOutcome outcome = logic.Accept(controls);
    ASSERT_EQ(outcome.messages.size(), 1u);
    EXPECT_EQ(outcome.messages[0], (OkOutcome::Message{kInteger, SizeField::kHeight}));
    controls.height = QStringLiteral("480");
    EXPECT_TRUE(logic.Accept(controls).accepted);
}

// The folder check can be replaced. A folder that exists but is read-only, or cannot be opened,
// gets its own message naming the folder, in the edition's language.
TEST(ProjectSettingsLogicTest, AFolderThatExistsButCannotBeUsedIsRefusedForWhatItIs)
{
    struct Case {
        Edition edition;
        ProjectFolderState state;
        QString message;
    };
    const Case cases[] = {
        {Edition::kEnglish, ProjectFolderState::kReadOnly,
         QStringLiteral("The folder /media/cd is read-only !\nPlease choose a folder in which files can be created.")},
        {Edition::kGerman, ProjectFolderState::kReadOnly,
         QStringLiteral("Der Ordner /media/cd ist schreibgeschützt !\nBitte einen Ordner wählen, in dem Dateien "
                        "angelegt werden können.")},
        {Edition::kEnglish, ProjectFolderState::kNoAccess,
         QStringLiteral("The folder /media/cd cannot be opened !\nPlease choose another folder.")},
        {Edition::kGerman, ProjectFolderState::kNoAccess,
         QStringLiteral("Der Ordner /media/cd kann nicht geöffnet werden !\nBitte einen anderen Ordner wählen.")},
    };
    for (const Case& c : cases) {
        ProjectSettingsLogic logic(c.edition);
        // The check returns the row's state for any path, so no real folder is needed.
        logic.SetFolderCheck([&c](const QString&) { return c.state; });
        const OkOutcome outcome = logic.Accept(ValidControls(QStringLiteral("/media/cd")));
        EXPECT_FALSE(outcome.accepted);
        ASSERT_EQ(outcome.messages.size(), 1u);
        EXPECT_EQ(outcome.messages[0].text, c.message);
        EXPECT_FALSE(outcome.messages[0].focus);
    }
}

// Accept checks the folder on every call, not when it is typed. A folder created during Browse
// passes even though the same path was refused before.
TEST(ProjectSettingsLogicTest, AFolderCreatedThroughBrowsePassesOk)
{
    QTemporaryDir temporary;
    const QString created = temporary.filePath(QStringLiteral("New Show"));
    ProjectSettingsLogic logic(Edition::kEnglish);
    ProjectSettingsControls controls = ValidControls(created);
    // Refused with the single missing-folder message.
    EXPECT_EQ(logic.Accept(controls).messages.size(), 1u);  // typed by hand, not there yet

    logic.BeginFolderBrowse(controls);
    ASSERT_TRUE(QDir().mkpath(created));  // the chooser's "Create Folder..."
    logic.EndFolderBrowse(created);
    EXPECT_TRUE(logic.Accept(logic.OpeningFields()).accepted);
}

// A folder whose name is not UTF-8 comes back from Browse by a path only this editor can
// resolve: the field shows the folder's own name, and OK keeps the path it stands for.
TEST(ProjectSettingsLogicTest, AFolderChosenByItsBytesIsShownByItsNameAndKept)
{
    // Uses POSIX mkdir with the raw bytes, because the name must not go through Qt's decoding.
    QTemporaryDir temporary;
    const QByteArray base = QFile::encodeName(temporary.path());
    ASSERT_EQ(::mkdir((base + "/caf\xe9").constData(), 0700), 0);
    OpenedFolders folders;
    // OpenedFolders turns the decoded name into a path the editor can resolve. The form of that
    // path is not checked here.
    const QString usable = folders.UsablePath(temporary.path() + u'/' + DecodeFileName("caf\xe9"));
    ProjectSettingsLogic logic(Edition::kEnglish);
    logic.BeginFolderBrowse(ValidControls());
    logic.EndFolderBrowse(usable);
    // The field shows the folder's name, with U+FFFD where the byte that is not UTF-8 stood.
    EXPECT_EQ(logic.OpeningFields().folder, temporary.path() + QStringLiteral("/caf\ufffd"));
    const OkOutcome ok = logic.Accept(logic.OpeningFields());
    EXPECT_TRUE(ok.accepted);
    // The field was left as Browse set it, so Accept stores the resolvable path instead of the
    // displayed text.
    EXPECT_EQ(logic.Fields().projectFolder, usable);
    // A folder typed over it is taken as typed.
    logic.Accept(ValidControls(temporary.path()));
    // Different text in the field is stored as typed, not mapped.
    EXPECT_EQ(logic.Fields().projectFolder, temporary.path());
    EXPECT_EQ(::rmdir((base + "/caf\xe9").constData()), 0);  // QTemporaryDir cannot see it
}

// CheckProjectFolder reports kUsable with or without a trailing slash. An empty path, a missing
// path and a regular file all give kMissing. A folder without write permission is kReadOnly, and
// one without read and execute permission is kNoAccess.
TEST(ProjectSettingsLogicTest, AUsableFolderCanBeListedAndWrittenInto)
{
    QTemporaryDir temporary;
    EXPECT_EQ(CheckProjectFolder(temporary.path()), ProjectFolderState::kUsable);
    EXPECT_EQ(CheckProjectFolder(temporary.path() + u'/'), ProjectFolderState::kUsable);
    EXPECT_EQ(CheckProjectFolder(QString()), ProjectFolderState::kMissing);
    EXPECT_EQ(CheckProjectFolder(temporary.filePath(QStringLiteral("missing"))), ProjectFolderState::kMissing);
    const QString file = temporary.filePath(QStringLiteral("file"));
    QFile(file).open(QIODevice::WriteOnly);
    EXPECT_EQ(CheckProjectFolder(file), ProjectFolderState::kMissing);
    const QString readOnly = temporary.filePath(QStringLiteral("read-only"));
    const QString closed = temporary.filePath(QStringLiteral("closed"));
    ASSERT_TRUE(QDir().mkdir(readOnly));
    ASSERT_TRUE(QDir().mkdir(closed));
    // Read-only: the owner may list and enter it but not create files.
    QFile::setPermissions(readOnly, QFile::ReadOwner | QFile::ExeOwner);
    // Closed: write only, so the folder can be neither listed nor entered.
    QFile::setPermissions(closed, QFile::WriteOwner);
    if (::geteuid() != 0) {  // permissions do not bind the superuser
        EXPECT_EQ(CheckProjectFolder(readOnly), ProjectFolderState::kReadOnly);
        EXPECT_EQ(CheckProjectFolder(closed), ProjectFolderState::kNoAccess);
    }
    // Restores full owner permissions so QTemporaryDir can delete both folders.
    QFile::setPermissions(readOnly, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    QFile::setPermissions(closed, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
}

// Accept calls the given check exactly once per call, with the folder as typed, and takes its
// answer over the file system.
TEST(ProjectSettingsLogicTest, OkAsksTheFolderCheckItIsGiven)
{
    QStringList asked;
    ProjectSettingsLogic logic(Edition::kEnglish);
    logic.SetFolderCheck([&asked](const QString& folder) {
        asked << folder;
        return folder == QStringLiteral("/good") ? ProjectFolderState::kUsable : ProjectFolderState::kMissing;
    });
    EXPECT_FALSE(logic.Accept(ValidControls(QStringLiteral("/bad"))).accepted);
    EXPECT_TRUE(logic.Accept(ValidControls(QStringLiteral("/good"))).accepted);
    EXPECT_EQ(asked, (QStringList{QStringLiteral("/bad"), QStringLiteral("/good")}));
}

}  // namespace
}  // namespace zelba
