// The document with its real windows, offscreen: New runs the project settings dialog and
// the image-size notice, a failed save shows its message with the editor's title.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

#include "editor/dialogs/project_settings/image_size_notice_dlg.h"
#include "editor/app/document_dialogs.h"
#include "editor/shared/opened_folders.h"
#include "editor/dialogs/project_settings/project_settings_dlg.h"
#include "editor/document/settings_store.h"
#include "editor/modal_answerer.h"
#include "editor/shared/edition.h"

namespace zelba {
namespace {

TEST(DocumentDialogsTest, NewRunsTheProjectSettingsAndTheNoticeAndAFailedSaveSaysSo)
{
    QTemporaryDir root;
    // The settings file lives in the temporary folder, so the dialogs read and write only this
    // file.
    SettingsStore store(root.filePath(QStringLiteral("ZelbaMaker.ini")));
    const QString show = root.filePath(QStringLiteral("Show"));
    ASSERT_TRUE(QDir().mkpath(show));
    // The player beside the editor, copied into every new project.
    ASSERT_TRUE(QDir().mkpath(root.filePath(QStringLiteral("editor"))));
    QFile player(root.filePath(QStringLiteral("editor/zelba")));
    ASSERT_TRUE(player.open(QIODevice::WriteOnly));
    player.write("#!/bin/sh\n");
    player.close();
    OpenedFolders openedFolders;
    CZelbaMakerDoc document(store, root.filePath(QStringLiteral("editor")), QStringLiteral("010007"),
                            WidgetDocumentServices(store, nullptr, Edition::kEnglish, openedFolders), Edition::kEnglish);
    document.SetStartupComplete(true);

    QStringList seen;
    // Called for each modal window that comes up. The settings dialog is filled with the show
    // folder and width 320 and confirmed with its ok button; the notice records the width it was
    // given and is accepted. `seen` keeps the order in which both appeared.
    test::ModalAnswerer answerer([&](QWidget* modal) {
        if (auto* settings = qobject_cast<CProjectSettingsDlg*>(modal)) {
            seen << QStringLiteral("settings");
            auto* folder = settings->findChild<QLineEdit*>(QStringLiteral("folder"));
            folder->setText(show);
            auto* width = settings->findChild<QLineEdit*>(QStringLiteral("width"));
            width->setText(QStringLiteral("320"));
            QTest::mouseClick(settings->findChild<QPushButton*>(QStringLiteral("ok")), Qt::LeftButton);
        } else if (auto* notice = qobject_cast<CImageSizeNoticeDlg*>(modal)) {
            // The notice reporting 320 shows that the width typed into the settings dialog reached
            // the notice.
            seen << QStringLiteral("notice ") + QString::number(notice->Fields().windowWidth);
            notice->accept();
        }
    });
    ASSERT_TRUE(document.OnNewDocument());
    EXPECT_EQ(seen, (QStringList{QStringLiteral("settings"), QStringLiteral("notice 320")}));
    EXPECT_EQ(document.ProjectFolder(), show);
    EXPECT_EQ(document.WindowWidth(), 320);
    EXPECT_TRUE(document.IsProjectOpen());
    // A successful New must not raise any message box.
    EXPECT_TRUE(answerer.Messages().empty());

    // With the project folder gone, writing the project has nowhere to go, so WriteProject returns
    // false.
    ASSERT_TRUE(QDir(show).removeRecursively());
    EXPECT_FALSE(document.WriteProject());
    // Exactly one message is expected, captioned with the editor's name rather than a generic
    // title.
    ASSERT_EQ(answerer.Messages().size(), 1u);
    EXPECT_EQ(answerer.Messages()[0].caption, QStringLiteral("ZelbaMaker"));
    EXPECT_TRUE(answerer.Messages()[0].text.startsWith(QStringLiteral("The project could not be saved")));
}

}  // namespace
}  // namespace zelba
