// CImagePropertiesDlg: the "Image Properties" dialog, where the author picks a sheet's
// background picture, its fade-in and fade-out effects, fade speed and display duration.
// A thin face over ImagePropertiesLogic: it shows the fields and passes presses and drops on.
#pragma once

#include <QDialog>

#include <functional>

#include "editor/dialogs/image_properties/image_properties_logic.h"
#include "editor/shared/edition.h"

class QButtonGroup;
class QCheckBox;
class QComboBox;
class QLineEdit;
class QPushButton;

namespace zelba {

class CPicturePreview;

class CImagePropertiesDlg : public QDialog {
    Q_OBJECT
public:
    // Asks for a picture file: starts at `initialName` (a folder and "*.*") with the name
    // filter; gives the chosen path, or `initialName` when the user cancels.
    using FileChooser = std::function<QString(QWidget* parent, const QString& initialName,
                                              const QString& nameFilter)>;

    explicit CImagePropertiesDlg(Edition edition, QWidget* parent = nullptr);

    // Set before the dialog is shown (see ImagePropertiesLogic).
    void SetSheet(const SheetRecord& sheet) { logic_.SetSheet(sheet); }
    void SetPicturePath(const QString& path) { logic_.SetPicturePath(path); }
    void SetProjectFolder(const QString& folder) { logic_.SetProjectFolder(folder); }
    void SetArchive(const ShowArchive* archive) { logic_.SetArchive(archive); }
    void SetProjectFolderImport(ProjectFolderImport import) { logic_.SetProjectFolderImport(std::move(import)); }
    void SetFileChooser(FileChooser chooser) { chooser_ = std::move(chooser); }

    // Results after OK.
    const SheetRecord& Sheet() const { return logic_.Sheet(); }
    const QString& PicturePath() const { return logic_.PicturePath(); }
    bool ApplyToAllSheets() const { return logic_.ApplyToAllSheets(); }

    // The controls' values.
    void SetFields(const ImagePropertiesFields& fields);
    ImagePropertiesFields Fields() const;

    const ImagePropertiesLogic& Logic() const { return logic_; }
    CPicturePreview* Preview() const { return preview_; }

    // The open-file dialog used unless another chooser is set.
    static QString ChooseImageFile(QWidget* parent, const QString& initialName, const QString& nameFilter);

signals:
    void HelpRequested(const QString& page);

public slots:
    void accept() override;

protected:
    void showEvent(QShowEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    void BuildControls();
    void OpenOnce();
    void Browse();
    // Reads the controls into the logic; a failure is shown at its field.
    bool ReadControls();
    void ShowFailure(const FieldFailure<ImagePropertiesCheck>& failure);

    ImagePropertiesLogic logic_;
    FileChooser chooser_ = ChooseImageFile;
    bool opened_ = false;

    QPushButton* browse_ = nullptr;
    QComboBox* fadeIn_ = nullptr;
    QComboBox* fadeOut_ = nullptr;
    QButtonGroup* fadeSpeed_ = nullptr;
    QLineEdit* displayDuration_ = nullptr;
    QCheckBox* applyToAll_ = nullptr;
    QPushButton* ok_ = nullptr;
    QPushButton* cancel_ = nullptr;
    QPushButton* help_ = nullptr;
    CPicturePreview* preview_ = nullptr;
};

}  // namespace zelba
