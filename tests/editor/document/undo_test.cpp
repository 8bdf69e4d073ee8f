// Undo and redo on the project document, without a window: every kind of author's step,
// done, undone and redone, gives back the exact show description the document writes and
// the archive's entries; the modified flag follows the saved state; and a picture an
// undone step needs is never lost, also across a save.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>

#include <functional>
#include <map>
#include <ostream>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "editor/board/board_geometry.h"
#include "editor/board/board_logic.h"
#include "editor/board/document_board.h"
#include "editor/document/settings_store.h"
#include "editor/document/zelba_maker_doc.h"
#include "show/show_archive.h"
#include "show/show_limits.h"
#include "editor/shared/edition.h"

namespace zelba {
namespace {

// What an undo must give back: the show description as the document would write it, and
// every other archive entry with its bytes (by name: an entry given back may come last).
struct ShowState {
    // The text BuildText produces for the current model.
    std::string description;
    // Kept in a map, so two states are equal whatever order the entries have in the archive.
    std::map<std::string, std::vector<std::uint8_t>> entries;

    bool operator==(const ShowState&) const = default;
};

// Lets gtest print a ShowState in failure messages, with each entry shown by name and size, not by
// its bytes.
void PrintTo(const ShowState& state, std::ostream* out)
{
    *out << state.description << "entries:";
    for (const auto& [name, bytes] : state.entries) {
        *out << ' ' << name << '(' << bytes.size() << ')';
    }
}

class UndoTest : public ::testing::Test {
public:
    // root_ is declared before store_, so the settings file's folder exists when the store is
    // built.
    UndoTest() : store_(root_.filePath(QStringLiteral("ZelbaMaker.ini"))) {}

    // settings_ is what the project-settings service hands back, so OnNewDocument gets the Show
    // folder and a 400 by 300 window without a dialog.
    void SetUp() override
    {
        document_ = MakeDocument();
        folder_ = root_.filePath(QStringLiteral("Show"));
        QDir().mkpath(folder_);
        settings_.projectFolder = folder_;
        settings_.windowWidth = 400;
        settings_.windowHeight = 300;
        ASSERT_TRUE(document_->OnNewDocument());
        ASSERT_TRUE(document_->UndoStack().count() == 0);
        messages_.clear();  // no player beside this editor to copy
    }

    // Builds a document whose dialogs are fixture callbacks: project settings come from settings_,
    // every yes/no question is answered yes, and messages are collected. Startup is marked
    // complete before the document is returned.
    std::unique_ptr<CZelbaMakerDoc> MakeDocument(Edition edition = Edition::kEnglish)
    {
        DocumentServices services;
        services.editProjectSettings = [this](const ProjectSettingsFields& fields) {
            // The existingProject flag is taken from the request, so the fixture's values never
            // overrule whether the call is for a new or an existing project.
            std::optional<ProjectSettingsFields> answer = settings_;
            answer->existingProject = fields.existingProject;
            return answer;
        };
        services.askYesNo = [](const QString&) { return true; };
        services.showMessage = [this](const QString& text) { messages_ << text; };
        auto document = std::make_unique<CZelbaMakerDoc>(store_, root_.filePath(QStringLiteral("editor")),
                                                         QStringLiteral("010007"), std::move(services), edition);
        document->SetStartupComplete(true);
        return document;
    }

    // Writes a 32 by 24 BMP filled with one colour, creating the pictures folder when needed.
    // Different colours give files with different bytes.
    QString Picture(const QString& name, QColor colour)
    {
        QImage image(32, 24, QImage::Format_RGB32);
        image.fill(colour);
        const QString path = root_.filePath(QStringLiteral("pictures/") + name);
        QDir().mkpath(QFileInfo(path).absolutePath());
        image.save(path, "BMP");
        return path;
    }

    // Works on a copy of the model with the version set to the string the document was built with.
    // It builds the description text into the folder, then reads every other entry. An entry that
    // cannot be read counts as empty bytes.
    ShowState State() const
    {
        ShowState state;
        ShowModel model = document_->Show();
        model.version = "010007";
        std::size_t length = 0;
        const char* text = model.BuildText("ZELBA.INI", QFile::encodeName(folder_).toStdString(), length);
        state.description.assign(text, length);
        const ShowArchive& archive = document_->Archive();
        for (int i = 0; i < archive.Count(); ++i) {
            const std::string name = archive.EntryName(i);
            // ZELBA.INI is the description already compared as text, so it is skipped here.
            if (name != "ZELBA.INI") {
                state.entries[name] = archive.ReadEntry(i).value_or(std::vector<std::uint8_t>());
            }
        }
        return state;
    }

