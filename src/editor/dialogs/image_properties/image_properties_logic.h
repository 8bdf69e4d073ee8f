// The rules of the image properties dialog, apart from its widgets: what the controls show
// when it opens, the checks when they are read, where the picture comes from (the archive,
// a browsed file, a dropped file), and what OK changes in the sheet copy.
#pragma once

#include <QSize>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

#include "editor/shared/field_failure.h"
#include "editor/dialogs/image_properties/image_file_filter.h"
#include "show/effect_catalogue.h"
#include "show/gui/picture.h"
#include "show/show_model.h"
#include "editor/shared/edition.h"

namespace zelba {

class ShowArchive;

// What the dialog's controls hold, in the template's order.
struct ImagePropertiesFields {
    QString displayDuration;        // edit 1031: milliseconds, as typed
    QString fadeInLabel;            // combo box 1029: its edit text
    QString fadeOutLabel;           // combo box 1030: its edit text
    bool applyToAllSheets = false;  // check box 1043
    int fadeSpeed = 1;              // radios 1051, 1015, 1016 as 0, 1, 2; -1 when none is checked
    bool operator==(const ImagePropertiesFields&) const = default;
};

// Which check failed, and so where the focus goes.
enum class ImagePropertiesCheck { kDisplayDuration, kBackgroundImage };

// Brings `file` into `projectFolder` and gives its name relative to that folder, or
// nothing when it cannot. The document's project-folder import plugs in here.
using ProjectFolderImport =
    std::function<std::optional<QString>(const QString& file, const QString& projectFolder)>;

// The stand-in import until the document supplies its own, the same ImportIntoProjectFolder
// without the document's messages: a file already below the folder is named by its path
// there and left alone; any other file is copied into the folder under its own name
// (replacing a file or link of that name whole, never writing through a link). Nothing
// without a folder, or when the copy fails.
std::optional<QString> CopyIntoProjectFolder(const QString& file, const QString& projectFolder);

class ImagePropertiesLogic {
public:
    static constexpr int kMinDisplayDuration = 50;
    static constexpr int kMaxDisplayDuration = 10000;
    // The preview's drawing area until the dialog tells its own.
    static constexpr QSize kDefaultPreviewSize{400, 270};

    explicit ImagePropertiesLogic(Edition edition);
    ImagePropertiesLogic(const ImagePropertiesLogic&) = delete;
    ImagePropertiesLogic& operator=(const ImagePropertiesLogic&) = delete;

    // What the caller hands in before opening.
    void SetSheet(const SheetRecord& sheet) { sheet_ = sheet; }
    void SetPicturePath(const QString& path) { picturePath_ = path; }
    void SetProjectFolder(const QString& folder) { projectFolder_ = folder; }
    // The document's archive, looked in first for the picture; may be nullptr.
    void SetArchive(const ShowArchive* archive) { archive_ = archive; }
    void SetProjectFolderImport(ProjectFolderImport import) { import_ = std::move(import); }
    // The area the preview draws pictures into: they are decoded to fit it, never whole.
    void SetPreviewSize(QSize size) { previewSize_ = size; }

    // Opening: takes DELAY, FADESPEED and the effects' labels from the sheet and looks for
    // the picture, in the archive first, then on disk. Returns what the controls show.
    ImagePropertiesFields OpeningFields();

    // The effect labels of the edition, the items of both combo boxes.
    QStringList EffectLabels() const;
    // The item a combo box selects for `label`: the first that begins with it, letter
    // case ignored; -1 when none does (the box then shows the label as typed).
    static int MatchingItem(const QStringList& items, const QString& label);

    // Reads the controls in order; on the first failing check nothing more is read and
    // its failure is returned.
    std::optional<FieldFailure<ImagePropertiesCheck>> Read(const ImagePropertiesFields& fields);
    // The values read last, as the controls show them.
    ImagePropertiesFields Fields() const;

    // Where the open-file dialog starts: the project folder, a separator, "*.*".
    QString BrowseInitialName() const;
    // Takes the open-file dialog's answer (its initial name after a cancel): a picture
    // file that loads becomes the picture and the picture path. Returns whether it did;
    // a chosen file that cannot be used leaves Refusal() to be shown.
    bool ChooseFile(const QString& candidate);
    // A file dropped onto the dialog: a picture file that decodes is brought into the
    // project folder and becomes the picture under its name relative to the folder; a file
    // that cannot be used is not copied. Returns whether the picture changed; when not,
    // Refusal() says why.
    bool DropFile(const QString& path);
    // The message naming the file the last ChooseFile or DropFile refused and why; empty
    // when it took the file or the open-file dialog was cancelled.
    const QString& Refusal() const { return refusal_; }

    // OK: reads the controls, asks for a picture, then updates the sheet copy. On a
    // failure the dialog stays open and the sheet is unchanged.
    std::optional<FieldFailure<ImagePropertiesCheck>> Accept(const ImagePropertiesFields& fields);
    QString NoPictureMessage() const;

    // Results, for the caller after OK.
    const SheetRecord& Sheet() const { return sheet_; }
    const QString& PicturePath() const { return picturePath_; }
    bool ApplyToAllSheets() const { return applyToAllSheets_; }

    // The picture the preview shows; owned here.
    CPicture& Picture() { return picture_; }
    const QString& ProjectFolder() const { return projectFolder_; }
    zelba::Edition CurrentEdition() const { return edition_; }

private:
    bool LoadFromArchive(const QString& picturePath);
    // Replaces the picture only when the file decodes.
    bool LoadFromDisk(const QString& picturePath);

    Edition edition_;
    SheetRecord sheet_;
    QString picturePath_;
    QString projectFolder_;
    const ShowArchive* archive_ = nullptr;
    ProjectFolderImport import_ = CopyIntoProjectFolder;
    CPicture picture_;
    QSize previewSize_ = kDefaultPreviewSize;
    QString refusal_;

    int displayDuration_ = 0;
    QString fadeInLabel_;
    QString fadeOutLabel_;
    bool applyToAllSheets_ = false;
    int fadeSpeed_ = 1;
};

}  // namespace zelba
