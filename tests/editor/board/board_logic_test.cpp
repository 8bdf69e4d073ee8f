// The slide board's rules without a window.
#include <gtest/gtest.h>

#include <QDir>
#include <QTemporaryDir>

#include <ostream>

#include "editor/board/board_logic.h"
#include "editor/board/fake_board_document.h"
#include "show/gui/show_text.h"
#include "support/grey_jpeg.h"
#include "editor/shared/edition.h"

// Readable texts in failure messages.
void PrintTo(const QString& text, std::ostream* os)
{
    *os << '"' << text.toStdString() << '"';
}

namespace zelba {
namespace {

using test::FakeBoardDocument;

// Builds QStrings from UTF-8 literals, so expected texts in either edition read plainly.
QString Q(const char* text) { return QString::fromUtf8(text); }
// The centre of a cell's rectangle, a point well inside it for clicks and hover.
QPoint CentreOf(int cell) { return BoardCell(cell).center(); }
// Set-up for the document, its thumbnails decoded.
void Open(BoardLogic& board)
{
    // Reset reloads the board from the document. The wait lets a test check the thumbnails
    // straight away instead of while they are still pending.
    board.Reset();
    board.WaitForThumbnails();
}

class BoardLogicTest : public ::testing::Test {
protected:
    // A project with `slides` slides named s0.jpg, s1.jpg, ...
    void MakeSlides(int slides)
    {
        for (int index = 0; index < slides; ++index) {
            // The fake document gets a sheet and an archive entry holding a picture under the same
            // name.
            document.AddSlide(index, "s" + std::to_string(index) + ".jpg");
        }
        Open(logic);
    }
    std::vector<std::string> Names() const
    {
        std::vector<std::string> names;
        // Reads every sheet record, not just the slides, so a free sheet past the last slide shows
        // as an empty name.
        for (const SheetRecord& sheet : document.show.sheets) {
            names.push_back(sheet.imageFile);
        }
        return names;
    }

