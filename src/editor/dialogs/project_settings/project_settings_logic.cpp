/*
 * Holds the project settings as ProjectSettingsFields and applies the dialog's rules to them. The
 * size fields are read within fixed ranges, two radio presses couple the loop and termination
 * groups, and OK checks the sizes, then the folder. Each press method first takes in the shown
 * controls through ReadControls, so a caller must pass the current control texts before the logic
 * adds its own change. CheckProjectFolder grades a folder by whether it exists and by its
 * permissions.
 */
#include "editor/dialogs/project_settings/project_settings_logic.h"

#include <QFile>
#include <QFileInfo>

#include <unistd.h>

#include "editor/dialogs/project_settings/project_settings_texts.h"
#include "editor/shared/opened_folders.h"
#include "show/widgets/field_checks.h"
#include "editor/shared/edition.h"

namespace zelba {

namespace {

// Player window limits in pixels, matching the ranges that the dialog's labels show.
constexpr int kMinHeight = 30;
constexpr int kMaxHeight = 480;
constexpr int kMinWidth = 40;
constexpr int kMaxWidth = 640;

}  // namespace

ProjectFolderState CheckProjectFolder(const QString& folder)
{
    if (folder.isEmpty() || !QFileInfo(folder).isDir()) {
        return ProjectFolderState::kMissing;
    }
    // Listing needs read, creating files needs write and search permission.
    const QByteArray path = QFile::encodeName(folder);
    // Missing read or search permission is checked before missing write, so a folder lacking both
    // is reported as kNoAccess.
    if (::access(path.constData(), R_OK | X_OK) != 0) {
        return ProjectFolderState::kNoAccess;
    }
    if (::access(path.constData(), W_OK) != 0) {
        return ProjectFolderState::kReadOnly;
    }
    return ProjectFolderState::kUsable;
}

ProjectSettingsLogic::ProjectSettingsLogic(Edition edition) : edition_(edition) {}

ProjectSettingsControls ProjectSettingsLogic::OpeningFields() const
{
    // Values go in the member order of ProjectSettingsControls, height first.
    return {QString::number(fields_.windowHeight),
            QString::number(fields_.windowWidth),
            ShownFolderPath(fields_.projectFolder),
            fields_.sound,
            fields_.termination,
            fields_.loop};
}

std::optional<FieldFailure<SizeField>> ProjectSettingsLogic::ReadControls(const ProjectSettingsControls& controls)
{
    const IntegerFieldReading height = ReadIntegerField(EditionCharacter(edition_), controls.height, kMinHeight, kMaxHeight);
    // Each failure returns at once. With height "500" nothing is stored. With height "300" and
    // width "abc", the height becomes 300 while the width, folder, sound and both groups keep
    // their earlier values.
    if (!height.value) {
        return FieldFailure<SizeField>{SizeField::kHeight, height.failure};
    }
    fields_.windowHeight = *height.value;
    const IntegerFieldReading width = ReadIntegerField(EditionCharacter(edition_), controls.width, kMinWidth, kMaxWidth);
    if (!width.value) {
        return FieldFailure<SizeField>{SizeField::kWidth, width.failure};
    }
    fields_.windowWidth = *width.value;
    // A folder opened by its bytes is shown by its name; the field left as shown keeps it.
    if (controls.folder != ShownFolderPath(fields_.projectFolder)) {
        fields_.projectFolder = controls.folder;
    }
    fields_.sound = controls.sound;
    fields_.termination = controls.termination;
    fields_.loop = controls.loop;
    return std::nullopt;
}

std::optional<FieldFailure<SizeField>> ProjectSettingsLogic::PressEndlessLoop(const ProjectSettingsControls& controls)
{
    std::optional<FieldFailure<SizeField>> failure = ReadControls(controls);
    // Applied even when reading failed. In that case the loop keeps its earlier value, so the
    // dialog's write-back puts the loop radio back while termination shows kByUser.
    fields_.termination = Termination::kByUser;
    return failure;
}

std::optional<FieldFailure<SizeField>> ProjectSettingsLogic::PressAutomaticEnd(const ProjectSettingsControls& controls)
{
    std::optional<FieldFailure<SizeField>> failure = ReadControls(controls);
    // Likewise, an automatic end forces kOnce whether or not the reading succeeded.
    fields_.loop = Loop::kOnce;
    return failure;
}

std::optional<FieldFailure<SizeField>> ProjectSettingsLogic::BeginFolderBrowse(const ProjectSettingsControls& controls)
{
    return ReadControls(controls);
}

FolderChooserRequest ProjectSettingsLogic::FolderRequest() const
{
    return {ProjectSettingsTexts::FolderChooserTitle(edition_), ProjectSettingsTexts::FolderChooserPrompt(edition_),
            fields_.projectFolder, edition_};
}

void ProjectSettingsLogic::EndFolderBrowse(const std::optional<QString>& chosenFolder)
{
    // A cancelled choice leaves the folder as it is, including a folder just read from the field.
    if (chosenFolder) {
        fields_.projectFolder = *chosenFolder;
    }
}

SoundBrowseOutcome ProjectSettingsLogic::EndSoundBrowse(const ProjectSettingsControls& controls,
                                                        const std::optional<QString>& chosenPath)
{
    SoundBrowseOutcome outcome;
    outcome.failure = ReadControls(controls);
    // The chosen path is set after ReadControls, so it replaces whatever the sound field held;
    // only a chosen non-empty path is judged and may produce a warning.
    if (chosenPath && !chosenPath->isEmpty()) {
        fields_.sound = *chosenPath;
        outcome.warning = SoundVerdictMessage(soundJudge_(*chosenPath), *chosenPath, edition_);
    }
    return outcome;
}

OkOutcome ProjectSettingsLogic::Accept(const ProjectSettingsControls& controls)
{
    OkOutcome outcome;
    // A size field that does not read stops OK at its own message: the folder has not
    // been read then, and a second message about it would be wrong.
    if (const std::optional<FieldFailure<SizeField>> failure = ReadControls(controls)) {
        outcome.messages.push_back({failure->message, failure->control});
        return outcome;
    }
    // Each check pushes one message and returns, so the outcome never carries more than one
    // message.
    if (fields_.projectFolder.isEmpty()) {
        outcome.messages.push_back({ProjectSettingsTexts::NoFolder(edition_), std::nullopt});
        return outcome;
    }
    // folderCheck_ decides the folder's state, and only kUsable lets OK go on.
    switch (folderCheck_(fields_.projectFolder)) {
    case ProjectFolderState::kUsable:
        break;
    case ProjectFolderState::kMissing:
        outcome.messages.push_back({ProjectSettingsTexts::FolderMissing(edition_), std::nullopt});
        return outcome;
    case ProjectFolderState::kReadOnly:
        outcome.messages.push_back({ProjectSettingsTexts::FolderReadOnly(edition_, fields_.projectFolder), std::nullopt});
        return outcome;
    case ProjectFolderState::kNoAccess:
        outcome.messages.push_back({ProjectSettingsTexts::FolderNoAccess(edition_, fields_.projectFolder), std::nullopt});
        return outcome;
    }
    if (const std::optional<FieldFailure<SizeField>> failure = ReadControls(controls)) {
        outcome.messages.push_back({failure->message, failure->control});
        return outcome;
    }
    outcome.accepted = true;
    return outcome;
}

}  // namespace zelba
