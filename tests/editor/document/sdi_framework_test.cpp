// The single-document framework's commands: the save-changes question before New and
// Open, Save and Save As with their file dialog, and the recently-used list, on a
// document that records what it was asked to do.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>

#include "editor/document/sdi_document.h"
#include "editor/document/sdi_framework.h"
#include "editor/document/settings_store.h"
#include "editor/shared/edition.h"

namespace zelba {
namespace {

// A document that logs each new, open and save request into calls as text such as "save /path", so
// a test can check which hooks the framework used and in what order. Open and save never touch the
// disk and report the openSucceeds and saveSucceeds flags instead.
class RecordingDocument : public SdiDocument {
public:
    using SdiDocument::SdiDocument;

    bool OnNewDocument() override
    {
        calls << QStringLiteral("new");
        // Passes on to the base class and returns its result, so the framework sees whatever
        // SdiDocument itself does for New.
        return SdiDocument::OnNewDocument();
    }
    bool OnOpenDocument(const QString& path) override
    {
        calls << QStringLiteral("open ") + path;
        // The file is not read, so any path, even one that does not exist, loads or fails as the
        // test chooses.
        return openSucceeds;
    }
    bool OnSaveDocument(const QString& path) override
    {
        calls << QStringLiteral("save ") + path;
        return saveSucceeds;
    }

    QStringList calls;
    bool openSucceeds = true;
    bool saveSucceeds = true;
};

class SdiFrameworkTest : public ::testing::Test {
protected:
    // The store is built from root_, which is declared before it and so already exists. The
    // edition parameter lets the German fixture reuse everything else.
    explicit SdiFrameworkTest(Edition edition = Edition::kEnglish)
        : store_(root_.filePath(QStringLiteral("ZelbaMaker.ini"))), document_(edition)
    {
    }

    // Each callback reads or records fixture fields at the time it is called, so a test can change
    // answer_ or the choices after the framework is built. An empty choice acts as a cancelled
    // dialog: FileSave and FileOpen then return false and call no hook.
    SdiPrompts Prompts()
    {
        SdiPrompts prompts;
        prompts.askSaveChanges = [this](const QString& text) {
            questions_ << text;
            return answer_;
        };
        prompts.chooseOpenFile = [this] { return openChoice_; };
        prompts.chooseSaveFile = [this](const QString& suggestion) {
            suggestions_ << suggestion;
            return saveChoice_;
        };
        return prompts;
    }

    QTemporaryDir root_;
    SettingsStore store_;
    RecordingDocument document_;
    // The default is Cancel, so a question a test did not expect refuses the change rather than
    // discarding anything.
    SaveChangesAnswer answer_ = SaveChangesAnswer::kCancel;
    QString openChoice_;
    QString saveChoice_;
    QStringList questions_;
    QStringList suggestions_;
};

TEST_F(SdiFrameworkTest, TheSaveChangesQuestionGuardsNewAndOpen)
{
    // One row per answer: whether the save the Yes answer triggers succeeds, the expected FileNew
    // result, and the expected hook log.
    struct Case {
        SaveChangesAnswer answer;
        bool saveSucceeds;
        bool replaced;
        QStringList calls;
    };
    const QString path = QStringLiteral("/shows/ZELBA.ZLB");
    const Case cases[] = {
        {SaveChangesAnswer::kCancel, true, false, {}},
        {SaveChangesAnswer::kNo, true, true, {QStringLiteral("new")}},
        {SaveChangesAnswer::kYes, true, true, {QStringLiteral("save ") + path, QStringLiteral("new")}},
        // A save that fails keeps the document: nothing is lost.
        {SaveChangesAnswer::kYes, false, false, {QStringLiteral("save ") + path}},
    };
    // Each row sets the path, so Yes saves straight to it without a save dialog. The modified flag
    // is set so the question is always asked.
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.answer));
        SdiFramework framework(document_, store_, Prompts());
        document_.SetPathName(path);
        document_.SetModifiedFlag(true);
        document_.calls.clear();
        questions_.clear();
        answer_ = c.answer;
        document_.saveSucceeds = c.saveSucceeds;
        EXPECT_EQ(framework.FileNew(), c.replaced);
        EXPECT_EQ(document_.calls, c.calls);
        // Only the file name part of "/shows/ZELBA.ZLB" appears in the question.
        EXPECT_EQ(questions_, QStringList{QStringLiteral("Save changes to ZELBA.ZLB?")});
    }
    // Open asks the same way.
    SdiFramework framework(document_, store_, Prompts());
    document_.SetModifiedFlag(true);
    document_.calls.clear();
    answer_ = SaveChangesAnswer::kCancel;
    // Cancel on Open returns false before anything is saved or loaded.
    EXPECT_FALSE(framework.OpenDocumentFile(QStringLiteral("/other/ZELBA.ZLB")));
    EXPECT_TRUE(document_.calls.isEmpty());
    // An unmodified document is replaced without a question.
    document_.SetModifiedFlag(false);
    questions_.clear();
    EXPECT_TRUE(framework.FileNew());
    EXPECT_TRUE(questions_.isEmpty());
}

