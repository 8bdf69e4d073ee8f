// The slide board's rules without a window.
#include <gtest/gtest.h>

#include <QTemporaryDir>

#include "editor/board_logic.h"
#include "fake_board_document.h"

namespace zelba {
namespace {

using test::FakeBoardDocument;

// Converts UTF-8 literals, so expected texts with umlauts compare equal to what the logic builds.
QString Q(const char* text) { return QString::fromUtf8(text); }
// The centre pixel of a board cell, so a simulated click always lands inside the cell and never in
// the gaps between cells.
QPoint CentreOf(int cell) { return BoardCell(cell).center(); }

// Each test gets a fake document and an English-edition logic over it; German tests build a second
// logic with 'G' over the same document.
class BoardLogicTest : public ::testing::Test {
protected:
    // A project with `slides` slides named s0.jpg, s1.jpg, ...
    void MakeSlides(int slides)
    {
        // Slide `index` goes in sheet `index`, so slides fill the sheets from the start with no
        // gaps.
        for (int index = 0; index < slides; ++index) {
            document.AddSlide(index, "s" + std::to_string(index) + ".jpg");
        }
        // Reset makes the logic re-read the document, so the new slides are counted and their
        // thumbnails loaded.
        logic.Reset();
    }
    // Reads every sheet record of the document, including the free ones past the last slide, whose
    // image file is empty (see the order test, where Names()[4] is "" for four slides).
    std::vector<std::string> Names() const
    {
        std::vector<std::string> names;
        for (const SheetRecord& sheet : document.show.sheets) {
            names.push_back(sheet.imageFile);
        }
        return names;
    }

