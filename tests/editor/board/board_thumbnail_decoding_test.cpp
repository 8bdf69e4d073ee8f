// The slide board decodes its thumbnails on worker threads: the board answers before they
// are decoded, an entry is decoded once for all its sheets, only the decodes under way hold
// their bytes, and a picture asked for by an earlier load never reaches a cell.
#include <gtest/gtest.h>

#include <QTemporaryDir>

#include <atomic>
#include <condition_variable>
#include <memory>
#include <utility>
#include <mutex>
#include <thread>

#include "editor/board/board_logic.h"
#include "fake_board_document.h"
#include "editor/shared/edition.h"

namespace zelba {
namespace {

using test::FakeBoardDocument;
using test::JpegBytes;

// A decoder that holds every decode until the test opens it, and counts the decodes.
class GatedDecoder {
public:
    explicit GatedDecoder(std::thread::id boardThread = std::this_thread::get_id())
        : boardThread_(boardThread)
    {
    }

    ThumbnailDecoding Decoding(int parallel)
    {
        return {[this](QByteArray bytes) { return Decode(std::move(bytes)); }, parallel};
    }
    void Open()
    {
        {
            const std::lock_guard lock(mutex_);
            open_ = true;
        }
        changed_.notify_all();
    }
    // Blocks until `count` decodes have begun.
    void WaitForCalls(int count)
    {
        std::unique_lock lock(mutex_);
        changed_.wait(lock, [&] { return calls_ >= count; });
    }
    int Calls() const
    {
        const std::lock_guard lock(mutex_);
        return calls_;
    }
    // A decode on the board's own thread would have held the board up.
    bool DecodedOnBoardThread() const { return onBoardThread_; }

private:
    CPicture Decode(QByteArray bytes)
    {
        if (std::this_thread::get_id() == boardThread_) {
            onBoardThread_ = true;  // not held: the test then fails instead of hanging
        } else {
            std::unique_lock lock(mutex_);
            ++calls_;
            changed_.notify_all();
            changed_.wait(lock, [this] { return open_; });
        }
        return DecodeThumbnail(std::move(bytes));
    }

    const std::thread::id boardThread_;
    mutable std::mutex mutex_;
    std::condition_variable changed_;
    bool open_ = false;
    int calls_ = 0;
    std::atomic<bool> onBoardThread_{false};
};

QColor CentreColour(const CPicture& picture)
{
    const QImage& image = picture.Image();
    return image.pixelColor(image.width() / 2, image.height() / 2);
}

class BoardDecodingTest : public ::testing::Test {
protected:
    // Opened before the board goes, so its workers can end.
    ~BoardDecodingTest() override { gate.Open(); }

    BoardLogic& Board(int parallel = 2)
    {
        board = std::make_unique<BoardLogic>(document, Edition::kEnglish, gate.Decoding(parallel));
        return *board;
    }