    FakeBoardDocument document;
    // Declared after document, so the document is built before the logic that keeps a reference to
    // it.
    BoardLogic logic{document, Edition::kEnglish};
};

TEST(BoardGeometry, CellsSitAtTheirPixelPlaces)
{
    struct Case { int cell; int left; int top; };
    // Cells are 140 × 105 with a 10-pixel margin and gap, five to a row. Cell 4 is at 10 + 4 × 150
    // = 610. Cell 5 starts row 1 at 10 + 115 = 125. Cell 19 is at 610, 10 + 3 × 115 = 355. The
    // board is 10 + 5 × 150 = 760 wide and 10 + 4 × 115 = 470 high.
    for (const Case c : {Case{0, 10, 10}, Case{4, 610, 10}, Case{5, 10, 125}, Case{19, 610, 355}}) {
        EXPECT_EQ(BoardCell(c.cell), QRect(c.left, c.top, 140, 105)) << c.cell;
    }
    EXPECT_EQ(kBoardWidth, 760);
    EXPECT_EQ(kBoardHeight, 470);
}

TEST(BoardGeometry, HitTestFindsTheCellOrNone)
{
    struct Case { QPoint point; int cell; };
    // (149, 114) is the last pixel of cell 0 (10 + 139, 10 + 104), and (749, 459) the last of cell
    // 19. (150, 50) and (300, 120) fall in the gaps between cells, and (5, 5) and (750, 459) fall
    // in the margin.
    for (const Case c : {Case{{10, 10}, 0}, Case{{149, 114}, 0}, Case{{150, 50}, -1},
                         Case{{160, 10}, 1}, Case{{5, 5}, -1}, Case{{749, 459}, 19},
                         Case{{750, 459}, -1}, Case{{300, 120}, -1}}) {
        EXPECT_EQ(BoardCellAt(c.point), c.cell) << c.point.x() << "," << c.point.y();
    }
}

TEST_F(BoardLogicTest, LoadCountsDecodedThumbnailsOnly)
{
    // Sheet 2 names a file with no entry, and c.jpg's entry holds text instead of a picture. Only
    // a.jpg and b.jpg decode, and the missing sheet still keeps its name for the board.
    document.AddSlide(0, "a.jpg");
    document.AddSlide(1, "b.jpg");
    document.show.sheets[2].imageFile = "missing.jpg";
    document.AddSlide(3, "c.jpg");
    document.entries["c.jpg"] = "no picture";
    Open(logic);
    EXPECT_EQ(logic.SlideCount(), 1 + 1);
    EXPECT_TRUE(logic.Thumbnail(1).Loaded());
    EXPECT_FALSE(logic.Thumbnail(2).Loaded());
    EXPECT_EQ(logic.ThumbnailName(2), "missing.jpg");
}

TEST_F(BoardLogicTest, ThumbnailsKeepTheirNaturalSizeButDecodeSmall)
{
    // The thumbnail reports the picture's natural width while its decoded image is at most twice a
    // cell's width. Hover text exists only over a cell that has a slide.
    document.AddSlide(0, "big.jpg", 1600, 1200);
    Open(logic);
    EXPECT_EQ(logic.Thumbnail(0).Width(), 1600);
    EXPECT_LE(logic.Thumbnail(0).Image().width(), 2 * kCellWidth);
    EXPECT_EQ(logic.HoverText(CentreOf(0)), Q("big.jpg : 1600 x 1200 Pixel"));
    EXPECT_EQ(logic.HoverText(CentreOf(1)), Q(""));
    EXPECT_EQ(logic.HoverText({2, 2}), Q(""));
}

TEST_F(BoardLogicTest, ClickSelectsSlidesAndClearsOnlyAnExistingSelection)
{
    MakeSlides(3);
    // Release returns whether the board needs repainting: clicking a free cell with nothing
    // selected changes nothing.
    EXPECT_FALSE(logic.Release(CentreOf(5)));  // nothing selected: nothing to repaint
    EXPECT_TRUE(logic.Release(CentreOf(2)));
    EXPECT_EQ(logic.SelectedIndex(), 2);
    // With three slides, cell 3 is the first free one, and clicking it drops the selection.
    EXPECT_TRUE(logic.Release(CentreOf(3)));  // the free cell clears
    EXPECT_EQ(logic.SelectedIndex(), -1);
    logic.Release(CentreOf(1));
    // A point in the margin also clears the selection that clicking cell 1 made.
    EXPECT_TRUE(logic.Release({2, 2}));
    EXPECT_EQ(logic.SelectedIndex(), -1);
}

TEST_F(BoardLogicTest, DoubleClickEditsASlideOrTheFirstFreeCell)
{
    MakeSlides(3);
    // A slide's cell edits that slide, and the first free cell (index = slide count) adds one.
    // Later cells and the margin give -1.
    EXPECT_EQ(logic.DoubleClickTarget(CentreOf(1)), 1);
    EXPECT_EQ(logic.DoubleClickTarget(CentreOf(3)), 3);
    EXPECT_EQ(logic.DoubleClickTarget(CentreOf(4)), -1);
    EXPECT_EQ(logic.DoubleClickTarget({2, 2}), -1);
}

TEST_F(BoardLogicTest, EnablingRules)
{
    // No project and no archive path: every board command is off.
    document.projectOpen = false;
    document.archivePath.clear();
    Open(logic);
    for (BoardCommand command :
         {BoardCommand::AddSlide, BoardCommand::EditSlide, BoardCommand::DeleteSlide,
          BoardCommand::SlideOrder, BoardCommand::CopySlide, BoardCommand::PasteSlide,
          BoardCommand::TestProject, BoardCommand::ExportVideo, BoardCommand::ProjectProperties}) {
        EXPECT_FALSE(logic.Enabled(command)) << static_cast<int>(command);
    }
    document.projectOpen = true;
    document.archivePath = "/tmp/show/ZELBA.ZLB";
    MakeSlides(2);
    EXPECT_TRUE(logic.Enabled(BoardCommand::AddSlide));
    // Editing needs a selected slide, which this project does not yet have.
    EXPECT_FALSE(logic.Enabled(BoardCommand::EditSlide));
    EXPECT_TRUE(logic.Enabled(BoardCommand::SlideOrder));
    EXPECT_TRUE(logic.Enabled(BoardCommand::TestProject));
    EXPECT_TRUE(logic.Enabled(BoardCommand::ExportVideo));
    EXPECT_TRUE(logic.Enabled(BoardCommand::ProjectProperties));
    logic.Release(CentreOf(0));
    EXPECT_TRUE(logic.Enabled(BoardCommand::EditSlide));
    EXPECT_TRUE(logic.Enabled(BoardCommand::DeleteSlide));
    logic.CopySelected();
    EXPECT_TRUE(logic.Enabled(BoardCommand::PasteSlide));
    // Order mode turns off each command listed below, while Paste keeps the state the copy gave
    // it.
    logic.StartSlideOrder();
    for (BoardCommand command :
         {BoardCommand::AddSlide, BoardCommand::EditSlide, BoardCommand::DeleteSlide,
          BoardCommand::SlideOrder, BoardCommand::CopySlide, BoardCommand::TestProject,
          BoardCommand::ExportVideo, BoardCommand::ProjectProperties}) {
        EXPECT_FALSE(logic.Enabled(command)) << static_cast<int>(command);
    }
    EXPECT_TRUE(logic.Enabled(BoardCommand::PasteSlide));
}

TEST_F(BoardLogicTest, TwentySlidesDisableAddAndPaste)
{
    // Twenty slides fill every cell of the board, so Add and Paste are off, while the last slide
    // can still be edited.
    MakeSlides(20);
    logic.Release(CentreOf(19));
    logic.CopySelected();
    EXPECT_FALSE(logic.Enabled(BoardCommand::AddSlide));
    EXPECT_FALSE(logic.Enabled(BoardCommand::PasteSlide));
    EXPECT_EQ(logic.DoubleClickTarget(CentreOf(19)), 19);
}

TEST_F(BoardLogicTest, OrderModeReversesFourSlidesClickedBackwards)
{
    MakeSlides(4);
    logic.StartSlideOrder();
    const int before = document.modifiedCount;
    // The clicks number slides 3, 2 and 1 as first, second and third. Clicking 0, the only slide
    // left unnumbered, then ends the mode and applies the order.
    for (int cell : {3, 2, 2, 7, 1}) {  // a second click on 2 and a free cell are ignored
        logic.Release(CentreOf(cell));
    }
    EXPECT_TRUE(logic.OrderMode());
    EXPECT_EQ(logic.OrderNumber(3), 1);
    EXPECT_EQ(logic.OrderNumber(2), 2);
    EXPECT_EQ(logic.OrderNumber(1), 3);
    EXPECT_EQ(logic.OrderNumber(0), -1);
    EXPECT_TRUE(logic.Release(CentreOf(0)));
    EXPECT_FALSE(logic.OrderMode());
    EXPECT_EQ(Names()[0], "s3.jpg");
    EXPECT_EQ(Names()[1], "s2.jpg");
    EXPECT_EQ(Names()[2], "s1.jpg");
    EXPECT_EQ(Names()[3], "s0.jpg");
    // The free sheet after the four slides stays free; only the slides are reordered.
    EXPECT_EQ(Names()[4], "");
    EXPECT_EQ(logic.ThumbnailName(0), "s3.jpg");
    // The thumbnails move with their slides, with nothing to decode again.
    EXPECT_FALSE(logic.ThumbnailsPending());
    EXPECT_TRUE(logic.Thumbnail(0).Loaded());
    EXPECT_EQ(logic.SlideCount(), 4);
    // Reordering marks the document changed.
    EXPECT_GT(document.modifiedCount, before);
}

TEST_F(BoardLogicTest, DeleteAsksWithTheSlideNumberInBothEditions)
{
    MakeSlides(3);
    logic.Release(CentreOf(2));
    // The question counts slides from 1, so index 2 is asked as number 3.
    EXPECT_EQ(logic.DeleteQuestion(), Q("Delete sheet no.: 3 ?"));
    BoardLogic german(document, Edition::kGerman);
    Open(german);
    german.Release(CentreOf(2));
    EXPECT_EQ(german.DeleteQuestion(), QString::fromUtf8("Folie Nr.: 3 löschen ?"));
    // Removing index 1 moves s2.jpg down into its place.
    logic.DeleteSlide(1);
    EXPECT_EQ(logic.SlideCount(), 2);
    EXPECT_EQ(Names()[1], "s2.jpg");
    EXPECT_EQ(logic.SelectedIndex(), 2);
}

TEST_F(BoardLogicTest, PasteAppendsTheCopyAtTheEndSharingItsPicture)
{
    MakeSlides(3);
    logic.Release(CentreOf(1));
    logic.CopySelected();
    logic.Release(CentreOf(0));
    // Pasting adds no archive entry: the copy names the same picture as its source.
    const std::size_t entries = document.entries.size();
    logic.Paste();
    EXPECT_EQ(logic.SlideCount(), 4);
    EXPECT_EQ(Names()[3], "s1.jpg");
    EXPECT_TRUE(logic.Thumbnail(3).Loaded());
    EXPECT_EQ(document.entries.size(), entries);
}

TEST_F(BoardLogicTest, EditResultPreparesTheNextSlideFromThisOne)
{
    MakeSlides(1);
    // The edit area comes from the show's window size: 642 × 494 gives 640 × 480.
    document.show.windowWidth = 642;
    document.show.windowHeight = 494;
    // Index 1 is the first free sheet here, so the request is for adding a new slide after the one
    // existing slide.
    SlideEditRequest request = logic.MakeEditRequest(1);
    EXPECT_EQ(request.sheetIndex, 1);
    EXPECT_EQ(request.slideCount, 1);
    EXPECT_EQ(request.areaWidth, 640);
    EXPECT_EQ(request.areaHeight, 480);

    QTemporaryDir dir;
    const QString path = dir.filePath(Q("new.jpg"));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(test::JpegBytes(320, 240));
    file.close();

    SlideEditResult result;
    result.sheet.CopyFrom(request.sheet);
    result.sheet.delay = 7000;
    result.sheet.texts[0].text = "Hello";
    result.sheet.texts[0].x = 99;
    result.picturePath = path;
    // An empty string means the result was taken.
    EXPECT_EQ(logic.ApplyEditResult(1, result), QString());
    EXPECT_EQ(logic.SlideCount(), 2);
    EXPECT_EQ(logic.ThumbnailName(1), "new.jpg");
    EXPECT_EQ(document.show.sheets[1].delay, 7000);
    // The sheet after the new slide is prepared from it: delay and text position carry over, while
    // the picture and the text are cleared.
    const SheetRecord& next = document.show.sheets[2];
    EXPECT_EQ(next.delay, 7000);
    EXPECT_EQ(next.imageFile, "");
    EXPECT_EQ(next.texts[0].text, "");
    EXPECT_EQ(next.texts[0].x, 99);
}

TEST_F(BoardLogicTest, EditResultAppliesSettingsToAllWhenAsked)
{
    MakeSlides(3);
    SlideEditResult result;
    result.sheet.CopyFrom(document.show.sheets[1]);
    result.sheet.delay = 4321;
    result.sheet.texts[0].fontSize = 40;
    result.picturePath = Q("s1.jpg");
    // Both flags spread the edit to all slides: the delay reaches sheet 0 and the font size
    // reaches text 5 of sheet 2. The picture path names the existing entry, which is still there
    // afterwards.
    result.imageSettingsToAllSlides = true;
    result.textStyleScope = TextStyleScope::AllTextsOfAllSlides;
    EXPECT_EQ(logic.ApplyEditResult(1, result), QString());
    EXPECT_EQ(document.show.sheets[0].delay, 4321);
    EXPECT_EQ(document.show.sheets[2].texts[5].fontSize, 40);
    EXPECT_EQ(document.entries.count("s1.jpg"), 1U);
}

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
    // The text file goes in second, so the refusals below follow the order of the dropped paths:
    // notes.txt before z.jpg.
    paths.insert(1, dir.filePath(Q("notes.txt")));
    const DropOutcome outcome = logic.Drop(paths);
    EXPECT_EQ(outcome.kind, DropOutcome::Kind::PicturesPlaced);
    // x.jpg and y.jpg fill sheets 18 and 19, reaching twenty slides. z.jpg then finds no free
    // sheet and is refused.
    EXPECT_EQ(Names()[18], "x.jpg");
    EXPECT_EQ(Names()[19], "y.jpg");
    EXPECT_EQ(logic.SlideCount(), 20);
    EXPECT_EQ(document.entries.count("z.jpg"), 0U);
    // The two files not taken are named, each with its reason.
    EXPECT_EQ(outcome.refusals.split(u'\n'),
              (QStringList{Q("\"notes.txt\" cannot be used: only pictures named .bmp, .gif, .jpg, .jpeg, .jif, "
                             ".wmf, .emf, .dib, .xgs, .xgp, .png, .webp can be used."),
                           Q("\"z.jpg\" cannot be used: every slide has a picture already.")}));
}

// Writes `bytes` as `name` into `dir`; the file's path.
QString WriteFile(const QTemporaryDir& dir, const char* name, const QByteArray& bytes)
{
    QFile file(dir.filePath(Q(name)));
    EXPECT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
    return file.fileName();
}

TEST_F(BoardLogicTest, DroppedFilesThatAreNoUsablePictureChangeNothingAndAreTold)
{
    MakeSlides(2);
    QTemporaryDir dir;
    // Each path fails a different check: the extension, the content, a cut-off file, the size
    // given in the headers, and a file that was never written. Each refusal below names its own
    // reason.
    const QStringList paths{
        WriteFile(dir, "notes.txt", test::JpegBytes(30, 20)),
        WriteFile(dir, "letter.jpg", QByteArray("Dear author, this is a letter.")),
        WriteFile(dir, "cut.jpg", test::JpegBytes(300, 200).left(30)),
        WriteFile(dir, "huge.bmp", [] {
            // The headers of a 10000 x 10000 BMP: 400 MB once decoded.
            QByteArray bmp("BM\x36\0\0\0\0\0\0\0\x36\0\0\0\x28\0\0\0", 18);
            for (const int value : {10000, 10000}) {
                bmp.append(reinterpret_cast<const char*>(&value), 4);
            }
            return bmp.append(QByteArray("\x01\0\x18\0", 4)).append(QByteArray(24, '\0'));
        }()),
        dir.filePath(Q("gone.jpg")),
    };
    logic.Release(CentreOf(1));
    ASSERT_EQ(logic.SelectedIndex(), 1);
    const auto sheetsBefore = Names();
    const auto entriesBefore = document.entries;
    const int modifiedBefore = document.modifiedCount;

    const DropOutcome outcome = logic.Drop(paths);
    EXPECT_EQ(outcome.kind, DropOutcome::Kind::PicturesPlaced);
    // Refused files leave sheets, entries, the modified count and the selection exactly as they
    // were.
    EXPECT_EQ(Names(), sheetsBefore);
    EXPECT_EQ(document.entries, entriesBefore);
    EXPECT_EQ(document.modifiedCount, modifiedBefore);
    EXPECT_EQ(logic.SlideCount(), 2);
    EXPECT_EQ(logic.SelectedIndex(), 1);
    EXPECT_FALSE(logic.Thumbnail(2).Loaded());
    // Sheet 2 is still the first free cell and has no thumbnail.
    EXPECT_EQ(logic.DoubleClickTarget(CentreOf(2)), 2);
    const QStringList lines = outcome.refusals.split(u'\n');
    ASSERT_EQ(lines.size(), 5);
    EXPECT_TRUE(lines[0].startsWith(Q("\"notes.txt\" cannot be used: only pictures named"))) << lines[0].toStdString();
    EXPECT_EQ(lines[1], Q("\"letter.jpg\" cannot be used: the file holds no picture in a format the player shows."));
    EXPECT_EQ(lines[2], Q("\"cut.jpg\" cannot be used: the picture is damaged or incomplete."));
    EXPECT_EQ(lines[3], Q("\"huge.bmp\" cannot be used: the picture is too large to be decoded."));
    EXPECT_EQ(lines[4], Q("\"gone.jpg\" cannot be used: the file cannot be read."));

    BoardLogic german(document, Edition::kGerman);
    Open(german);
    // The German edition words the same refusal in German with German quotation marks.
    EXPECT_EQ(german.Drop({paths[2]}).refusals,
              QString::fromUtf8("„cut.jpg“ kann nicht verwendet werden: Das Bild ist beschädigt oder unvollständig."));
}

TEST_F(BoardLogicTest, APictureTheArchiveCannotTakeLeavesTheSlideAsItWas)
{
    MakeSlides(1);
    QTemporaryDir dir;
    const QString path = WriteFile(dir, "new.jpg", test::JpegBytes(30, 20));
    // With this off, the fake document refuses to add any entry to the archive.
    document.storesPictures = false;
    const DropOutcome outcome = logic.Drop({path});
    EXPECT_EQ(outcome.refusals, Q("\"new.jpg\" cannot be used: it could not be stored in the project's archive."));
    EXPECT_EQ(Names()[1], "");
    EXPECT_EQ(logic.SlideCount(), 1);

    // A slide edited to a new picture the archive cannot take keeps its old one.
    SlideEditResult result;
    result.sheet.CopyFrom(document.show.sheets[0]);
    result.sheet.imageFile = QStringToShowText(path);
    result.sheet.delay = 4321;
    result.picturePath = path;
    // The edit returns the same refusal as the drop. The delay is still applied, but the sheet
    // keeps its old picture and thumbnail.
    EXPECT_EQ(logic.ApplyEditResult(0, result), outcome.refusals);
    EXPECT_EQ(Names()[0], "s0.jpg");
    EXPECT_EQ(document.show.sheets[0].delay, 4321);
    EXPECT_TRUE(logic.Thumbnail(0).Loaded());
}

// A picture dropped onto the slide editor comes back named relative to the project folder,
// where it was copied; it is found there whatever the working folder.
TEST_F(BoardLogicTest, APictureNamedRelativeToTheProjectFolderIsTakenFromThere)
{
    MakeSlides(1);
    QTemporaryDir project;
    // The relative picture path is resolved against this folder, so it is found whatever the
    // process's working folder is.
    document.folder = project.path();
    QDir(project.path()).mkdir(Q("pictures"));
    WriteFile(project, "pictures/beach.jpg", test::JpegBytes(40, 30));
    SlideEditResult result;
    result.sheet.CopyFrom(document.show.sheets[1]);
    result.picturePath = Q("pictures/beach.jpg");
    EXPECT_EQ(logic.ApplyEditResult(1, result), QString());
    // The entry is named after the file alone, without the pictures subfolder.
    EXPECT_EQ(Names()[1], "beach.jpg");
    EXPECT_EQ(document.entries.count("beach.jpg"), 1U);
    EXPECT_EQ(logic.SlideCount(), 2);
    EXPECT_EQ(logic.Thumbnail(1).Width(), 40);
}

// 8000 x 6000 is 183 MiB decoded whole, over the image reader's limit: the board decodes
// such a camera picture only to its thumbnail's size.
TEST_F(BoardLogicTest, ACameraSizePictureIsTakenWithItsOwnSize)
{
    // No slides yet, so the dropped picture fills sheet 0.
    QTemporaryDir dir;
    const QString path = WriteFile(dir, "camera.jpg", testing::GreyJpeg(8000, 6000));
    const DropOutcome outcome = logic.Drop({path});
    EXPECT_EQ(outcome.refusals, QString());
    ASSERT_TRUE(logic.Thumbnail(0).Loaded());
    // The decoded image is exactly kThumbnailSize, while the hover text gives the picture's full
    // 8000 × 6000.
    EXPECT_EQ(logic.Thumbnail(0).Image().size(), kThumbnailSize);
    EXPECT_EQ(logic.HoverText(CentreOf(0)), Q("camera.jpg : 8000 x 6000 Pixel"));
    EXPECT_EQ(logic.SlideCount(), 1);

    // And again when the project is opened with it.
    Open(logic);
    EXPECT_EQ(logic.SlideCount(), 1);
    EXPECT_EQ(logic.Thumbnail(0).Width(), 8000);
}

TEST_F(BoardLogicTest, DropWithoutProjectOpensAnArchiveOrTellsInBothEditions)
{
    document.projectOpen = false;
    Open(logic);
    // With no project open, a dropped archive is opened, and its path is returned as given.
    DropOutcome outcome = logic.Drop({Q("/home/a/Show/zelba.zlb"), Q("/home/a/b.jpg")});
    EXPECT_EQ(outcome.kind, DropOutcome::Kind::OpenArchive);
    EXPECT_EQ(outcome.archivePath, Q("/home/a/Show/zelba.zlb"));
    // The archive must come first: with a picture first, the same drop gets only the message.
    outcome = logic.Drop({Q("/home/a/b.jpg"), Q("/home/a/Show/ZELBA.ZLB")});
    EXPECT_EQ(outcome.kind, DropOutcome::Kind::Message);
    EXPECT_EQ(outcome.message, Q("Please open or create a project at first !"));
    BoardLogic german(document, Edition::kGerman);
    EXPECT_EQ(german.Drop({Q(".zlb")}).message,
              QString::fromUtf8("Bitte zuerst ein Projekt öffnen oder neu erstellen !"));
}

TEST_F(BoardLogicTest, FreeCellAndOrderTextsInBothEditions)
{
    // The line breaks are part of the text drawn in a free cell.
    EXPECT_EQ(logic.FreeCellText(), Q("\nDouble click here\nto add or edit slide"));
    BoardLogic german(document, Edition::kGerman);
    EXPECT_EQ(german.FreeCellText(),
              QString::fromUtf8("Hier doppelklicken\num Folie \nhinzuzufügen\noder zu bearbeiten"));
    EXPECT_EQ(logic.OrderPrompt(), Q("Please click the thumbnails in the required order"));
    EXPECT_EQ(german.OrderPrompt(), QString::fromUtf8(
                                        "Bitte die Miniaturansichten in \nder gewüschten "
                                        "Reihenfolge klicken"));
}

TEST_F(BoardLogicTest, TestRunWritesFirstAndStartsThePlayerInTheFolder)
{
    MakeSlides(1);
    // A test run writes the project first. The player is zelba in the archive's folder, which is
    // also its working folder, and the archive is its one argument.
    const std::optional<TestRunLaunch> launch = logic.PrepareTestRun();
    ASSERT_TRUE(launch);
    EXPECT_EQ(document.writes, 1);
    EXPECT_EQ(launch->program, Q("/tmp/show/zelba"));
    EXPECT_EQ(launch->arguments, QStringList{Q("/tmp/show/ZELBA.ZLB")});
    EXPECT_EQ(launch->workingDirectory, Q("/tmp/show"));
    // A failed write or a missing archive path gives no launch at all.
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
        // The fake's player state is set for each case, and its copy count is reset, so each row
        // counts only its own copies.
        document.playerPresent = c.playerPresent;
        document.playerCopySucceeds = c.copySucceeds;
        document.playerCopies = 0;
        QStringList questions;
        int launches = 0;
        // TestRun asks through the first callback and starts the player through the second. The
        // launcher sets failure and returns whether the start succeeded. A returned text is a
        // message to show the author.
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
    BoardLogic german(document, Edition::kGerman);
    Open(german);
    document.playerPresent = false;
    QString asked;
    // An empty launcher is enough here: answering No means no start is tried, as the missing, not
    // copied case shows with no launch.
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
    MakeSlides(1);
    QTemporaryDir dir;
    QFile file(dir.filePath(Q("Urlaub_Italien_2024_Strand_02.jpg")));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(test::JpegBytes(30, 20));
    file.close();
    // The fake gives the next new entry this name instead of the file's own, so the board's name
    // can be told apart from the file's.
    document.nextEntryName = "Urlaub_Italien_202~2.jpg";
    ASSERT_EQ(logic.Drop({file.fileName()}).kind, DropOutcome::Kind::PicturesPlaced);
    EXPECT_EQ(logic.ThumbnailName(1), "Urlaub_Italien_202~2.jpg");
    EXPECT_TRUE(logic.Thumbnail(1).Loaded());
    EXPECT_EQ(logic.SlideCount(), 2);
    EXPECT_EQ(logic.HoverText(CentreOf(1)), Q("Urlaub_Italien_202~2.jpg : 30 x 20 Pixel"));

    // Not added: no thumbnail, even where an entry has the file's name.
    document.entries["gone.jpg"] = test::JpegBytes(10, 10);
    EXPECT_EQ(logic.SetSlideImage(2, dir.filePath(Q("gone.jpg"))),
              Q("\"gone.jpg\" cannot be used: the file cannot be read."));
    EXPECT_FALSE(logic.Thumbnail(2).Loaded());
    EXPECT_EQ(logic.SlideCount(), 2);
}

}  // namespace
}  // namespace zelba