    FakeBoardDocument document;
    // 'E' selects the English edition; the texts expected by the tests below depend on it.
    BoardLogic logic{document, 'E'};
};

// The cells are 140 x 105 and laid out five to a row, with a 10 px margin and a 10 px gap: cell 4
// starts at 10 + 4 * 150 = 610 and cell 5 at top 10 + 115 = 125.
TEST(BoardGeometry, CellsSitAtTheirPixelPlaces)
{
    struct Case { int cell; int left; int top; };
    for (const Case c : {Case{0, 10, 10}, Case{4, 610, 10}, Case{5, 10, 125}, Case{19, 610, 355}}) {
        EXPECT_EQ(BoardCell(c.cell), QRect(c.left, c.top, 140, 105)) << c.cell;
    }
    // 760 = 10 + 5 * 150 and 470 = 10 + 4 * 115: the margin plus five columns and four rows, each
    // with its trailing gap.
    EXPECT_EQ(kBoardWidth, 760);
    EXPECT_EQ(kBoardHeight, 470);
}

// Cell 0 covers x 10..149 and y 10..114, so (150, 50) falls in the gap and (160, 10) starts cell
// 1. (749, 459) is the last pixel of cell 19 and (750, 459) lies just past it. (300, 120) sits in
// both a column and a row gap.
TEST(BoardGeometry, HitTestFindsTheCellOrNone)
{
    struct Case { QPoint point; int cell; };
    for (const Case c : {Case{{10, 10}, 0}, Case{{149, 114}, 0}, Case{{150, 50}, -1},
                         Case{{160, 10}, 1}, Case{{5, 5}, -1}, Case{{749, 459}, 19},
                         Case{{750, 459}, -1}, Case{{300, 120}, -1}}) {
        EXPECT_EQ(BoardCellAt(c.point), c.cell) << c.point.x() << "," << c.point.y();
    }
}

// Four sheets, of which only the first two hold pictures that decode: sheet 2 names a file the
// document has no entry for, and sheet 3's entry is overwritten with bytes that are not an image.
TEST_F(BoardLogicTest, LoadCountsDecodedThumbnailsOnly)
{
    document.AddSlide(0, "a.jpg");
    document.AddSlide(1, "b.jpg");
    // Sheet 2 is set directly, without AddSlide, so no archive entry exists for missing.jpg.
    document.show.sheets[2].imageFile = "missing.jpg";
    document.AddSlide(3, "c.jpg");
    document.entries["c.jpg"] = "no picture";
    logic.Reset();
    // Only a.jpg and b.jpg decode, so the count is 2 even though four sheets name a file.
    EXPECT_EQ(logic.SlideCount(), 1 + 1);
    EXPECT_TRUE(logic.Thumbnail(1).Loaded());
    EXPECT_FALSE(logic.Thumbnail(2).Loaded());
    // A thumbnail that failed to load still keeps the file name of its sheet.
    EXPECT_EQ(logic.ThumbnailName(2), "missing.jpg");
}

// The thumbnail reports the picture's own 1600 x 1200 size while its decoded image is at most 280
// px wide (twice the cell width).
TEST_F(BoardLogicTest, ThumbnailsKeepTheirNaturalSizeButDecodeSmall)
{
    document.AddSlide(0, "big.jpg", 1600, 1200);
    logic.Reset();
    EXPECT_EQ(logic.Thumbnail(0).Width(), 1600);
    EXPECT_LE(logic.Thumbnail(0).Image().width(), 2 * kCellWidth);
    EXPECT_EQ(logic.HoverText(CentreOf(0)), Q("big.jpg : 1600 x 1200 Pixel"));
    // The hover text is empty over a free cell and over the margin.
    EXPECT_EQ(logic.HoverText(CentreOf(1)), Q(""));
    EXPECT_EQ(logic.HoverText({2, 2}), Q(""));
}

// Release returns whether the board needs repainting: a click on a free cell repaints only when it
// clears a selection.
TEST_F(BoardLogicTest, ClickSelectsSlidesAndClearsOnlyAnExistingSelection)
{
    MakeSlides(3);
    EXPECT_FALSE(logic.Release(CentreOf(5)));  // nothing selected: nothing to repaint
    EXPECT_TRUE(logic.Release(CentreOf(2)));
    EXPECT_EQ(logic.SelectedIndex(), 2);
    // Cell 3 is the first free cell when there are three slides (cells 0..2).
    EXPECT_TRUE(logic.Release(CentreOf(3)));  // the free cell clears
    EXPECT_EQ(logic.SelectedIndex(), -1);
    // Selects slide 1 again, so the margin click below has a selection to clear.
    logic.Release(CentreOf(1));
    EXPECT_TRUE(logic.Release({2, 2}));
    EXPECT_EQ(logic.SelectedIndex(), -1);
}

// A double click targets an existing slide, or the first free cell (3 here) to add a new one. Any
// later free cell and the margin give -1.
TEST_F(BoardLogicTest, DoubleClickEditsASlideOrTheFirstFreeCell)
{
    MakeSlides(3);
    EXPECT_EQ(logic.DoubleClickTarget(CentreOf(1)), 1);
    EXPECT_EQ(logic.DoubleClickTarget(CentreOf(3)), 3);
    EXPECT_EQ(logic.DoubleClickTarget(CentreOf(4)), -1);
    EXPECT_EQ(logic.DoubleClickTarget({2, 2}), -1);
}

// Without an open project and an archive path, every board command is off.
TEST_F(BoardLogicTest, EnablingRules)
{
    document.projectOpen = false;
    document.archivePath.clear();
    logic.Reset();
    for (BoardCommand command :
         {BoardCommand::AddSlide, BoardCommand::EditSlide, BoardCommand::DeleteSlide,
          BoardCommand::SlideOrder, BoardCommand::CopySlide, BoardCommand::PasteSlide,
          BoardCommand::TestProject, BoardCommand::ProjectProperties}) {
        EXPECT_FALSE(logic.Enabled(command)) << static_cast<int>(command);
    }
    // An open project with an archive and two slides turns on the commands that need no selection.
    // Edit and Delete wait for a selected slide, and Paste waits for a copy.
    document.projectOpen = true;
    document.archivePath = "/tmp/show/ZELBA.ZLB";
    MakeSlides(2);
    EXPECT_TRUE(logic.Enabled(BoardCommand::AddSlide));
    EXPECT_FALSE(logic.Enabled(BoardCommand::EditSlide));
    EXPECT_TRUE(logic.Enabled(BoardCommand::SlideOrder));
    EXPECT_TRUE(logic.Enabled(BoardCommand::TestProject));
    EXPECT_TRUE(logic.Enabled(BoardCommand::ProjectProperties));
    logic.Release(CentreOf(0));
    EXPECT_TRUE(logic.Enabled(BoardCommand::EditSlide));
    EXPECT_TRUE(logic.Enabled(BoardCommand::DeleteSlide));
    logic.CopySelected();
    EXPECT_TRUE(logic.Enabled(BoardCommand::PasteSlide));
    // In order mode, every listed command but Paste is disabled.
    logic.StartSlideOrder();
    for (BoardCommand command :
         {BoardCommand::AddSlide, BoardCommand::EditSlide, BoardCommand::DeleteSlide,
          BoardCommand::SlideOrder, BoardCommand::CopySlide, BoardCommand::TestProject,
          BoardCommand::ProjectProperties}) {
        EXPECT_FALSE(logic.Enabled(command)) << static_cast<int>(command);
    }
    EXPECT_TRUE(logic.Enabled(BoardCommand::PasteSlide));
}

// Twenty slides fill all twenty cells, so Add and Paste are refused, while the last slide can
// still be edited by a double click.
TEST_F(BoardLogicTest, TwentySlidesDisableAddAndPaste)
{
    MakeSlides(20);
    logic.Release(CentreOf(19));
    logic.CopySelected();
    EXPECT_FALSE(logic.Enabled(BoardCommand::AddSlide));
    EXPECT_FALSE(logic.Enabled(BoardCommand::PasteSlide));
    EXPECT_EQ(logic.DoubleClickTarget(CentreOf(19)), 19);
}

// Clicking slides 3, 2 and 1 numbers them 1, 2 and 3. The repeated click on 2 and the click on
// free cell 7 leave the numbering unchanged.
TEST_F(BoardLogicTest, OrderModeReversesFourSlidesClickedBackwards)
{
    MakeSlides(4);
    logic.StartSlideOrder();
    const int before = document.modifiedCount;
    for (int cell : {3, 2, 2, 7, 1}) {  // a second click on 2 and a free cell are ignored
        logic.Release(CentreOf(cell));
    }
    EXPECT_TRUE(logic.OrderMode());
    EXPECT_EQ(logic.OrderNumber(3), 1);
    EXPECT_EQ(logic.OrderNumber(2), 2);
    EXPECT_EQ(logic.OrderNumber(1), 3);
    EXPECT_EQ(logic.OrderNumber(0), -1);
    // The click on slide 0, the last one without a number, completes the order. Order mode ends
    // with true (repaint) and the sheets are rewritten as s3, s2, s1, s0.
    EXPECT_TRUE(logic.Release(CentreOf(0)));
    EXPECT_FALSE(logic.OrderMode());
    EXPECT_EQ(Names()[0], "s3.jpg");
    EXPECT_EQ(Names()[1], "s2.jpg");
    EXPECT_EQ(Names()[2], "s1.jpg");
    EXPECT_EQ(Names()[3], "s0.jpg");
    // The free sheet after the slides stays empty.
    EXPECT_EQ(Names()[4], "");
    EXPECT_EQ(logic.ThumbnailName(0), "s3.jpg");
    EXPECT_EQ(logic.SlideCount(), 4);
    // Reordering marks the document as modified.
    EXPECT_GT(document.modifiedCount, before);
}

// The question shows the slide's number counted from 1, so the selected index 2 is asked about as
// "3".
TEST_F(BoardLogicTest, DeleteAsksWithTheSlideNumberInBothEditions)
{
    MakeSlides(3);
    logic.Release(CentreOf(2));
    EXPECT_EQ(logic.DeleteQuestion(), Q("Delete sheet no.: 3 ?"));
    // A German-edition logic over the same document; it needs its own Reset and selection.
    BoardLogic german(document, 'G');
    german.Reset();
    german.Release(CentreOf(2));
    EXPECT_EQ(german.DeleteQuestion(), QString::fromUtf8("Folie Nr.: 3 löschen ?"));
    // Deleting sheet 1 moves the later sheets up, so s2.jpg becomes sheet 1. The selected index is
    // still 2 afterwards.
    logic.DeleteSlide(1);
    EXPECT_EQ(logic.SlideCount(), 2);
    EXPECT_EQ(Names()[1], "s2.jpg");
    EXPECT_EQ(logic.SelectedIndex(), 2);
}

// Slide 1 is copied; then slide 0 is selected to show that Paste appends after the last slide
// rather than after the selection.
TEST_F(BoardLogicTest, PasteAppendsTheCopyAtTheEndSharingItsPicture)
{
    MakeSlides(3);
    logic.Release(CentreOf(1));
    logic.CopySelected();
    logic.Release(CentreOf(0));
    const std::size_t entries = document.entries.size();
    logic.Paste();
    EXPECT_EQ(logic.SlideCount(), 4);
    EXPECT_EQ(Names()[3], "s1.jpg");
    EXPECT_TRUE(logic.Thumbnail(3).Loaded());
    // The pasted slide reuses the same image file name, so the archive gets no new entry.
    EXPECT_EQ(document.entries.size(), entries);
}

// Sheet 1 is the first free sheet after one slide, so this edit adds a second slide.
TEST_F(BoardLogicTest, EditResultPreparesTheNextSlideFromThisOne)
{
    MakeSlides(1);
    document.show.windowWidth = 642;
    document.show.windowHeight = 494;
    SlideEditRequest request = logic.MakeEditRequest(1);
    EXPECT_EQ(request.sheetIndex, 1);
    EXPECT_EQ(request.slideCount, 1);
    // The edit area is the window less 2 px in width and 14 px in height: 642 x 494 gives 640 x
    // 480.
    EXPECT_EQ(request.areaWidth, 640);
    EXPECT_EQ(request.areaHeight, 480);

    // A real 320 x 240 JPEG on disk, for the picture the edit result points to.
    QTemporaryDir dir;
    const QString path = dir.filePath(Q("new.jpg"));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(test::JpegBytes(320, 240));
    file.close();

    SlideEditResult result;
    // The result starts from the sheet the request carried, then changes the delay, the first text
    // and its position.
    result.sheet.CopyFrom(request.sheet);
    result.sheet.delay = 7000;
    result.sheet.texts[0].text = "Hello";
    result.sheet.texts[0].x = 99;
    result.picturePath = path;
    // Applying the result to sheet 1 adds the picture under its file name. The following sheet 2
    // is prepared from this one, keeping the delay and the text positions but with no picture and
    // no text.
    logic.ApplyEditResult(1, result);
    EXPECT_EQ(logic.SlideCount(), 2);
    EXPECT_EQ(logic.ThumbnailName(1), "new.jpg");
    EXPECT_EQ(document.show.sheets[1].delay, 7000);
    const SheetRecord& next = document.show.sheets[2];
    EXPECT_EQ(next.delay, 7000);
    EXPECT_EQ(next.imageFile, "");
    EXPECT_EQ(next.texts[0].text, "");
    EXPECT_EQ(next.texts[0].x, 99);
}

// Both "to all" choices are set: the delay set on slide 1 reaches slide 0, and the font size of
// text 0 reaches text 5 of slide 2.
TEST_F(BoardLogicTest, EditResultAppliesSettingsToAllWhenAsked)
{
    MakeSlides(3);
    SlideEditResult result;
    result.sheet.CopyFrom(document.show.sheets[1]);
    result.sheet.delay = 4321;
    result.sheet.texts[0].fontSize = 40;
    // The picture path names the slide's existing picture, and the archive still holds s1.jpg
    // exactly once afterwards.
    result.picturePath = Q("s1.jpg");
    result.imageSettingsToAllSlides = true;
    result.textStyleScope = TextStyleScope::AllTextsOfAllSlides;
    logic.ApplyEditResult(1, result);
    EXPECT_EQ(document.show.sheets[0].delay, 4321);
    EXPECT_EQ(document.show.sheets[2].texts[5].fontSize, 40);
    EXPECT_EQ(document.entries.count("s1.jpg"), 1U);
}

// With 18 slides only two free cells remain, so x.jpg and y.jpg are placed and z.jpg is never
// added to the archive.
TEST_F(BoardLogicTest, DroppedPicturesFillFreeSheetsUpToTwenty)
{
    MakeSlides(18);
    QTemporaryDir dir;
    QStringList paths;
    for (const char* name : {"x.jpg", "y.jpg", "z.jpg"}) {
        QFile file(dir.filePath(Q(name)));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(test::JpegBytes(30, 20));
        paths << file.fileName();
    }
    // A path that is not a picture (the file is never even written) sits between x and y and is
    // skipped without using a sheet.
    paths.insert(1, dir.filePath(Q("notes.txt")));
    const DropOutcome outcome = logic.Drop(paths);
    EXPECT_EQ(outcome.kind, DropOutcome::Kind::PicturesPlaced);
    EXPECT_EQ(Names()[18], "x.jpg");
    EXPECT_EQ(Names()[19], "y.jpg");
    EXPECT_EQ(logic.SlideCount(), 20);
    EXPECT_EQ(document.entries.count("z.jpg"), 0U);
}

// Without a project, a drop that starts with a .zlb path asks the editor to open that archive,
// whatever the case of its name.
TEST_F(BoardLogicTest, DropWithoutProjectOpensAnArchiveOrTellsInBothEditions)
{
    document.projectOpen = false;
    logic.Reset();
    DropOutcome outcome = logic.Drop({Q("/home/a/Show/zelba.zlb"), Q("/home/a/b.jpg")});
    EXPECT_EQ(outcome.kind, DropOutcome::Kind::OpenArchive);
    EXPECT_EQ(outcome.archivePath, Q("/home/a/Show/zelba.zlb"));
    // When a picture comes first, the author is told to open or create a project, even though an
    // archive follows in the list.
    outcome = logic.Drop({Q("/home/a/b.jpg"), Q("/home/a/Show/ZELBA.ZLB")});
    EXPECT_EQ(outcome.kind, DropOutcome::Kind::Message);
    EXPECT_EQ(outcome.message, Q("Please open or create a project at first !"));
    BoardLogic german(document, 'G');
    // A bare ".zlb" path also gets the message, here in the German edition.
    EXPECT_EQ(german.Drop({Q(".zlb")}).message,
              QString::fromUtf8("Bitte zuerst ein Projekt öffnen oder neu erstellen !"));
}

TEST_F(BoardLogicTest, FreeCellAndOrderTextsInBothEditions)
{
    // The English free-cell text begins with an empty line; the German one does not.
    EXPECT_EQ(logic.FreeCellText(), Q("\nDouble click here\nto add or edit slide"));
    BoardLogic german(document, 'G');
    EXPECT_EQ(german.FreeCellText(),
              QString::fromUtf8("Hier doppelklicken\num Folie \nhinzuzufügen\noder zu bearbeiten"));
    EXPECT_EQ(logic.OrderPrompt(), Q("Please click the thumbnails in the required order"));
    EXPECT_EQ(german.OrderPrompt(), QString::fromUtf8(
                                        "Bitte die Miniaturansichten in \nder gewüschten "
                                        "Reihenfolge klicken"));
}

// The archive is written once before the launch is described. The player is "zelba" in the
// archive's folder, given the archive path and started in that folder.
TEST_F(BoardLogicTest, TestRunWritesFirstAndStartsThePlayerInTheFolder)
{
    MakeSlides(1);
    const std::optional<TestRunLaunch> launch = logic.PrepareTestRun();
    ASSERT_TRUE(launch);
    EXPECT_EQ(document.writes, 1);
    EXPECT_EQ(launch->program, Q("/tmp/show/zelba"));
    EXPECT_EQ(launch->arguments, QStringList{Q("/tmp/show/ZELBA.ZLB")});
    EXPECT_EQ(launch->workingDirectory, Q("/tmp/show"));
    // A failed write gives no launch, and so does a missing archive path.
    document.writeSucceeds = false;
    EXPECT_FALSE(logic.PrepareTestRun());
    document.writeSucceeds = true;
    document.archivePath.clear();
    EXPECT_FALSE(logic.PrepareTestRun());
}

}  // namespace
}  // namespace zelba

