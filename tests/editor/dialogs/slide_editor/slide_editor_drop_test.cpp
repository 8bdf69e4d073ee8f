// A picture dropped onto the slide editor, or onto the image dialog opened from it, on its
// whole way: the document's import into the project folder, the slide board's take-over on
// OK, and the bytes that end up in the archive.
#include <gtest/gtest.h>

#include <QDir>
#include <QDropEvent>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QMimeData>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QUrl>

#include <memory>

#include "editor/board/board_logic.h"
#include "editor/dialogs/image_properties/image_properties_dlg.h"
#include "editor/dialogs/slide_editor/slide_editor_dlg.h"
#include "editor/board/document_board.h"
#include "editor/document/settings_store.h"
#include "editor/board/slide_editor_runner.h"
#include "editor/document/zelba_maker_doc.h"
#include "editor/modal_answerer.h"
#include "support/file_bytes.h"
#include "editor/shared/edition.h"

namespace zelba {
namespace {

using test::ReadBytes;
using test::WriteBytes;

// A BMP of one colour at `path`; returns its bytes.
QByteArray WritePicture(const QString& path, QColor colour)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QImage image(40, 30, QImage::Format_RGB32);
    image.fill(colour);
    image.save(path, "BMP");
    return ReadBytes(path);
}

// Drops `path` onto `target` as a file manager does.
void DropOnto(QWidget& target, const QString& path)
{
    QMimeData data;
    data.setUrls({QUrl::fromLocalFile(path)});
    QDragEnterEvent enter(QPoint(300, 100), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(&target, &enter);
    QDropEvent drop(QPointF(300, 100), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(&target, &drop);
}

void ClickOk(QWidget& dialog)
{
    auto* ok = dialog.findChild<QPushButton*>(QStringLiteral("ok"));
    ASSERT_NE(ok, nullptr);
    QTest::mouseClick(ok, Qt::LeftButton);
}

enum class DropPlace { kSlideEditor, kImageDialog };

class SlideEditorDropTest : public ::testing::Test {
protected:
    SlideEditorDropTest() : store_(root_.filePath(QStringLiteral("ZelbaMaker.ini")))
    {
        DocumentServices services;
        services.editProjectSettings = [this](const ProjectSettingsFields&) {
            ProjectSettingsFields fields;
            fields.projectFolder = Project();
            return std::optional<ProjectSettingsFields>(fields);
        };
        services.showMessage = [this](const QString& text) { messages_ << text; };
        WriteBytes(root_.filePath(QStringLiteral("editor/zelba")), "#!/bin/sh\n");
        QDir().mkpath(Project());
        document_ = std::make_unique<CZelbaMakerDoc>(store_, root_.filePath(QStringLiteral("editor")),
                                                     QStringLiteral("010007"), std::move(services), Edition::kEnglish);
        document_->SetStartupComplete(true);
        EXPECT_TRUE(document_->OnNewDocument());
        board_ = std::make_unique<DocumentBoard>(*document_);
        logic_ = std::make_unique<BoardLogic>(*board_, Edition::kEnglish);
        logic_->Reset();
    }

    QString Project() const { return root_.filePath(QStringLiteral("Show")); }

    // Opens the slide editor on the first free slide as the board does, drops `file` where
    // asked, confirms both dialogs and lets the board take the slide over.
    QString DropAndConfirm(DropPlace place, const QString& file)
    {
        const int index = logic_->SlideCount();
        test::ModalAnswerer answerer([&](QWidget* modal) {
            auto* slideEditor = qobject_cast<CSlideEditorDlg*>(modal);
            if (slideEditor == nullptr) {
                return;
            }
            if (place == DropPlace::kSlideEditor) {
                DropOnto(*slideEditor, file);
            } else {
                // The image dialog runs inside this handler: answered by a watcher of its own.
                test::ModalAnswerer inner([&](QWidget* imageDialog) {
                    if (qobject_cast<CImagePropertiesDlg*>(imageDialog) != nullptr) {
                        DropOnto(*imageDialog, file);
                        ClickOk(*imageDialog);
                    }
                });
                QTest::mouseClick(slideEditor->findChild<QPushButton*>(QStringLiteral("loadEditImage")),
                                  Qt::LeftButton);
            }
            ClickOk(*slideEditor);
        });
        const SlideEditorRunner runner = DialogSlideEditorRunner(nullptr, store_, *document_, Edition::kEnglish, {});
        const std::optional<SlideEditResult> result = runner(logic_->MakeEditRequest(index));
        if (!result) {
            return QStringLiteral("the slide editor was cancelled");
        }
        return logic_->ApplyEditResult(index, *result);
    }

    // The first `length` bytes the archive holds for sheet `index`'s picture (its block
    // is padded to whole 256 bytes).
    QByteArray ArchivedPicture(int index, qsizetype length) const
    {
        const std::optional<std::vector<std::uint8_t>> bytes = document_->EntryBytes(document_->Show().sheets[index].imageFile);
        return !bytes ? QByteArray()
                      : QByteArray(reinterpret_cast<const char*>(bytes->data()), static_cast<qsizetype>(bytes->size())).left(length);
    }

    QTemporaryDir root_;
    SettingsStore store_;
    QStringList messages_;
    std::unique_ptr<CZelbaMakerDoc> document_;
    std::unique_ptr<DocumentBoard> board_;
    std::unique_ptr<BoardLogic> logic_;
};

// The working folder holds another picture of the same name: the archive gets the dropped
// file's bytes, whichever dialog it was dropped on.
TEST_F(SlideEditorDropTest, ADroppedPictureIsTakenFromTheFolderItCameFrom)
{
    const QString workingFolder = root_.filePath(QStringLiteral("working"));
    WritePicture(workingFolder + QStringLiteral("/beach.bmp"), Qt::blue);
    const QString before = QDir::currentPath();
    ASSERT_TRUE(QDir::setCurrent(workingFolder));
    struct Case {
        DropPlace place;
        const char* from;
        QColor colour;
    };
    for (const Case c : {Case{DropPlace::kSlideEditor, "camera", Qt::green},
                         Case{DropPlace::kImageDialog, "phone", Qt::red}}) {
        const QString dropped = root_.filePath(QString::fromLatin1(c.from) + QStringLiteral("/beach.bmp"));
        const QByteArray bytes = WritePicture(dropped, c.colour);
        const int index = logic_->SlideCount();
        EXPECT_EQ(DropAndConfirm(c.place, dropped), QString()) << c.from;
        EXPECT_EQ(logic_->SlideCount(), index + 1) << c.from;
        EXPECT_EQ(ArchivedPicture(index, bytes.size()), bytes) << c.from;
        EXPECT_EQ(ReadBytes(Project() + QStringLiteral("/beach.bmp")), bytes) << c.from;
    }
    QDir::setCurrent(before);
    EXPECT_TRUE(messages_.isEmpty()) << messages_.join(u'\n').toStdString();
}

// A received project folder whose picture names are links to other files: a drop replaces
// the link with a copy and leaves the file it pointed to as it was.
TEST_F(SlideEditorDropTest, ADroppedPictureReplacesALinkInTheProjectFolderNotItsTarget)
{
    for (const DropPlace place : {DropPlace::kSlideEditor, DropPlace::kImageDialog}) {
        const QString name = place == DropPlace::kSlideEditor ? QStringLiteral("canvas.bmp")
                                                              : QStringLiteral("dialog.bmp");
        const QString victim = root_.filePath(QStringLiteral("victim-") + name);
        WriteBytes(victim, "the author's own file");
        const QString link = Project() + u'/' + name;
        ASSERT_TRUE(QFile::link(victim, link));
        const QString dropped = root_.filePath(QStringLiteral("pictures/") + name);
        const QByteArray bytes = WritePicture(dropped, Qt::darkCyan);

        EXPECT_EQ(DropAndConfirm(place, dropped), QString()) << name.toStdString();
        EXPECT_FALSE(QFileInfo(link).isSymLink()) << name.toStdString();
        EXPECT_EQ(ReadBytes(link), bytes) << name.toStdString();
        EXPECT_EQ(ReadBytes(victim), QByteArray("the author's own file")) << name.toStdString();
        EXPECT_EQ(ArchivedPicture(logic_->SlideCount() - 1, bytes.size()), bytes) << name.toStdString();
    }
}

}  // namespace
}  // namespace zelba
