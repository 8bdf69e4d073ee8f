// Loading a show archive file into the engine, or saying why it could not be.
#include <gtest/gtest.h>

#include <QTemporaryDir>

#include "player/engine/playback_engine.h"
#include "player/engine/show_loader.h"
#include "support/test_show.h"

namespace zelba {
namespace {

// Writes an archive file of a two-sheet show of 100 x 80 (show area 98 x 66) whose
// sheets hold pictures of SheetColour(0) and (1), no transitions, display time 200 ms.
class ArchiveFileTest : public testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(folder_.isValid()); }

    std::string Path(const char* name) const { return folder_.filePath(QString::fromLatin1(name)).toStdString(); }

    std::string WriteShow(const char* name, bool withDescription = true, bool withVersion = true,
                          int loop = 0)
    {
        test::TestShowSpec spec;
        spec.sheets = 2;
        spec.pictureSize = QSize(20, 10);
        spec.windowWidth = 100;
        spec.windowHeight = 80;
        spec.delayMs = 200;
        spec.loop = loop;
        ShowModel show;
        ShowArchive archive;
        test::BuildTestShow(spec, show, archive);
        if (!withVersion) {
            show.version.clear();
        }
        const std::string path = Path(name);
        EXPECT_TRUE(test::WriteShowArchive(show, archive, path, withDescription));
        return path;
    }

    QTemporaryDir folder_;
};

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