TEST_F(SdiFrameworkTest, SaveAsksForAFileOnlyWhenThereIsNoneAndAddsTheExtension)
{
    SdiFramework framework(document_, store_, Prompts());
    QSignalSpy recent(&framework, &SdiFramework::RecentFilesChanged);
    document_.SetModifiedFlag(true);

    // An untitled document suggests "ZELBA.ZLB". Cancelling that dialog leaves the document
    // modified and unsaved.
    saveChoice_.clear();
    EXPECT_FALSE(framework.FileSave());
    EXPECT_EQ(suggestions_, QStringList{QStringLiteral("ZELBA.ZLB")});
    EXPECT_TRUE(document_.calls.isEmpty());
    EXPECT_TRUE(document_.IsModified());

    // The chosen name has no extension, so ".zlb" is appended. "/shows/Winter.ZLB" below already
    // ends in it, in capitals, and is kept unchanged.
    saveChoice_ = QStringLiteral("/shows/Summer");
    EXPECT_TRUE(framework.FileSave());
    EXPECT_EQ(document_.calls, QStringList{QStringLiteral("save /shows/Summer.zlb")});
    EXPECT_EQ(document_.PathName(), QStringLiteral("/shows/Summer.zlb"));
    EXPECT_FALSE(document_.IsModified());
    // The title shows the file name, then its folder in brackets, then the program name.
    EXPECT_EQ(document_.WindowTitle(), QStringLiteral("Summer.zlb[*] (/shows) - ZelbaMaker"));
    EXPECT_EQ(framework.RecentFiles(), QStringList{QStringLiteral("/shows/Summer.zlb")});
    // The signal fires once, for the one successful save.
    EXPECT_EQ(recent.count(), 1);

    // With a path, Save writes there without a dialog; Save As always asks.
    document_.calls.clear();
    EXPECT_TRUE(framework.FileSave());
    EXPECT_EQ(document_.calls, QStringList{QStringLiteral("save /shows/Summer.zlb")});
    // Still two suggestions: the cancelled save and the first real save asked, but the save to a
    // known path did not.
    EXPECT_EQ(suggestions_.size(), 2);
    saveChoice_ = QStringLiteral("/shows/Winter.ZLB");
    EXPECT_TRUE(framework.FileSaveAs());
    // Save As offers the current full path as its suggestion.
    EXPECT_EQ(suggestions_.last(), QStringLiteral("/shows/Summer.zlb"));
    EXPECT_EQ(document_.PathName(), QStringLiteral("/shows/Winter.ZLB"));

    // A failed save keeps the old path and the modified flag.
    document_.SetModifiedFlag(true);
    document_.saveSucceeds = false;
    saveChoice_ = QStringLiteral("/gone/Autumn.zlb");
    // The document's save fails, so the framework adopts neither the new path nor the saved state,
    // and does not list the path as recent.
    EXPECT_FALSE(framework.FileSaveAs());
    EXPECT_EQ(document_.PathName(), QStringLiteral("/shows/Winter.ZLB"));
    EXPECT_TRUE(document_.IsModified());
    EXPECT_FALSE(framework.RecentFiles().contains(QStringLiteral("/gone/Autumn.zlb")));
}

