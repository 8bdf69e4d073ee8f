// Loading a show archive file into the engine, or saying why it could not be.
#include <gtest/gtest.h>

#include <QTemporaryDir>

#include "player/engine/frame_recorder.h"
#include "player/engine/playback_engine.h"
#include "player/engine/show_loader.h"
#include "support/show_file_test.h"

namespace zelba {
namespace {

using ArchiveFileTest = test::ShowFileTest;

TEST_F(ArchiveFileTest, LoadsAShowOrSaysWhyNot)
{
    ShowArchive archive;
    PlaybackEngine engine;
    EXPECT_EQ(LoadShowArchive(WriteShow("good.zlb"), archive, engine), ShowLoadResult::Loaded);
    EXPECT_TRUE(engine.Loaded());
    EXPECT_EQ(engine.Show().windowWidth, 100);
    EXPECT_EQ(engine.Show().sheets[1].imageFile, "sheet1.bmp");

    EXPECT_EQ(LoadShowArchive(WriteShow("bare.zlb", false), archive, engine), ShowLoadResult::NoShowDescription);
    EXPECT_FALSE(engine.Loaded());
    EXPECT_EQ(LoadShowArchive(WriteShow("old.zlb", true, false), archive, engine), ShowLoadResult::NoVersion);
    EXPECT_FALSE(engine.Loaded());
    EXPECT_EQ(LoadShowArchive(Path("missing.zlb"), archive, engine), ShowLoadResult::ArchiveUnreadable);
}

// A show loaded into an engine that played another one shows its own pictures, also where
// its entries have the same names and places as the other show's.
TEST_F(ArchiveFileTest, AShowLoadedAgainShowsItsOwnPictures)
{
    const std::string first = WriteShow("first.zlb");
    std::string second;
    {
        test::TestShowOptions options;
        options.sheets = 2;
        options.pictureSize = QSize(20, 10);
        options.windowWidth = 100;
        options.windowHeight = 80;
        ShowModel show;
        ShowArchive unused;
        test::BuildTestShow(options, show, unused);
        // The same entries in the same places, the first picture of another colour.
        ShowArchive archive;
        test::AddSolidPicture(archive, "sheet0.bmp", options.pictureSize, Qt::yellow);
        test::AddSolidPicture(archive, "sheet1.bmp", options.pictureSize, test::SheetColour(1));
        second = Path("second.zlb");
        ASSERT_TRUE(test::WriteShowArchive(show, archive, second));
    }

    for (const ArchiveReading reading : {ArchiveReading::kWhole, ArchiveReading::kOnDemand}) {
        ShowArchive archive;
        PlaybackEngine engine;
        const QRect area(0, 0, 98, 66);
        FrameRecorder window(engine, area.size(), Qt::magenta);
        auto play = [&](const std::string& path) {
            EXPECT_EQ(LoadShowArchive(path, archive, engine, reading), ShowLoadResult::Loaded);
            EXPECT_TRUE(engine.Configure(area, 0, 0, &window, 40));
            engine.Rewind();
            engine.Tick(1000);
            return window.Frame().pixel(10, 10);
        };
        EXPECT_EQ(play(first), test::SheetColour(0).rgb());
        EXPECT_EQ(play(second), QColor(Qt::yellow).rgb());
    }
}

}  // namespace
}  // namespace zelba
