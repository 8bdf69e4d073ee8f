// A test fixture for code that reads show archive files: a temporary folder and a small
// two-sheet show written into it.
#pragma once

#include <gtest/gtest.h>

#include <QTemporaryDir>

#include <string>

#include "support/test_show.h"

namespace zelba::test {

// Writes an archive file of a two-sheet show of 100 x 80 (show area 98 x 66) whose
// sheets hold pictures of SheetColour(0) and (1), no transitions, display time 200 ms.
class ShowFileTest : public testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(folder_.isValid()); }

    std::string Path(const char* name) const { return folder_.filePath(QString::fromLatin1(name)).toStdString(); }

    std::string WriteShow(const char* name, bool withDescription = true, bool withVersion = true,
                          int loop = 0)
    {
        TestShowOptions options;
        options.sheets = 2;
        options.pictureSize = QSize(20, 10);
        options.windowWidth = 100;
        options.windowHeight = 80;
        options.delayMs = 200;
        options.loop = loop;
        ShowModel show;
        ShowArchive archive;
        BuildTestShow(options, show, archive);
        if (!withVersion) {
            show.version.clear();
        }
        const std::string path = Path(name);
        EXPECT_TRUE(WriteShowArchive(show, archive, path, withDescription));
        return path;
    }

    QTemporaryDir folder_;
};

}  // namespace zelba::test
