// The slide board widget offscreen: what it paints, and clicks, double-clicks, commands
// and drops through the real widget.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QDropEvent>
#include <QHelpEvent>
#include <QMessageBox>
#include <QMimeData>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QToolTip>
#include <QUrl>

#include "editor/modal_answerer.h"
#include "editor/board/zelba_maker_view.h"
#include "editor/board/fake_board_document.h"
#include "editor/shared/edition.h"

namespace zelba {
namespace {

using test::FakeBoardDocument;

// Presses `button` on the next message box that opens; records its text.
class MessageBoxPresser {
public:
    // Keeps polling every 5 ms for as long as the presser lives, because RunCommand blocks inside
    // the modal box's own event loop and only a timer firing in that loop can reach the box; every
    // message box that opens meanwhile is answered and recorded.
    explicit MessageBoxPresser(QMessageBox::StandardButton button)
    {
        timer_.setInterval(5);
        QObject::connect(&timer_, &QTimer::timeout, [this, button] {
            // qobject_cast gives null when no modal widget is active or it is not a message box,
            // so a tick with no box does nothing.
            if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
                texts << box->text();
                box->button(button)->click();
            }
        });
        timer_.start();
    }
    // One text per box pressed, in order; the tests compare whole lists, so an unexpected extra
    // box shows up as a mismatch.
    QStringList texts;

private:
    QTimer timer_;
};

// A file "zelba" in `dir` with these bytes, readable and writable by its owner plus `extra`.
QString WriteProgram(const QTemporaryDir& dir, const QByteArray& bytes, QFile::Permissions extra)
{
    // The name is fixed, so a second call in the same directory overwrites the first program.
    const QString path = dir.filePath(QStringLiteral("zelba"));
    QFile file(path);
    if (file.open(QIODevice::WriteOnly)) {
        file.write(bytes);
        file.close();
    }
    // Owner read and write are always granted; passing QFile::ExeOwner makes the script runnable,
    // while {} leaves a file the system refuses to start.
    file.setPermissions(QFile::ReadOwner | QFile::WriteOwner | extra);
    return path;
}

class ViewTest : public ::testing::Test {
protected:
    ViewTest()
    {
        // Three 64 x 48 slides in the default blue fill cells 0 to 2, which leaves cell 3 as the
        // first free cell.
        for (int index = 0; index < 3; ++index) {
            document.AddSlide(index, "s" + std::to_string(index) + ".jpg", 64, 48);
        }
        view.resize(kBoardWidth, kBoardHeight);
        // Stands in for starting a process: each launch is recorded, launchFailure is handed back,
        // and an empty failure counts as success.
        view.SetProgramLauncher([this](const TestRunLaunch& launch, QString& failure) {
            launches.push_back(launch);
            failure = launchFailure;
            return launchFailure.isEmpty();
        });
        view.OnInitialUpdate();
        // Every test starts with all thumbnails decoded, so painted centres are already blue
        // rather than placeholders.
        view.Logic().WaitForThumbnails();
    }
    QImage Paint() { return view.grab().toImage(); }

