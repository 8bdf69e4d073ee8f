/*
 * Builds the SlideEditorRunner that opens CSlideEditorDlg modally. Each call makes a fresh dialog
 * and fills it from the SlideEditRequest and the document's archive. An accepted dialog becomes a
 * SlideEditResult; Cancel gives nothing. The lambda captures the settings and the document by
 * reference, so both must outlive the runner.
 */
#include "editor/board/slide_editor_runner.h"

#include "editor/dialogs/slide_editor/slide_editor_dlg.h"
#include "editor/document/zelba_maker_doc.h"
#include "show/show_area.h"
#include "editor/shared/edition.h"

namespace zelba {

SlideEditorRunner DialogSlideEditorRunner(QWidget* parent, SettingsStore& settings,
                                          const CZelbaMakerDoc& document, Edition edition,
                                          std::function<void(const QString&)> openHelp)
{
    return [parent, &settings, &document, edition,
            openHelp = std::move(openHelp)](const SlideEditRequest& request)
               -> std::optional<SlideEditResult> {
        CSlideEditorDlg dialog(settings, edition, parent);
        dialog.SetProjectFolder(request.projectFolder);
        dialog.SetSheetCount(request.slideCount);
        dialog.SetPicturePath(request.picturePath);
        dialog.SetShowArea(ShowAreaSize{request.areaWidth, request.areaHeight});
        dialog.SetSheet(request.sheet);
        dialog.SetArchive(&document.Archive());
        // Copies a file into the project folder through the document and gives back its relative
        // path, or nothing when the import fails.
        dialog.SetProjectFolderImport(
            [&document](const QString& file, const QString& folder) -> std::optional<QString> {
                QString relative;
                if (!document.ImportIntoProjectFolder(file, folder, relative)) {
                    return std::nullopt;
                }
                return relative;
            });
        // Help is connected only when a handler was given, so an empty function is never called.
        if (openHelp) {
            QObject::connect(&dialog, &CSlideEditorDlg::HelpRequested, openHelp);
        }
        if (dialog.exec() != QDialog::Accepted) {
            return std::nullopt;
        }
        SlideEditResult result;
        result.sheet.CopyFrom(dialog.Sheet());
        result.picturePath = dialog.PicturePath();
        result.imageSettingsToAllSlides = dialog.ApplyPictureToAllSheets();
        // The all-slides scope is checked before the this-slide scope, so a dialog reporting both
        // gives AllTextsOfAllSlides.
        result.textStyleScope = dialog.ApplyTextToAllSlides() ? TextStyleScope::AllTextsOfAllSlides
                                : dialog.ApplyTextToThisSlide() ? TextStyleScope::AllTextsOfSlide
                                                                : TextStyleScope::ThisText;
        return result;
    };
}

}  // namespace zelba
