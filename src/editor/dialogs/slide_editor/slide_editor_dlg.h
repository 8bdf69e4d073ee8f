// CSlideEditorDlg: the "Slide Properties" dialog, where one sheet is composed on a canvas
// of the show area's size: its picture, its texts drawn as the player draws them, and the
// buttons that insert, edit, delete and order texts. A thin face over SlideEditorLogic.
#pragma once

#include <QDialog>
#include <QString>

#include <functional>
#include <optional>

#include "editor/dialogs/image_properties/image_properties_logic.h"
#include "editor/dialogs/slide_editor/slide_editor_logic.h"
#include "show/gui/picture.h"
#include "editor/shared/edition.h"

class QLineEdit;
class QPushButton;

namespace zelba {

class CanvasKeys;
class SettingsStore;
class ShowArchive;

// What the image properties dialog opens on, and its answer after OK.
struct ImageDialogRequest {
    QString picturePath;
    QString projectFolder;
    SheetRecord sheet;
    Edition edition = kBuildEdition;
    const ShowArchive* archive = nullptr;
    ProjectFolderImport import;
};
struct ImageDialogAnswer {
    QString picturePath;
    SheetRecord sheet;
    bool applyToAllSheets = false;
};

// The nested dialogs, run modally over `parent`; nothing after Cancel.
using TextDialogFunction =
    std::function<std::optional<TextDialogAnswer>(QWidget* parent, const TextRecord& text, Edition edition)>;
using ImageDialogFunction =
    std::function<std::optional<ImageDialogAnswer>(QWidget* parent, const ImageDialogRequest& request)>;

class CSlideEditorDlg : public QDialog {
    Q_OBJECT

public:
    static constexpr int kWidthUnits = 528;
    static constexpr int kHeightUnits = 305;

    // The grid size is kept in `settings` ("SETTINGS", "GRID").
    explicit CSlideEditorDlg(SettingsStore& settings, Edition edition,
                             QWidget* parent = nullptr);

    // Set before the dialog is shown.
    void SetProjectFolder(const QString& folder) { projectFolder_ = folder; }
    // The sheet's picture: the name of its archive entry. Any picture chosen later is a
    // file on disk, even where its name reads like an entry's.
    void SetPicturePath(const QString& path)
    {
        logic_.SetPicturePath(path);
        entryPicture_ = path;
    }
    void SetShowArea(ShowAreaSize showArea) { logic_.SetShowArea(showArea); }
    void SetSheetCount(int sheetCount) { sheetCount_ = sheetCount; }
    void SetSheet(const SheetRecord& sheet) { logic_.SetSheet(sheet); }
    void SetArchive(const ShowArchive* archive) { archive_ = archive; }
    void SetProjectFolderImport(ProjectFolderImport import) { import_ = std::move(import); }
    // The nested dialogs; by default the real ones, whose Help is passed on.
    void SetTextDialog(TextDialogFunction dialog) { textDialog_ = std::move(dialog); }
    void SetImageDialog(ImageDialogFunction dialog) { imageDialog_ = std::move(dialog); }

    // Results after OK; after Cancel the caller takes nothing.
    const SheetRecord& Sheet() const { return logic_.Sheet(); }
    const QString& PicturePath() const { return logic_.PicturePath(); }
    bool ApplyPictureToAllSheets() const { return logic_.ApplyPictureToAllSheets(); }
    bool ApplyTextToAllSlides() const { return logic_.ApplyTextToAllSlides(); }
    bool ApplyTextToThisSlide() const { return logic_.ApplyTextToThisSlide(); }

    const SlideEditorLogic& Logic() const { return logic_; }
    const CPicture& Picture() const { return picture_; }

    // The size message shown while the show has no slide yet, for `showArea`.
    static QString PictureSizeMessage(Edition edition, ShowAreaSize showArea);
    static QString TextOrderMessage(Edition edition);

    void accept() override;

signals:
    // The Help button asks for this help page ("zelbamaker.htm").
    void HelpRequested(const QString& page);

protected:
    void showEvent(QShowEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    void BuildControls();
    void OpenOnce();
    void UpdateButtons();
    // Reads the grid field; a failure is shown at the field and the size stays.
    bool ReadGridField();
    void GridEdited();

    void InsertText();
    void EditText(int index);
    void DeleteText();
    void TextOrder();
    void LoadEditImage();
    void DropFile(const QString& path);

    // The size the canvas shows pictures at, which they are decoded to.
    QSize CanvasPictureSize() const;
    // The picture from the archive entry named `path`, else from the file it names; the
    // picture stays as it was unless one loaded (kNone).
    [[nodiscard]] PictureFault LoadPicture(const QString& path);

    std::optional<TextDialogAnswer> RunTextDialog(const TextRecord& text);
    std::optional<ImageDialogAnswer> RunImageDialog(const ImageDialogRequest& request);

    SettingsStore& settings_;
    Edition edition_;
    SlideEditorLogic logic_;
    CPicture picture_;
    QString projectFolder_;
    int sheetCount_ = 0;
    const ShowArchive* archive_ = nullptr;
    QString entryPicture_;  // the picture path that names an archive entry
    ProjectFolderImport import_ = CopyIntoProjectFolder;
    TextDialogFunction textDialog_;
    ImageDialogFunction imageDialog_;
    bool opened_ = false;

    QPushButton* loadEditImage_ = nullptr;
    QPushButton* insertText_ = nullptr;
    QPushButton* editText_ = nullptr;
    QPushButton* deleteText_ = nullptr;
    QPushButton* textOrder_ = nullptr;
    CanvasKeys* canvasKeys_ = nullptr;
    QLineEdit* gridSize_ = nullptr;
    QPushButton* ok_ = nullptr;
    QPushButton* cancel_ = nullptr;
    QPushButton* help_ = nullptr;
};

}  // namespace zelba