TEST_F(SdiFrameworkTest, OpenTakesThePathOnlyWhenTheDocumentLoadedIt)
{
    SdiFramework framework(document_, store_, Prompts());
    openChoice_.clear();
    EXPECT_FALSE(framework.FileOpen());
    EXPECT_TRUE(document_.calls.isEmpty());

    // A failed load leaves the path empty and keeps the file out of the recent list.
    document_.openSucceeds = false;
    openChoice_ = QStringLiteral("/shows/junk.zlb");
    EXPECT_FALSE(framework.FileOpen());
    EXPECT_TRUE(document_.PathName().isEmpty());
    EXPECT_TRUE(framework.RecentFiles().isEmpty());

    document_.openSucceeds = true;
    document_.SetModifiedFlag(true);
    answer_ = SaveChangesAnswer::kNo;
    openChoice_ = QStringLiteral("/shows/ZELBA.ZLB");
    // With No, the modified document is not saved before the open. The loaded file then counts as
    // unmodified and recent.
    EXPECT_TRUE(framework.FileOpen());
    EXPECT_EQ(document_.PathName(), QStringLiteral("/shows/ZELBA.ZLB"));
    EXPECT_FALSE(document_.IsModified());
    EXPECT_EQ(framework.RecentFiles(), QStringList{QStringLiteral("/shows/ZELBA.ZLB")});
}

TEST_F(SdiFrameworkTest, ARecentFileThatIsGoneLeavesTheList)
{
    const QString kept = root_.filePath(QStringLiteral("kept.zlb"));
    QFile file(kept);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.close();
    {
        SdiFramework framework(document_, store_, Prompts());
        // Setting the document's path adds it to the recent list, newest first: kept is entry 0
        // and gone.zlb entry 1. The list is stored, so the second framework reads the same two.
        document_.SetPathName(root_.filePath(QStringLiteral("gone.zlb")));
        document_.SetPathName(kept);
        ASSERT_EQ(framework.RecentFiles().size(), 2);
    }
    SdiFramework framework(document_, store_, Prompts());
    ASSERT_EQ(framework.RecentFiles().size(), 2);
    document_.openSucceeds = false;
    // Entry 1 is gone.zlb. Its open fails, the call returns false, and the entry is dropped,
    // leaving only kept.
    EXPECT_FALSE(framework.OpenRecentFile(1));
    EXPECT_EQ(framework.RecentFiles(), QStringList{kept});
    document_.openSucceeds = true;
    EXPECT_TRUE(framework.OpenRecentFile(0));
    EXPECT_EQ(document_.calls.last(), QStringLiteral("open ") + kept);
    // With one entry left, index 5 is out of range and the call returns false.
    EXPECT_FALSE(framework.OpenRecentFile(5));
}

class GermanSdiFrameworkTest : public SdiFrameworkTest {
protected:
    // The same fixture with the German edition, which changes the question text and the window
    // title.
    GermanSdiFrameworkTest() : SdiFrameworkTest(Edition::kGerman) {}
};

TEST_F(GermanSdiFrameworkTest, TheQuestionAndTheTitleAreGerman)
{
    SdiFramework framework(document_, store_, Prompts());
    // An untitled document has no folder part in its title, only the name and the program.
    EXPECT_EQ(document_.WindowTitle(), QStringLiteral("Unbenannt[*] - ZelbaMaker"));
    document_.SetModifiedFlag(true);
    // answer_ is still the default Cancel, so New is refused after the question.
    EXPECT_FALSE(framework.FileNew());
    EXPECT_EQ(questions_, QStringList{QStringLiteral("Änderungen in Unbenannt speichern?")});
}

}  // namespace
}  // namespace zelba
