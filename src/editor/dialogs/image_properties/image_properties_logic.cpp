/*
 * Holds the image properties dialog's state and rules apart from its widgets. OpeningFields copies
 * the delay, fade speed and both effect labels out of the sheet copy and loads the picture, from
 * the archive first and then from disk. Read checks the typed values and stores them. ChooseFile
 * and DropFile replace the picture and path only after a decode succeeds. Accept runs Read,
 * demands a loaded picture, then writes into the sheet copy. So Accept writes whatever the last
 * Read and the last successful choose or drop left behind.
 */
#include "editor/dialogs/image_properties/image_properties_logic.h"

#include <cstdint>

#include "editor/shared/join_path.h"
#include "editor/shared/choice_labels.h"
#include "editor/shared/edition_text.h"
#include "editor/dialogs/image_properties/offered_picture.h"
#include "editor/document/project_file_path.h"
#include "editor/document/project_files.h"
#include "show/gui/show_text.h"
#include "show/show_archive.h"
#include "show/widgets/field_checks.h"

namespace zelba {
namespace {

// The label column of the edition: German for 'G', English for anything else.
char LabelColumn(Edition edition)
{
    return IsGermanEdition(edition) ? 'G' : 'E';
}

}  // namespace

std::optional<QString> CopyIntoProjectFolder(const QString& file, const QString& projectFolder)
{
    // An empty project folder yields nothing, so DropFile, using this default import, then refuses
    // with kNotCopied.
    if (projectFolder.isEmpty()) {
        return std::nullopt;
    }
    QString relative;
    FileCopyOutcome copy;
    // Preset to kCopied, so besides a false return only an outcome the import sets to kFailed or
    // kNoSource counts as failure.
    copy.result = FileCopyOutcome::Result::kCopied;
    // No editor folder: the dialogs hand in absolute paths only.
    if (!ImportIntoProjectFolder(file, WithoutTrailingSeparator(projectFolder), QString(), relative, &copy) ||
        copy.result == FileCopyOutcome::Result::kFailed || copy.result == FileCopyOutcome::Result::kNoSource) {
        return std::nullopt;
    }
    // The name under the project folder that the import filled in.
    return relative;
}

ImagePropertiesLogic::ImagePropertiesLogic(Edition edition) : edition_(edition) {}

ImagePropertiesFields ImagePropertiesLogic::OpeningFields()
{
    // The sheet's values become the read values, so Fields() shows them, and an Accept that
    // follows sees them as typed.
    displayDuration_ = sheet_.delay;
    fadeSpeed_ = sheet_.fadeSpeed;
    fadeOutLabel_ = ShowTextToQString(sheet_.fadeOut.TextOf(LabelColumn(edition_)));
    fadeInLabel_ = ShowTextToQString(sheet_.fadeIn.TextOf(LabelColumn(edition_)));
    // An empty path loads nothing and keeps the picture already held; the disk is tried only when
    // there is no archive, no entry, or the entry does not decode.
    if (!picturePath_.isEmpty() && !LoadFromArchive(picturePath_)) {
        LoadFromDisk(picturePath_);
    }
    return Fields();
}

QStringList ImagePropertiesLogic::EffectLabels() const
{
    // One label list for the edition, split into items; both combo boxes get the same list.
    return SplitLabelList(TransitionChoice::LabelList(LabelColumn(edition_)));
}

int ImagePropertiesLogic::MatchingItem(const QStringList& items, const QString& label)
{
    return FirstItemStartingWith(items, label);
}

std::optional<FieldFailure<ImagePropertiesCheck>> ImagePropertiesLogic::Read(const ImagePropertiesFields& fields)
{
    // The duration must parse as an integer from kMinDisplayDuration to kMaxDisplayDuration, 50 to
    // 10000; for example, a typed "20" fails here.
    const IntegerFieldReading duration =
        ReadIntegerField(EditionCharacter(edition_), fields.displayDuration, kMinDisplayDuration, kMaxDisplayDuration);
    if (!duration.value) {
        // Returning here leaves every stored value as the previous Read or OpeningFields set it.
        return FieldFailure<ImagePropertiesCheck>{ImagePropertiesCheck::kDisplayDuration, duration.failure};
    }
    displayDuration_ = *duration.value;
    fadeInLabel_ = fields.fadeInLabel;
    fadeOutLabel_ = fields.fadeOutLabel;
    applyToAllSheets_ = fields.applyToAllSheets;
    fadeSpeed_ = fields.fadeSpeed;
    return std::nullopt;
}

ImagePropertiesFields ImagePropertiesLogic::Fields() const
{
    // The duration goes back as digits, for example 3000 as "3000"; the labels go back as typed,
    // not as the matched item.
    return {QString::number(displayDuration_), fadeInLabel_, fadeOutLabel_, applyToAllSheets_,
            fadeSpeed_};
}

QString ImagePropertiesLogic::BrowseInitialName() const
{
    const QString pattern = QStringLiteral("*.*");
    // With no project folder the name is the bare pattern, which ChooseFile also treats as a
    // cancel.
    return projectFolder_.isEmpty() ? pattern : JoinPath(projectFolder_, pattern);
}

bool ImagePropertiesLogic::ChooseFile(const QString& candidate)
{
    // Cleared first, so a cancel reports no refusal.
    refusal_.clear();
    // A cancelled open-file dialog leaves its initial name: nothing was chosen.
    if (candidate == BrowseInitialName()) {
        return false;
    }
    // The file decoded is the one ProjectDiskPath makes of the candidate and the project folder,
    // but the path stored below is the candidate as given.
    OfferedPicture offer = DecodeOfferedPicture(ProjectDiskPath(projectFolder_, candidate), previewSize_,
                                                DisplayFit::kWithin, edition_);
    if (!offer.Usable()) {
        refusal_ = offer.refusal;
        return false;
    }
    // Only a usable offer replaces the picture; a refusal keeps the previous picture and path.
    picture_ = std::move(offer.picture);
    picturePath_ = candidate;
    return true;
}

bool ImagePropertiesLogic::DropFile(const QString& path)
{
    refusal_.clear();
    // The dropped path is decoded as given, and nothing is imported unless it decodes.
    OfferedPicture offer = DecodeOfferedPicture(path, previewSize_, DisplayFit::kWithin, edition_);
    if (!offer.Usable()) {
        refusal_ = offer.refusal;
        return false;
    }
    // A null import_ counts as a failure, the same as an import that returns nothing.
    const std::optional<QString> relative = import_ ? import_(path, projectFolder_) : std::nullopt;
    if (!relative) {
        refusal_ = PictureRefusalText(edition_, path, PictureRefusal::kNotCopied);
        return false;
    }
    picture_ = std::move(offer.picture);
    // The path stored is the import's relative name, not the dropped path.
    picturePath_ = *relative;
    return true;
}

std::optional<FieldFailure<ImagePropertiesCheck>> ImagePropertiesLogic::Accept(const ImagePropertiesFields& fields)
{
    // Read runs first, so a bad duration is reported before a missing picture, and a failure
    // leaves the sheet copy unchanged.
    if (std::optional<FieldFailure<ImagePropertiesCheck>> failure = Read(fields)) {
        return failure;
    }
    // A picture is required even when picturePath_ is set but no picture ever loaded.
    if (!picture_.Loaded()) {
        return FieldFailure<ImagePropertiesCheck>{ImagePropertiesCheck::kBackgroundImage, NoPictureMessage()};
    }
    // A label no entry begins with leaves that effect as it was.
    sheet_.fadeOut.SelectBy(LabelColumn(edition_), QStringToShowText(fadeOutLabel_));
    sheet_.fadeIn.SelectBy(LabelColumn(edition_), QStringToShowText(fadeInLabel_));
    sheet_.delay = displayDuration_;
    // The picture path becomes the sheet's image file, as show text.
    sheet_.imageFile = QStringToShowText(picturePath_);
    // With no speed checked (a show's value outside 0 to 2) the sheet keeps its own.
    if (fadeSpeed_ >= 0 && fadeSpeed_ <= 2) {
        sheet_.fadeSpeed = fadeSpeed_;
    }
    return std::nullopt;
}

QString ImagePropertiesLogic::NoPictureMessage() const
{
    return EditionText(edition_, "Please specify a background image !",
                       "Bitte ein Hintergrundbild angeben !");
}

bool ImagePropertiesLogic::LoadFromArchive(const QString& picturePath)
{
    // No archive means false, and OpeningFields falls back to disk.
    if (archive_ == nullptr) {
        return false;
    }
    const std::optional<std::vector<std::uint8_t>> bytes = archive_->ReadEntry(QStringToShowText(picturePath));
    if (!bytes) {
        return false;
    }
    CPicture decoded;
    // Decoded to fit within previewSize_; a load that reports success but leaves nothing loaded
    // still fails and keeps the old picture.
    if (!decoded.LoadFromMemory(bytes->data(), bytes->size(), previewSize_, DisplayFit::kWithin) ||
        !decoded.Loaded()) {
        return false;
    }
    picture_ = std::move(decoded);
    return true;
}

bool ImagePropertiesLogic::LoadFromDisk(const QString& picturePath)
{
    CPicture decoded;
    // Only the load's own result is checked here, and the path is resolved against the project
    // folder.
    if (!decoded.LoadFromFile(ProjectDiskPath(projectFolder_, picturePath), previewSize_, DisplayFit::kWithin)) {
        return false;
    }
    picture_ = std::move(decoded);
    return true;
}

}  // namespace zelba