namespace zelba {
namespace {

// Test Project in a folder without the player: the author is told and may copy it in;
// a player that does not start is told with the system's reason.
TEST_F(BoardLogicTest, TestRunOffersTheMissingPlayerAndTellsAFailedStart)
{
    // Each case sets up the fake document's player and copy result. It then answers the question
    // and the launch through callbacks, counting questions, copies and launches and checking the
    // message.
    MakeSlides(1);
    struct Case {
        const char* what;
        bool playerPresent;
        bool answerYes;
        bool copySucceeds;
        QString launchFailure;
        int questions;
        int copies;
        int launches;
        QString message;  // empty: none
    };
    const Case cases[] = {
        {"player there", true, true, true, QString(), 0, 0, 1, QString()},
        {"missing, copied in", false, true, true, QString(), 1, 1, 1, QString()},
        {"missing, not copied", false, false, true, QString(), 1, 0, 0, QString()},
        {"missing, copy failed", false, true, false, QString(), 1, 1, 0, QString()},
        {"does not start", true, true, true, Q("Permission denied"), 0, 0, 1,
         Q("The player /tmp/show/zelba could not be started:\nPermission denied")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        document.playerPresent = c.playerPresent;
        document.playerCopySucceeds = c.copySucceeds;
        // The copy counter is shared across cases, so it is cleared before each one.
        document.playerCopies = 0;
        QStringList questions;
        int launches = 0;
        // The first callback asks the yes/no question; the second launches, filling `failure` and
        // returning true on success.
        const std::optional<QString> message = logic.TestRun(
            [&](const QString& text) {
                questions << text;
                return c.answerYes;
            },
            [&](const TestRunLaunch& launch, QString& failure) {
                ++launches;
                EXPECT_EQ(launch.program, Q("/tmp/show/zelba"));
                failure = c.launchFailure;
                return c.launchFailure.isEmpty();
            });
        EXPECT_EQ(questions.size(), c.questions);
        if (!questions.isEmpty()) {
            EXPECT_EQ(questions[0], Q("The project folder /tmp/show holds no player (zelba), so the show "
                                      "cannot be tested.\nCopy the player into the folder now?"));
        }
        EXPECT_EQ(document.playerCopies, c.copies);
        EXPECT_EQ(launches, c.launches);
        EXPECT_EQ(message.value_or(QString()), c.message);
    }
    // The German edition asks in German.
    BoardLogic german(document, 'G');
    german.Reset();
    document.playerPresent = false;
    QString asked;
    // The answer is no, so the empty launch function is never reached.
    german.TestRun(
        [&](const QString& text) {
            asked = text;
            return false;
        },
        {});
    EXPECT_TRUE(asked.startsWith(Q("Im Projektordner /tmp/show gibt es keinen Player (zelba)")));
}

}  // namespace
}  // namespace zelba

namespace zelba {
namespace {

// The board shows a new picture under the entry the document gave it, which is not
// always its file's name; a picture the document could not add shows nothing.
TEST_F(BoardLogicTest, ASetPictureIsShownUnderTheEntryItGot)
{
    // The document names the new entry itself (nextEntryName), and the board must show that name
    // and not the dropped file's name.
    MakeSlides(1);
    QTemporaryDir dir;
    QFile file(dir.filePath(Q("Urlaub_Italien_2024_Strand_02.jpg")));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(test::JpegBytes(30, 20));
    file.close();
    document.nextEntryName = "Urlaub_Italien_202~2.jpg";
    ASSERT_EQ(logic.Drop({file.fileName()}).kind, DropOutcome::Kind::PicturesPlaced);
    EXPECT_EQ(logic.ThumbnailName(1), "Urlaub_Italien_202~2.jpg");
    EXPECT_TRUE(logic.Thumbnail(1).Loaded());
    EXPECT_EQ(logic.SlideCount(), 2);
    EXPECT_EQ(logic.HoverText(CentreOf(1)), Q("Urlaub_Italien_202~2.jpg : 30 x 20 Pixel"));

    // Not added: no thumbnail, even where an entry has the file's name.
    document.entries["gone.jpg"] = test::JpegBytes(10, 10);
    // gone.jpg is never written to the folder. Although the archive has an entry of that name,
    // sheet 2 gets no thumbnail and the slide count stays 2.
    logic.SetSlideImage(2, dir.filePath(Q("gone.jpg")));
    EXPECT_FALSE(logic.Thumbnail(2).Loaded());
    EXPECT_EQ(logic.SlideCount(), 2);
}

}  // namespace
}  // namespace zelba
