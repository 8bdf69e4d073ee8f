// Loading a show archive file into the engine, or saying why it could not be.
#include <gtest/gtest.h>

#include <QTemporaryDir>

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

}  // namespace
}  // namespace zelba
