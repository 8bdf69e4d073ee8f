// The image size notice: its message in both editions, and the setting its OK writes.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

#include "editor/dialogs/project_settings/image_size_notice_dlg.h"
#include "editor/document/image_size_notice_setting.h"
#include "editor/document/settings_store.h"
#include "editor/dialogs/image_properties/image_dialog_test_support.h"
#include "show/widgets/dialog_units.h"
#include "editor/shared/edition.h"

namespace zelba {
namespace {

// The picture size is the window size less 2 across and 14 down. For example, 640 x 480 gives 638
// x 466 and 320 x 240 gives 318 x 226, in both the English and German texts.
TEST(ImageSizeNoticeTest, MessageNamesTheWindowAndThePictureSize)
{
    EXPECT_EQ(ImageSizeNotice::Message(Edition::kEnglish, 640, 480),
              QStringLiteral("Selected size for the Player window: 640 x 480 pixels.\n\n"
                             "The size of the image files used for the slides should be exactly 638 x 466.\n\n"
                             "Deviations from this size can detrimentally affect reproduction quality!"));
    EXPECT_EQ(ImageSizeNotice::Message(Edition::kGerman, 320, 240),
              QString::fromUtf8("Gewählte Größe für das Player-Window: 320 x 240 Pixel.\n\n"
                                "Die verwendeten Bilddateien für die Folien sollten exakt die Größe 318 x 226 "
                                "aufweisen.\n\n"
                                "Abweichungen davon können die Wiedergabe-Qualität verringern !"));
}

// Opens a separate store on the same file, so it sees only what has been flushed there. The
// default -1 stands for a key that was never written.
int StoredFlag(const QString& path)
{
    SettingsStore store(path);
    return store.GetInt(QStringLiteral("SETTINGS"), QStringLiteral("DI_SHOWIMAGEINFO"), -1);
}

TEST(ImageSizeNoticeTest, OkStoresTheCheckBoxAndOtherwiseNothingIsWritten)
{
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("ZelbaMaker.ini"));
    {
        SettingsStore store(path);
        // On an empty store no flag is set, and the notice is wanted.
        EXPECT_TRUE(ImageSizeNoticeWanted(store));

        // The arguments after the store are the window width and height; the message is built from
        // them.
        CImageSizeNoticeDlg notice(store, 640, 480, Edition::kEnglish);
        notice.show();
        EXPECT_EQ(notice.windowTitle(), QStringLiteral("Notice about Image Size"));
        EXPECT_EQ(notice.size(), QSize(DialogUnitsX(312), DialogUnitsY(117)));
        auto* box = notice.findChild<QCheckBox*>(QStringLiteral("doNotShowAgain"));
        ASSERT_NE(box, nullptr);
        EXPECT_EQ(box->text(), QStringLiteral("Do not show this note any more. "));
        EXPECT_EQ(notice.Fields().message, ImageSizeNotice::Message(Edition::kEnglish, 640, 480));
        // The box starts unchecked on every new dialog.
        EXPECT_FALSE(notice.Fields().doNotShowAgain);

        // Closed another way: nothing is written.
        QTest::keyClick(&notice, Qt::Key_Escape);
        EXPECT_EQ(notice.result(), QDialog::Rejected);
        // Flush is needed before StoredFlag, because StoredFlag reads the file through its own
        // store.
        store.Flush();
        EXPECT_EQ(StoredFlag(path), -1);

        // The same dialog is shown again. One click checks the box, and OK then writes 1.
        notice.show();
        QTest::mouseClick(box, Qt::LeftButton);
        QTest::mouseClick(notice.findChild<QPushButton*>(QStringLiteral("ok")), Qt::LeftButton);
        EXPECT_EQ(notice.result(), QDialog::Accepted);
        store.Flush();
        EXPECT_EQ(StoredFlag(path), 1);
        // A flag of 1 turns the notice off.
        EXPECT_FALSE(ImageSizeNoticeWanted(store));
    }
    {
        // OK with the box cleared writes 0, and the notice comes back.
        SettingsStore store(path);
        // The second scope opens a new store on the same file and a German dialog, whose box is
        // unchecked again.
        CImageSizeNoticeDlg notice(store, 320, 240, Edition::kGerman);
        notice.show();
        EXPECT_TRUE(notice.findChild<QLabel*>(QStringLiteral("message"))->text().contains(QStringLiteral("318 x 226")));
        // Space on the focused OK button presses it, the keyboard path to the same accept as a
        // click.
        QTest::keyClick(notice.findChild<QPushButton*>(QStringLiteral("ok")), Qt::Key_Space);
        store.Flush();
        EXPECT_EQ(StoredFlag(path), 0);
        // Writing 0 turns the notice back on, even though the key now exists.
        EXPECT_TRUE(ImageSizeNoticeWanted(store));
    }
}

}  // namespace
}  // namespace zelba
