// The rules of the project settings dialog, apart from its window: reading the controls
// with their checks, the coupling of the two radio groups, the two Browse buttons, the
// colour and contact values, and the checks of OK. The dialog passes every press here and
// shows what comes back.
#pragma once

#include <QString>

#include <functional>
#include <optional>
#include <vector>

#include "editor/document/project_settings_fields.h"
#include "editor/dialogs/project_settings/sound_judgement.h"
#include "editor/shared/field_failure.h"
#include "show/effect_catalogue.h"
#include "editor/shared/edition.h"

namespace zelba {

// What the controls hold: the size fields as typed, the radio groups as set.
struct ProjectSettingsControls {
    QString height;
    QString width;
    QString folder;
    QString sound;
    Termination termination = Termination::kByUser;
    Loop loop = Loop::kOnce;

    bool operator==(const ProjectSettingsControls&) const = default;
};

// The fields whose reading can fail.
enum class SizeField { kHeight, kWidth };

// What OK does: the messages it shows, in order, and whether the dialog then closes.
struct OkOutcome {
    struct Message {
        QString text;
        std::optional<SizeField> focus;  // the field that takes the focus afterwards

        bool operator==(const Message&) const = default;
    };
    std::vector<Message> messages;
    bool accepted = false;
};

// What the folder Browse button asks of the folder chooser.
struct FolderChooserRequest {
    QString title;
    QString prompt;
    QString startFolder;
    Edition edition = kBuildEdition;
};

// What the sound Browse button shows after the file dialog.
struct SoundBrowseOutcome {
    std::optional<FieldFailure<SizeField>> failure;
    QString warning;  // why the chosen file will not play; empty when it will
};

// What a project folder is to the editor: usable when it can be listed and written into.
enum class ProjectFolderState { kUsable, kMissing, kReadOnly, kNoAccess };
ProjectFolderState CheckProjectFolder(const QString& folder);
using FolderCheck = std::function<ProjectFolderState(const QString& folder)>;

class ProjectSettingsLogic {
public:
    explicit ProjectSettingsLogic(Edition edition);

    void SetFields(const ProjectSettingsFields& fields) { fields_ = fields; }
    const ProjectSettingsFields& Fields() const { return fields_; }
    void SetFolderCheck(FolderCheck check) { folderCheck_ = std::move(check); }
    void SetSoundJudge(SoundJudge judge) { soundJudge_ = std::move(judge); }

    // What the controls show for the values.
    ProjectSettingsControls OpeningFields() const;
    // An open project cannot move: its folder field and folder Browse are disabled.
    bool FolderEditable() const { return !fields_.existingProject; }

    // Reads the controls into the values in the order height, width, folder, sound,
    // termination, loop; a failing field stops the reading, the values read before it
    // are kept.
    std::optional<FieldFailure<SizeField>> ReadControls(const ProjectSettingsControls& controls);

    // "Run zelba in an endless loop": reads the controls and lets the show end by the
    // user. The controls then show OpeningFields().
    std::optional<FieldFailure<SizeField>> PressEndlessLoop(const ProjectSettingsControls& controls);
    // "Automatically after the last image" or "... when the sound file is over": reads
    // the controls and lets the show run once. The controls then show OpeningFields().
    std::optional<FieldFailure<SizeField>> PressAutomaticEnd(const ProjectSettingsControls& controls);

    // Folder Browse: reads the controls, then asks the chooser (FolderRequest()); its
    // answer goes to EndFolderBrowse, after which the controls show OpeningFields().
    std::optional<FieldFailure<SizeField>> BeginFolderBrowse(const ProjectSettingsControls& controls);
    FolderChooserRequest FolderRequest() const;
    void EndFolderBrowse(const std::optional<QString>& chosenFolder);

    // Sound Browse: the file dialog starts in the project folder; whatever it answers the
    // controls are read, a path it returned becomes the sound and is judged. The controls
    // then show OpeningFields().
    QString SoundBrowseStartFolder() const { return fields_.projectFolder; }
    SoundBrowseOutcome EndSoundBrowse(const ProjectSettingsControls& controls,
                                      const std::optional<QString>& chosenPath);

    void SetBackgroundColour(Colour colour) { fields_.backgroundColour = colour; }
    void SetContact(const ContactFields& contact) { fields_.contact = contact; }

    // OK: reads the controls (a failing size field shows its one message and the dialog
    // stays open), refuses an empty folder and one that cannot be used, saying why, then
    // reads the controls once more and closes only when that reading passes.
    OkOutcome Accept(const ProjectSettingsControls& controls);

private:
    Edition edition_;
    ProjectSettingsFields fields_;
    FolderCheck folderCheck_ = CheckProjectFolder;
    SoundJudge soundJudge_ = JudgeSoundFile;
};

}  // namespace zelba