    // Three slides with pictures of their own, in one step each.
    void ThreeSlides()
    {
        const QColor colours[] = {Qt::red, Qt::green, Qt::blue};
        for (int i = 0; i < 3; ++i) {
            // Slides 0, 1 and 2, each set by its own call.
            ASSERT_TRUE(document_->SetSheetImage(i, Picture(QStringLiteral("p%1.bmp").arg(i), colours[i])));
        }
    }

    QTemporaryDir root_;
    SettingsStore store_;
    QString folder_;
    ProjectSettingsFields settings_;
    QStringList messages_;
    std::unique_ptr<CZelbaMakerDoc> document_;
};

TEST_F(UndoTest, EveryKindOfStepIsUndoneAndRedoneExactlyUnderItsName)
{
    ThreeSlides();
    struct Case {
        const char* name;  // the step's name in the Edit menu
        std::function<void(CZelbaMakerDoc&, BoardLogic&, UndoTest&)> make;
    };
    // The cases run in order on one document, each starting from the state the one before left.
    // The slide count goes 3, 4 after the add, 3 after the delete, then 4 after the paste, which
    // is why the paste is named "Paste Slide 4".
    const Case cases[] = {
        {"Add Slide 4",
         [](CZelbaMakerDoc&, BoardLogic& board, UndoTest& test) {
             SlideEditResult result;
             result.sheet.texts[0].text = "Hello";
             result.picturePath = test.Picture(QStringLiteral("new.bmp"), Qt::yellow);
             // An empty string means the edit was accepted. Index 3 is the fourth slide, after the
             // three existing ones.
             ASSERT_EQ(board.ApplyEditResult(3, result), QString());
         }},
        {"Edit Slide 2",
         [](CZelbaMakerDoc& document, BoardLogic& board, UndoTest&) {
             SlideEditResult result;
             // Starts from slide 2's current record and keeps its picture. The two all-slides
             // options widen the change to every slide within the same step.
             result.sheet = document.Sheet(1);
             result.sheet.delay = 7000;
             result.sheet.texts[1].text = "Caption";
             result.sheet.texts[1].fontSize = 40;
             result.picturePath = QString::fromStdString(document.Sheet(1).imageFile);
             result.imageSettingsToAllSlides = true;
             result.textStyleScope = TextStyleScope::AllTextsOfAllSlides;
             ASSERT_EQ(board.ApplyEditResult(1, result), QString());
         }},
        {"Delete Slide 1", [](CZelbaMakerDoc&, BoardLogic& board, UndoTest&) { board.DeleteSlide(0); }},
        {"Slide Order",
         [](CZelbaMakerDoc&, BoardLogic& board, UndoTest&) {
             // In order mode, releasing on cells 2, 0 and 1 gives the new order. Once every slide
             // is placed the mode ends, which the assert checks.
             board.StartSlideOrder();
             for (const int cell : {2, 0, 1}) {
                 board.Release(BoardCell(cell).center());
             }
             ASSERT_FALSE(board.OrderMode());
         }},
        {"Paste Slide 4",
         [](CZelbaMakerDoc&, BoardLogic& board, UndoTest&) {
             // The release selects cell 1, which is then copied and pasted as a new slide.
             board.Release(BoardCell(1).center());
             board.CopySelected();
             board.Paste();
         }},
        {"Add Dropped Pictures",
         [](CZelbaMakerDoc&, BoardLogic& board, UndoTest& test) {
             // Both pictures are dropped in one call, and neither may be refused.
             const DropOutcome outcome = board.Drop({test.Picture(QStringLiteral("d1.bmp"), Qt::cyan),
                                                     test.Picture(QStringLiteral("d2.bmp"), Qt::magenta)});
             ASSERT_EQ(outcome.refusals, QString());
         }},
        {"Transition for All Slides",
         [](CZelbaMakerDoc& document, BoardLogic&, UndoTest&) {
             SheetRecord sheet = document.Sheet(2);
             sheet.fadeSpeed = 5;
             sheet.delay = 1234;
             // BeginStep and EndStep group the sheet change and the copy to all sheets into one
             // named step.
             document.BeginStep(QStringLiteral("Transition for All Slides"));
             document.SetSheet(2, sheet);
             document.ApplyTransitionToAllSheets(2);
             document.EndStep();
         }},
        {"Text Style for All Slides",
         [](CZelbaMakerDoc& document, BoardLogic&, UndoTest&) {
             // Without BeginStep, the sheet change and the style copy become two steps, checked as
             // such below.
             SheetRecord sheet = document.Sheet(0);
             sheet.texts[0].fontName = "COURIER";
             document.SetSheet(0, sheet);
             document.ApplyTextStyleToAllSheets(0, 0);
         }},
        {"Project Properties",
         [](CZelbaMakerDoc& document, BoardLogic&, UndoTest& test) {
             // Changes the values the settings service returns, including non-ASCII contact text,
             // then confirms the dialog.
             test.settings_.windowWidth = 320;
             test.settings_.loop = Loop::kEndless;
             test.settings_.backgroundColour = 0x00112233;
             test.settings_.contact.lines[2] = QStringLiteral("Jörg Weiß");
             test.settings_.contact.display = false;
             ASSERT_TRUE(document.EditProjectSettings(true));
         }},
    };
    // One adapter over the document serves every case. Each case gets a fresh BoardLogic, reset to
    // the document's current slides.
    DocumentBoard boardDocument(*document_);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        BoardLogic board(boardDocument, Edition::kEnglish);
        board.Reset();
        const int steps = document_->UndoStack().count();
        const ShowState before = State();
        c.make(*document_, board, *this);
        const ShowState after = State();
        // A case that changes nothing would test no undo, so it stops here.
        ASSERT_NE(after, before);
        if (std::string(c.name) == "Text Style for All Slides") {
            ASSERT_EQ(document_->UndoStack().count(), steps + 2);  // two changes outside a step
            // The second of the two steps is on top, named after the style copy. Both must be
            // undone and redone to cover the whole change.
            EXPECT_EQ(document_->UndoStack().undoText(), QString::fromUtf8(c.name));
            ASSERT_TRUE(document_->Undo());
            ASSERT_TRUE(document_->Undo());
            EXPECT_EQ(State(), before);
            ASSERT_TRUE(document_->Redo());
            ASSERT_TRUE(document_->Redo());
            EXPECT_EQ(State(), after);
            continue;
        }
        ASSERT_EQ(document_->UndoStack().count(), steps + 1);
        EXPECT_EQ(document_->UndoStack().undoText(), QString::fromUtf8(c.name));
        ASSERT_TRUE(document_->Undo());
        EXPECT_EQ(State(), before);
        EXPECT_EQ(document_->UndoStack().redoText(), QString::fromUtf8(c.name));
        ASSERT_TRUE(document_->Redo());
        EXPECT_EQ(State(), after);
    }
    // All of it undone gives back the empty project; all of it redone the last state.
    const ShowState last = State();
    // Undo and Redo return false once their side of the stack is empty, which ends these loops.
    while (document_->Undo()) {
    }
    // Undoing every step, down to the first slide pictures, leaves no entries besides the
    // description.
    EXPECT_TRUE(State().entries.empty());
    while (document_->Redo()) {
    }
    EXPECT_EQ(State(), last);
    // On failure, all collected messages are printed, to show which step reported a problem.
    EXPECT_TRUE(messages_.filter(QStringLiteral("could not")).isEmpty()) << messages_.join(u'\n').toStdString();
}

// Setting a slide to its own record, confirming unchanged settings and a refused drop of a missing
// file each leave the stack as it was. There is also nothing to redo.
TEST_F(UndoTest, AStepThatChangesNothingLeavesNoTrace)
{
    ThreeSlides();
    const int steps = document_->UndoStack().count();
    document_->SetSheet(0, document_->Sheet(0));
    ASSERT_TRUE(document_->EditProjectSettings(true));  // the same values confirmed
    DocumentBoard boardDocument(*document_);
    BoardLogic board(boardDocument, Edition::kEnglish);
    board.Reset();
    EXPECT_FALSE(board.Drop({root_.filePath(QStringLiteral("missing.bmp"))}).refusals.isEmpty());
    EXPECT_EQ(document_->UndoStack().count(), steps);
    EXPECT_FALSE(document_->Redo());
}

// The saved point is after the third slide. Moving off it marks the project modified and coming
// back, by undo or redo, clears the flag: one undo after the removal is clean, two undos are
// before the save.
TEST_F(UndoTest, UndoingBackToTheSavedStateLeavesTheProjectUnmodified)
{
    ThreeSlides();
    EXPECT_TRUE(document_->IsModified());
    ASSERT_TRUE(document_->WriteProject());
    EXPECT_FALSE(document_->IsModified());
    document_->RemoveSheet(2, document_->Sheet(2).imageFile);
    EXPECT_TRUE(document_->IsModified());
    ASSERT_TRUE(document_->Undo());
    EXPECT_FALSE(document_->IsModified());
    ASSERT_TRUE(document_->Redo());
    EXPECT_TRUE(document_->IsModified());
    ASSERT_TRUE(document_->Undo());
    ASSERT_TRUE(document_->Undo());  // before the save
    EXPECT_TRUE(document_->IsModified());
    ASSERT_TRUE(document_->Redo());
    EXPECT_FALSE(document_->IsModified());
}

// Loading the saved archive and starting a new project both leave nothing to undo. The new project
// gets another folder so the saved one is not reused.
TEST_F(UndoTest, NewAndOpenEmptyTheStack)
{
    ThreeSlides();
    ASSERT_TRUE(document_->WriteProject());
    const QString archive = document_->ArchivePath();
    ASSERT_GT(document_->UndoStack().count(), 0);
    ASSERT_TRUE(document_->LoadProject(archive));
    EXPECT_EQ(document_->UndoStack().count(), 0);
    EXPECT_FALSE(document_->Undo());
    ThreeSlides();
    settings_.projectFolder = root_.filePath(QStringLiteral("Other"));
    QDir().mkpath(settings_.projectFolder);
    ASSERT_TRUE(document_->OnNewDocument());
    EXPECT_EQ(document_->UndoStack().count(), 0);
}

// The picture's entry is left out of the archive saved after the removal. Undo still brings it
// back, and a second save keeps it, as reopening shows.
TEST_F(UndoTest, UndoAfterASaveGivesTheDeletedPictureBack)
{
    ThreeSlides();
    const std::string entry = document_->Sheet(0).imageFile;
    const ShowState withPicture = State();
    document_->RemoveSheet(0, entry);
    ASSERT_TRUE(document_->WriteProject());
    {
        ShowArchive written;
        ASSERT_TRUE(written.Load(QFile::encodeName(document_->ArchivePath()).toStdString()));
        EXPECT_EQ(written.Find(NormalizeEntryName(entry)), -1);
    }
    ASSERT_TRUE(document_->Undo());
    EXPECT_EQ(State(), withPicture);
    ASSERT_TRUE(document_->WriteProject());
    const QString archive = document_->ArchivePath();
    const std::string name = document_->Sheet(0).imageFile;
    document_.reset();  // lets go of the project's lock
    auto reopened = MakeDocument();
    ASSERT_TRUE(reopened->LoadProject(archive));
    EXPECT_TRUE(reopened->EntryBytes(reopened->Sheet(0).imageFile).has_value());
    EXPECT_EQ(NormalizeEntryName(reopened->Sheet(0).imageFile), NormalizeEntryName(name));
}

TEST_F(UndoTest, AFullArchiveKeepsThePicturesAnUndoNeedsOnSave)
{
    // Slide 1 shows `old`, then `newer`; the archive is then full, so the save makes room
    // from the pictures no slide shows, the last first: `old` stays, for undoing the
    // change of picture, and a filler goes.
    const char filler[] = "filler";
    // Fills the archive so the two pictures below bring it to exactly kMaxEntries.
    while (document_->Archive().Count() < kMaxEntries - 2) {
        // Each filler is named after the current count, so every name is new.
        ASSERT_TRUE(document_->AddMemory("FILL" + std::to_string(document_->Archive().Count()), filler, sizeof filler));
    }
    ASSERT_TRUE(document_->SetSheetImage(0, Picture(QStringLiteral("old.bmp"), Qt::red)));
    const std::string old = NormalizeEntryName(document_->Sheet(0).imageFile);
    ASSERT_TRUE(document_->SetSheetImage(0, Picture(QStringLiteral("newer.bmp"), Qt::green)));
    ASSERT_EQ(document_->Archive().Count(), kMaxEntries);
    ASSERT_TRUE(document_->WriteProject());
    // The picture the undo needs is still in the archive after the save.
    EXPECT_NE(document_->Archive().Find(old), -1);
    ASSERT_TRUE(document_->Undo());
    EXPECT_TRUE(document_->EntryBytes(document_->Sheet(0).imageFile).has_value());
    EXPECT_EQ(NormalizeEntryName(document_->Sheet(0).imageFile), old);
}

// The step's name, with the slide number where it has one, goes into the Undo and Redo menu text
// of each edition. With no step, the bare menu text is left.
TEST(EditStepNames, TheEditMenuNamesTheStepInBothEditions)
{
    EXPECT_EQ(UndoText(EditStepName(EditStepKind::kDeleteSlide, Edition::kEnglish, 3), Edition::kEnglish), QStringLiteral("&Undo Delete Slide 3"));
    EXPECT_EQ(UndoText(EditStepName(EditStepKind::kDeleteSlide, Edition::kGerman, 3), Edition::kGerman),
              QString::fromUtf8("&Rückgängig: Folie 3 löschen"));
    EXPECT_EQ(RedoText(EditStepName(EditStepKind::kProjectSettings, Edition::kGerman), Edition::kGerman),
              QString::fromUtf8("&Wiederherstellen: Projekteigenschaften ändern"));
    EXPECT_EQ(UndoText(QString(), Edition::kEnglish), QStringLiteral("&Undo"));
    EXPECT_EQ(RedoText(QString(), Edition::kGerman), QStringLiteral("&Wiederherstellen"));
}

}  // namespace
}  // namespace zelba