    GatedDecoder gate;
    FakeBoardDocument document;
    std::unique_ptr<BoardLogic> board;  // last: gone before the gate and the document
};

TEST_F(BoardDecodingTest, TheBoardAnswersBeforeItsThumbnailsAreDecoded)
{
    document.AddSlide(0, "a.jpg");
    document.AddSlide(1, "b.jpg");
    document.AddSlide(2, "broken.jpg");
    document.entries["broken.jpg"] = "no picture";
    document.show.sheets[3].imageFile = "missing.jpg";
    document.archivePath = "/tmp/show/ZELBA.ZLB";
    BoardLogic& logic = Board();
    logic.Reset();  // returns while every decode is held
    EXPECT_FALSE(gate.DecodedOnBoardThread());
    EXPECT_TRUE(logic.ThumbnailsPending());

    // Meanwhile every sheet whose entry exists is a slide, shown by its name.
    EXPECT_EQ(logic.SlideCount(), 3);
    for (int index : {0, 1, 2}) {
        EXPECT_TRUE(logic.ThumbnailPending(index)) << index;
        EXPECT_FALSE(logic.Thumbnail(index).Loaded()) << index;
    }
    EXPECT_FALSE(logic.ThumbnailPending(3));
    EXPECT_EQ(logic.HoverText(BoardCell(1).center()), QStringLiteral("b.jpg"));
    EXPECT_EQ(logic.DoubleClickTarget(BoardCell(3).center()), 3);
    EXPECT_TRUE(logic.Release(BoardCell(2).center()));
    EXPECT_TRUE(logic.Enabled(BoardCommand::EditSlide));
    EXPECT_TRUE(logic.Enabled(BoardCommand::AddSlide));
    EXPECT_TRUE(logic.Enabled(BoardCommand::TestProject));
    EXPECT_FALSE(logic.Enabled(BoardCommand::SlideOrder));  // clicked on the thumbnails

    gate.Open();
    logic.WaitForThumbnails();
    EXPECT_FALSE(logic.ThumbnailsPending());
    EXPECT_TRUE(logic.Thumbnail(0).Loaded());
    EXPECT_TRUE(logic.Thumbnail(1).Loaded());
    EXPECT_EQ(logic.HoverText(BoardCell(1).center()), QStringLiteral("b.jpg : 64 x 48 Pixel"));
    // The picture that did not decode stops counting, as if it had been loaded at once.
    EXPECT_FALSE(logic.Thumbnail(2).Loaded());
    EXPECT_EQ(logic.SlideCount(), 2);
    EXPECT_FALSE(logic.Enabled(BoardCommand::EditSlide));
    EXPECT_TRUE(logic.Enabled(BoardCommand::SlideOrder));
}

TEST_F(BoardDecodingTest, AnEntryNamedBySeveralSheetsIsReadAndDecodedOnce)
{
    for (int index : {0, 1, 3, 4}) {
        document.AddSlide(index, "same.jpg", 80, 60);
    }
    document.AddSlide(2, "other.jpg");
    BoardLogic& logic = Board();
    logic.Reset();
    gate.Open();
    logic.WaitForThumbnails();
    EXPECT_EQ(gate.Calls(), 2);
    EXPECT_EQ(document.bytesRead, 2);
    for (int index = 0; index < 5; ++index) {
        EXPECT_TRUE(logic.Thumbnail(index).Loaded()) << index;
    }
    EXPECT_EQ(logic.Thumbnail(4).Width(), 80);
    EXPECT_EQ(logic.SlideCount(), 5);

    // A pasted copy shares the thumbnail at hand.
    logic.Release(BoardCell(3).center());
    logic.CopySelected();
    logic.Paste();
    EXPECT_TRUE(logic.Thumbnail(5).Loaded());
    EXPECT_EQ(gate.Calls(), 2);
    EXPECT_EQ(document.bytesRead, 2);
}

// Everything redrawn (an undo, new project settings): the thumbnails of entries whose
// bytes did not change are kept, and only a changed entry is read and decoded again.
TEST_F(BoardDecodingTest, ARedrawDecodesOnlyTheEntriesWhoseBytesChanged)
{
    document.AddSlide(0, "kept.jpg", 80, 60);
    document.AddSlide(1, "changed.jpg", 80, 60);
    BoardLogic& logic = Board();
    logic.Reset();
    gate.Open();
    logic.WaitForThumbnails();
    ASSERT_EQ(gate.Calls(), 2);
    ASSERT_EQ(document.bytesRead, 2);

    document.entries["changed.jpg"] = JpegBytes(40, 30, Qt::red);
    logic.Reset();
    logic.WaitForThumbnails();
    EXPECT_EQ(gate.Calls(), 3);
    EXPECT_EQ(document.bytesRead, 3);
    EXPECT_EQ(logic.Thumbnail(0).Width(), 80);
    EXPECT_EQ(logic.Thumbnail(1).Width(), 40);
    EXPECT_EQ(logic.SlideCount(), 2);
}

// However many sheets wait, only the decodes under way have read their entry's bytes.
TEST_F(BoardDecodingTest, OnlyTheDecodesUnderWayHoldTheirBytes)
{
    for (int index = 0; index < 6; ++index) {
        document.AddSlide(index, "p" + std::to_string(index) + ".jpg");
    }
    BoardLogic& logic = Board(2);
    logic.Reset();
    gate.WaitForCalls(2);
    EXPECT_EQ(document.bytesRead, 2);
    EXPECT_FALSE(logic.TakeThumbnails());  // nothing finished: nothing more read
    EXPECT_EQ(document.bytesRead, 2);
    gate.Open();
    logic.WaitForThumbnails();
    EXPECT_EQ(gate.Calls(), 6);
    EXPECT_EQ(document.bytesRead, 6);
    EXPECT_EQ(logic.SlideCount(), 6);
}

// A project opened again while the first load's decode runs: that decode's picture (of the
// entry's former content) is dropped, the new one shown.
TEST_F(BoardDecodingTest, APictureOfAnEarlierLoadIsDropped)
{
    document.entries["s.jpg"] = JpegBytes(64, 48, Qt::red);
    document.show.sheets[0].imageFile = "s.jpg";
    BoardLogic& logic = Board(1);  // one worker: the old decode finishes first
    logic.Reset();
    gate.WaitForCalls(1);
    document.entries["s.jpg"] = JpegBytes(32, 24, Qt::blue);
    logic.Reset();
    gate.Open();
    logic.WaitForThumbnails();
    EXPECT_EQ(gate.Calls(), 2);
    ASSERT_TRUE(logic.Thumbnail(0).Loaded());
    EXPECT_EQ(logic.Thumbnail(0).Width(), 32);
    EXPECT_GT(CentreColour(logic.Thumbnail(0)).blue(), 200);
    EXPECT_EQ(logic.SlideCount(), 1);
}

// A sheet given a new picture while its old one is decoded keeps the new one.
TEST_F(BoardDecodingTest, ASheetChangedMeanwhileKeepsItsNewPicture)
{
    document.entries["old.jpg"] = JpegBytes(64, 48, Qt::red);
    document.show.sheets[0].imageFile = "old.jpg";
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("new.jpg"));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(JpegBytes(30, 20, Qt::green));
    file.close();
    BoardLogic& logic = Board();
    logic.Reset();
    gate.WaitForCalls(1);
    EXPECT_EQ(logic.SetSlideImage(0, path), QString());
    gate.Open();
    logic.WaitForThumbnails();
    EXPECT_EQ(logic.ThumbnailName(0), "new.jpg");
    EXPECT_EQ(logic.Thumbnail(0).Width(), 30);
    EXPECT_GT(CentreColour(logic.Thumbnail(0)).green(), 200);
    EXPECT_EQ(logic.SlideCount(), 1);
}

// Deleting a slide reloads the board, but the pictures it has stay decoded; a picture that
// failed is tried again and fails again.
TEST_F(BoardDecodingTest, DeletingASlideDecodesNothingAgain)
{
    for (int index = 0; index < 3; ++index) {
        document.AddSlide(index, "p" + std::to_string(index) + ".jpg");
    }
    document.AddSlide(3, "broken.jpg");
    document.entries["broken.jpg"] = "no picture";
    BoardLogic& logic = Board();
    gate.Open();
    logic.Reset();
    logic.WaitForThumbnails();
    ASSERT_EQ(gate.Calls(), 4);
    ASSERT_EQ(logic.SlideCount(), 3);
    logic.DeleteSlide(1);
    EXPECT_TRUE(logic.Thumbnail(0).Loaded());
    EXPECT_TRUE(logic.Thumbnail(1).Loaded());
    EXPECT_EQ(logic.ThumbnailName(1), "p2.jpg");
    EXPECT_EQ(logic.SlideCount(), 3);  // the broken one counts until it fails again
    logic.WaitForThumbnails();
    EXPECT_EQ(gate.Calls(), 5);
    EXPECT_EQ(logic.SlideCount(), 2);
}

// The board goes (the editor closes) while decodes run: the two under way end (their
// notices told, under the sanitizers, without touching what is gone), the rest never start.
TEST_F(BoardDecodingTest, TheBoardCanGoWhileDecodesRun)
{
    for (int index = 0; index < 4; ++index) {
        document.AddSlide(index, "p" + std::to_string(index) + ".jpg");
    }
    std::atomic<int> notices{0};
    BoardLogic& logic = Board();
    logic.SetThumbnailNotice([&notices] { ++notices; });
    logic.Reset();
    gate.WaitForCalls(2);
    gate.Open();
    board.reset();
    EXPECT_EQ(gate.Calls(), 2);
}

}  // namespace
}  // namespace zelba
