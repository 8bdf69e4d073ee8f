// Entry names for added pictures: the numbered names that keep two pictures apart, and
// when a file counts as the same picture as an entry.
#include <gtest/gtest.h>

#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>

#include <fstream>

#include "editor/document/picture_entry_name.h"
#include "show/show_archive.h"

namespace zelba {
namespace {

// Each long expected name is cut so the whole stays 24 characters: "Urlaub_Italien_2024_" loses
// two characters to make room for "~2" and three for "~12", while ".jpg" is kept whole.
TEST(PictureEntryName, NumberedNamesFitAnEntryName)
{
    struct Case {
        const char* entry;
        int number;
        const char* numbered;
    };
    for (const Case c : {Case{"Urlaub_Italien_2024_.jpg", 2, "Urlaub_Italien_202~2.jpg"},
                         Case{"Urlaub_Italien_2024_.jpg", 12, "Urlaub_Italien_20~12.jpg"},
                         Case{"beach.bmp", 2, "beach~2.bmp"},
                         Case{"README", 3, "README~3"},
                         Case{"ABCDEFGHIJKLMNOPQRSTUVWX", 2, "ABCDEFGHIJKLMNOPQRSTUV~2"},
                         // A long "extension" is part of the name.
                         Case{"a.abcdefghijklmnopqrstuv", 2, "a.abcdefghijklmnopqrst~2"}}) {
        const std::string numbered = NumberedEntryName(c.entry, c.number);
        EXPECT_EQ(numbered, c.numbered) << c.entry;
        EXPECT_LE(numbered.size(), static_cast<std::size_t>(kEntryNameLength));
        // A numbered name must already be in normal form, so normalizing it gives it back
        // unchanged.
        EXPECT_EQ(NormalizeEntryName(numbered), numbered);
    }
}

class ChoosePictureEntryTest : public ::testing::Test {
protected:
    std::string Write(const char* name, const std::string& bytes)
    {
        // Subfolders are made as needed, so several files with the same name can sit side by side.
        const QString file = folder_.filePath(QString::fromUtf8(name));
        QDir().mkpath(QFileInfo(file).absolutePath());
        const std::string path = file.toStdString();
        std::ofstream(path, std::ios::binary) << bytes;
        return path;
    }
    void Add(const std::string& path, const std::string& name)
    {
        // AddFile takes the path by non-const reference, so a local copy is passed in its place.
        std::string added = path;
        ASSERT_TRUE(archive_.AddFile(added, name));
    }

    QTemporaryDir folder_;
    ShowArchive archive_;
};

TEST_F(ChoosePictureEntryTest, SameBytesShareAndOtherBytesGetTheNextFreeNumber)
{
    // The archive starts with a.jpg and a~2.jpg, so the first free number is 3.
    Add(Write("a.jpg", "first picture"), "a.jpg");
    Add(Write("a2.jpg", "second picture"), "a~2.jpg");
    const std::string same = Write("same/a.jpg", "first picture");
    const std::string longer = Write("longer/a.jpg", "first picture and more");
    const std::string shorter = Write("shorter/a.jpg", "first");
    const std::string third = Write("third/a.jpg", "third picture");
    const std::string second = Write("second/A.JPG", "second picture");

    struct Case {
        std::string path;
        std::string name;
        bool shared;
    };
    // Only identical bytes share an entry, and "second/A.JPG" finds a~2.jpg despite its upper-case
    // name. A file longer than a.jpg's bytes, or a prefix of them, counts as new. All three new
    // files expect a~3.jpg, so choosing a name does not take it up.
    for (const Case& c : {Case{same, "a.jpg", true}, Case{second, "a~2.jpg", true},
                          Case{longer, "a~3.jpg", false}, Case{shorter, "a~3.jpg", false},
                          Case{third, "a~3.jpg", false}}) {
        const PictureEntry entry = ChoosePictureEntry(archive_, c.path);
        EXPECT_EQ(entry.name, c.name) << c.path;
        EXPECT_EQ(entry.shared, c.shared) << c.path;
    }
}

}  // namespace
}  // namespace zelba