    FakeBoardDocument document;
    std::vector<int> edited;
    std::vector<TestRunLaunch> launches;
    QString launchFailure;
    // Declared after the members its callbacks use. The edit callback records the sheet index and
    // returns an empty optional, so nothing on the sheet changes.
    CZelbaMakerView view{document,
                         [this](const SlideEditRequest& request) {
                             edited.push_back(request.sheetIndex);
                             return std::optional<SlideEditResult>{};
                         },
                         Edition::kEnglish};
};

TEST_F(ViewTest, PaintsSelectionFreeCellAndEmptyFrames)
{
    QTest::mouseClick(&view, Qt::LeftButton, {}, BoardCell(1).center());
    ASSERT_EQ(view.Logic().SelectedIndex(), 1);
    const QImage image = Paint();
    const QRect selected = BoardCell(1);
    // The red selection frame lies two pixels outside the selected cell, at both its top-left and
    // bottom-right corners.
    EXPECT_EQ(image.pixelColor(selected.left() - 2, selected.top() - 2), QColor(255, 0, 0));
    EXPECT_EQ(image.pixelColor(selected.right() + 2, selected.bottom() + 2), QColor(255, 0, 0));
    EXPECT_NE(image.pixelColor(BoardCell(0).left() - 2, BoardCell(0).top() - 2),
              QColor(255, 0, 0));
    const QColor thumbnail = image.pixelColor(BoardCell(0).center());
    EXPECT_GT(thumbnail.blue(), 240);
    EXPECT_LT(thumbnail.red() + thumbnail.green(), 20);
    // The first free cell is outlined in black, and the cells after it in grey 224, up to cell 19,
    // the last one.
    EXPECT_EQ(image.pixelColor(BoardCell(3).topLeft()), QColor(Qt::black));
    EXPECT_EQ(image.pixelColor(BoardCell(4).topLeft()), QColor(224, 224, 224));
    EXPECT_EQ(image.pixelColor(BoardCell(19).bottomRight()), QColor(224, 224, 224));
}

// Opened again with other pictures under the same names, the board is drawn at once with
// placeholders, and each thumbnail as the event loop brings it.
TEST_F(ViewTest, ThumbnailsArriveThroughTheEventLoop)
{
    for (int index = 0; index < 3; ++index) {
        // Same names but new 80 x 60 bytes give each entry a new identity, so OnInitialUpdate
        // starts its decodes again.
        document.AddSlide(index, "s" + std::to_string(index) + ".jpg", 80, 60);
    }
    view.OnInitialUpdate();
    ASSERT_TRUE(view.Logic().ThumbnailsPending());
    QImage image = Paint();
    // A pending thumbnail is painted as a light grey placeholder (240).
    EXPECT_EQ(image.pixelColor(BoardCell(0).center()), QColor(240, 240, 240));
    EXPECT_EQ(image.pixelColor(BoardCell(3).topLeft()), QColor(Qt::black));  // the free cell
    EXPECT_EQ(view.cursor().shape(), Qt::BusyCursor);
    // qWaitFor spins the event loop, which is how the decoded pictures reach the view; the wait
    // gives up after 60 s.
    EXPECT_TRUE(QTest::qWaitFor([this] { return !view.Logic().ThumbnailsPending(); }, 60000));
    image = Paint();
    EXPECT_GT(image.pixelColor(BoardCell(0).center()).blue(), 240);
    EXPECT_GT(image.pixelColor(BoardCell(2).center()).blue(), 240);
    EXPECT_EQ(view.cursor().shape(), Qt::ArrowCursor);
}

TEST_F(ViewTest, NothingIsPaintedWithoutAProject)
{
    document.projectOpen = false;
    view.OnInitialUpdate();
    const QImage image = Paint();
    // Pixel (1, 1) is taken as the plain background, so both cells match it only if nothing was
    // drawn.
    EXPECT_EQ(image.pixelColor(BoardCell(3).topLeft()), image.pixelColor(1, 1));
    EXPECT_EQ(image.pixelColor(BoardCell(0).center()), image.pixelColor(1, 1));
}

TEST_F(ViewTest, DoubleClickEditsASlideOrTheFirstFreeCellOnly)
{
    // Cell 1 is a slide, cell 3 the first free cell and cell 4 a later free cell, which is
    // ignored.
    for (int cell : {1, 3, 4}) {
        QTest::mouseDClick(&view, Qt::LeftButton, {}, BoardCell(cell).center());
    }
    EXPECT_EQ(edited, (std::vector<int>{1, 3}));
}

TEST_F(ViewTest, DeleteAsksAndDeletesOnYesOnly)
{
    QTest::mouseClick(&view, Qt::LeftButton, {}, BoardCell(1).center());
    {
        MessageBoxPresser no(QMessageBox::No);
        view.RunCommand(BoardCommand::DeleteSlide);
        // The message numbers sheets from 1, so index 1 reads as "2".
        EXPECT_EQ(no.texts, QStringList{QStringLiteral("Delete sheet no.: 2 ?")});
    }
    EXPECT_EQ(view.Logic().SlideCount(), 3);
    MessageBoxPresser yes(QMessageBox::Yes);
    view.RunCommand(BoardCommand::DeleteSlide);
    EXPECT_EQ(view.Logic().SlideCount(), 2);
    // The later sheets move up: s2.jpg now sits at index 1.
    EXPECT_EQ(document.show.sheets[1].imageFile, "s2.jpg");
}

TEST_F(ViewTest, OrderModePaintsTheClickedNumbers)
{
    {
        // Entering order mode opens an information box, which is pressed with Ok.
        MessageBoxPresser ok(QMessageBox::Ok);
        view.RunCommand(BoardCommand::SlideOrder);
    }
    ASSERT_TRUE(view.Logic().OrderMode());
    QTest::mouseClick(&view, Qt::LeftButton, {}, BoardCell(2).center());
    const QImage image = Paint();
    // Each cell clicked in order mode gets a red number in its top-left corner.
    EXPECT_EQ(image.pixelColor(BoardCell(2).topLeft() + QPoint(1, 1)), QColor(255, 0, 0));
    EXPECT_NE(image.pixelColor(BoardCell(1).topLeft() + QPoint(1, 1)), QColor(255, 0, 0));
    QTest::mouseClick(&view, Qt::LeftButton, {}, BoardCell(0).center());
    QTest::mouseClick(&view, Qt::LeftButton, {}, BoardCell(1).center());
    // Once every slide has been clicked, order mode ends and the sheets follow the click order 2,
    // 0, 1.
    EXPECT_FALSE(view.Logic().OrderMode());
    EXPECT_EQ(document.show.sheets[0].imageFile, "s2.jpg");
}

TEST_F(ViewTest, TestProjectWritesAndStartsThePlayer)
{
    // The project is written once, then the player is given the archive path as its only argument
    // and the project folder as its working directory.
    view.RunCommand(BoardCommand::TestProject);
    EXPECT_EQ(document.writes, 1);
    ASSERT_EQ(launches.size(), 1U);
    EXPECT_EQ(launches[0].arguments, QStringList{document.archivePath});
    EXPECT_EQ(launches[0].workingDirectory, document.folder);
}

// Export Video reads the archive from disk: the project is written first, and nothing is
// exported when that failed.
TEST_F(ViewTest, ExportVideoWritesTheProjectFirst)
{
    std::vector<VideoExportRequest> exports;
    view.SetVideoExport([&](const VideoExportRequest& request) {
        // Checked inside the callback to prove the write came before the export.
        EXPECT_EQ(document.writes, 1);
        exports.push_back(request);
    });
    view.RunCommand(BoardCommand::ExportVideo);
    ASSERT_EQ(exports.size(), 1U);
    EXPECT_EQ(exports[0].archivePath, document.archivePath);
    EXPECT_EQ(exports[0].projectFolder, document.folder);

    // A failed write is still attempted, raising writes to 2, but no export follows.
    document.writeSucceeds = false;
    view.RunCommand(BoardCommand::ExportVideo);
    EXPECT_EQ(document.writes, 2);
    EXPECT_EQ(exports.size(), 1U);
}

TEST_F(ViewTest, StartDetachedRunsTheProgramInTheFolderWithOneArgument)
{
    QTemporaryDir dir;
    // The script prints its working directory, then its argument count and first argument. The
    // archive name holds ';' and '$(x)', so "1|" followed by the unchanged name shows it arrived
    // as a single argument with no shell expansion.
    const QString script = WriteProgram(dir, "#!/bin/sh\npwd > out.txt\nprintf '%s|%s' \"$#\" \"$1\" >> out.txt\n",
                                        QFile::ExeOwner);
    const QString archive = dir.filePath(QStringLiteral("my show; $(x).zlb"));
    QString failure;
    ASSERT_TRUE(StartDetached({script, {archive}, dir.path()}, failure));
    QFile out(dir.filePath(QStringLiteral("out.txt")));
    QString text;
    // The detached process writes on its own schedule, so the file is polled up to 200 times, 10
    // ms apart, until the '|' appears.
    for (int attempt = 0; attempt < 200 && !text.contains(u'|'); ++attempt) {
        QTest::qWait(10);
        if (out.open(QIODevice::ReadOnly)) {
            text = QString::fromUtf8(out.readAll());
            out.close();
        }
    }
    EXPECT_EQ(text, dir.path() + QStringLiteral("\n1|") + archive);
}

TEST_F(ViewTest, ArchiveDroppedWithoutAProjectIsHandedOn)
{
    document.projectOpen = false;
    view.OnInitialUpdate();
    QSignalSpy opened(&view, &CZelbaMakerView::OpenDroppedArchive);
    QMimeData data;
    data.setUrls({QUrl::fromLocalFile(QStringLiteral("/tmp/Show/ZELBA.ZLB"))});
    QDropEvent drop(QPointF(50, 50), Qt::CopyAction, &data, Qt::LeftButton, {});
    // Straight to the widget: the application delivers drops only during a drag.
    static_cast<QObject&>(view).event(&drop);
    // The signal carries the dropped local path unchanged.
    ASSERT_EQ(opened.count(), 1);
    EXPECT_EQ(opened.at(0).at(0).toString(), QStringLiteral("/tmp/Show/ZELBA.ZLB"));
}

TEST_F(ViewTest, AFileThatIsNoPictureLeavesTheBoardAsItWasAndIsTold)
{
    QTemporaryDir dir;
    QFile letter(dir.filePath(QStringLiteral("holiday.jpg")));
    ASSERT_TRUE(letter.open(QIODevice::WriteOnly));
    // Text bytes under a .jpg name, so the extension alone cannot reject the file.
    letter.write("Dear author, this is a letter.");
    letter.close();
    QTest::mouseClick(&view, Qt::LeftButton, {}, BoardCell(1).center());
    const QImage before = Paint();
    // Taken beforehand, so an unchanged count shows the document was never touched.
    const int modified = document.modifiedCount;

    test::ModalAnswerer answerer;
    QMimeData data;
    data.setUrls({QUrl::fromLocalFile(letter.fileName())});
    QDropEvent drop(QPointF(50, 50), Qt::CopyAction, &data, Qt::LeftButton, {});
    static_cast<QObject&>(view).event(&drop);
    // Told once the drop is over, not while the drag's source waits for it.
    EXPECT_TRUE(answerer.Texts().isEmpty());
    // Blocks until one message has been collected after the drop returned.
    answerer.WaitForMessages(1);
    EXPECT_EQ(answerer.Texts(),
              QStringList{QStringLiteral("\"holiday.jpg\" cannot be used: the file holds no picture in a format the "
                                         "player shows.")});
    // The whole painted image matches, so no cell, frame or selection changed.
    EXPECT_EQ(Paint(), before);
    EXPECT_EQ(view.Logic().SelectedIndex(), 1);
    EXPECT_EQ(view.Logic().SlideCount(), 3);
    EXPECT_EQ(document.show.sheets[3].imageFile, "");
    EXPECT_EQ(document.modifiedCount, modified);
}

}  // namespace
}  // namespace zelba

