// The picture file filter: its filter text and the name test with its prefix rule.
#include <gtest/gtest.h>

#include "editor/dialogs/image_properties/image_file_filter.h"
#include "editor/shared/edition.h"

namespace zelba {
namespace {

TEST(ImageFileFilterTest, FilterOffersTheTenExtensionsInOrderThenPngAndWebp)
{
    EXPECT_EQ(CImageFileFilter::FilterText(Edition::kEnglish),
              QStringLiteral("Image Files (.bmp, .gif, .jpg, .jpeg, .jif, .wmf, .emf, .dib, .xgs, .xgp, "
                             ".png, .webp)"
                             "|*.bmp;*.gif;*.jpg;*.jpeg;*.jif;*.wmf;*.emf;*.dib;*.xgs;*.xgp;*.png;*.webp||"));
    // The same filter as QFileDialog reads it: the display name, then the patterns in
    // parentheses, blank-separated.
    EXPECT_EQ(CImageFileFilter::NameFilter(Edition::kEnglish),
              QStringLiteral("Image Files (.bmp, .gif, .jpg, .jpeg, .jif, .wmf, .emf, .dib, .xgs, .xgp, "
                             ".png, .webp)"
                             " (*.bmp *.gif *.jpg *.jpeg *.jif *.wmf *.emf *.dib *.xgs *.xgp *.png *.webp)"));
}

struct NameCase {
    const char* name;
    bool accepted;
    const char* lastExtension;
};

TEST(ImageFileFilterTest, NamesAreJudgedByTheBeginningOfTheirLastExtension)
{
    const NameCase cases[] = {
        {"C:\\Pics\\Sunset.JPG", true, ".jpg"},
        {"/home/ann/Pictures/Sunset.JPG", true, ".jpg"},
        {"a.gif", true, ".gif"},
        {"a.JPEG", true, ".jpeg"},
        {"a.bmp", true, ".bmp"},
        {"a.dib", true, ".dib"},
        {"a.wmf", true, ".wmf"},
        {"a.Emf", true, ".emf"},
        {"a.jif", true, ".jif"},
        {"a.xgs", true, ".xgs"},
        {"a.xgp", true, ".xgp"},
        // Accepted though the filter does not offer it.
        {"movie.avi", true, ".avi"},
        // Only the beginning of the extension counts.
        {"x.jpgold", true, ".jpgold"},
        {"x.jpgx", true, ".jpgx"},
        {"holiday.tar.bmp", true, ".bmp"},
        {"photo", false, ""},
        // A name that is only an extension has no name before its dot.
        {".bmp", false, ""},
        {"archive.zip", false, ".zip"},
        {"x.jp", false, ".jp"},
        {"x.", false, "."},
        {"x.png", true, ".png"},
        {"x.PNG", true, ".png"},
        {"x.webp", true, ".webp"},
        {"x.WebP", true, ".webp"},
        {"x.pngold", true, ".pngold"},
        {"x.web", false, ".web"},
        {"x.pn", false, ".pn"},
        // The last dot may lie in a folder name; what follows it is the "extension".
        {"/home/ann/pics.d/photo", false, ".d/photo"},
    };
    for (const NameCase& c : cases) {
        CImageFileFilter filter;
        EXPECT_EQ(filter.IsImageFile(QString::fromUtf8(c.name)), c.accepted) << c.name;
        EXPECT_EQ(filter.LastExtension(), QString::fromUtf8(c.lastExtension)) << c.name;
    }
}

TEST(ImageFileFilterTest, EachTestReplacesTheLastExtension)
{
    CImageFileFilter filter;
    EXPECT_TRUE(filter.LastExtension().isEmpty());
    EXPECT_TRUE(filter.IsImageFile(QStringLiteral("Ärger.GIF")));
    EXPECT_EQ(filter.LastExtension(), QStringLiteral(".gif"));
    EXPECT_FALSE(filter.IsImageFile(QStringLiteral("readme")));
    EXPECT_TRUE(filter.LastExtension().isEmpty());
    EXPECT_FALSE(filter.IsImageFile(QStringLiteral("Bild.ÄBC")));
    EXPECT_EQ(filter.LastExtension(), QStringLiteral(".äbc"));
}

TEST(ImageFileFilterTest, EveryOfferedExtensionPassesTheNameTest)
{
    // The filter and the name test come from one list, so the two cannot drift apart.
    int offered = 0;
    for (const PictureExtension& entry : CImageFileFilter::Extensions()) {
        CImageFileFilter filter;
        EXPECT_TRUE(filter.IsImageFile(QStringLiteral("picture") + QLatin1String(entry.extension)));
        if (entry.offeredInFilter) {
            ++offered;
            EXPECT_TRUE(CImageFileFilter::FilterText(Edition::kEnglish).contains(u'*' + QLatin1String(entry.extension) + u';') ||
                        CImageFileFilter::FilterText(Edition::kEnglish).contains(u'*' + QLatin1String(entry.extension) + u'|'))
                << entry.extension;
        }
    }
    EXPECT_EQ(offered, 12);
}

}  // namespace
}  // namespace zelba