namespace zelba {
namespace {

TEST_F(ViewTest, HoverShowsTheThumbnailsNameAndSize)
{
    // Shown so the tooltip has a visible widget and a real screen position to appear at.
    view.show();
    QHelpEvent over(QEvent::ToolTip, BoardCell(1).center(), view.mapToGlobal(BoardCell(1).center()));
    static_cast<QObject&>(view).event(&over);
    EXPECT_TRUE(QToolTip::isVisible());
    EXPECT_EQ(QToolTip::text(), QStringLiteral("s1.jpg : 64 x 48 Pixel"));
    // Cell 7 is free, so it has no text; the tooltip may hide with a delay, so hiding is polled
    // for up to 2 s.
    QHelpEvent free(QEvent::ToolTip, BoardCell(7).center(), view.mapToGlobal(BoardCell(7).center()));
    static_cast<QObject&>(view).event(&free);
    EXPECT_TRUE(QTest::qWaitFor([] { return !QToolTip::isVisible(); }, 2000));
}

}  // namespace
}  // namespace zelba

namespace zelba {
namespace {

TEST_F(ViewTest, APlayerThatDoesNotStartIsTold)
{
    // The launcher reports failure with this reason, which the message box passes on word for
    // word.
    launchFailure = QStringLiteral("No such file or directory");
    MessageBoxPresser ok(QMessageBox::Ok);
    view.RunCommand(BoardCommand::TestProject);
    EXPECT_EQ(launches.size(), 1U);
    // The player path is the project folder "/tmp/show" joined with "zelba".
    EXPECT_EQ(ok.texts, QStringList{QStringLiteral("The player /tmp/show/zelba could not be started:\n"
                                                   "No such file or directory")});
}

TEST_F(ViewTest, StartDetachedSaysWhyAProgramDidNotStart)
{
    QTemporaryDir dir;
    // The file is given no execute permission, so starting it fails.
    const QString notAProgram = WriteProgram(dir, "not executable", {});
    QString failure;
    EXPECT_FALSE(StartDetached({notAProgram, {}, dir.path()}, failure));
    EXPECT_FALSE(failure.isEmpty());
    // Cleared so the second check proves that the missing program sets its own reason.
    failure.clear();
    EXPECT_FALSE(StartDetached({dir.filePath(QStringLiteral("missing")), {}, dir.path()}, failure));
    EXPECT_FALSE(failure.isEmpty());
}

}  // namespace
}  // namespace zelba
