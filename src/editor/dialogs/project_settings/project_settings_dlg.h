// The project settings dialog ("Create New Project"): project folder, background sound,
// player window size and colour, how the show runs and ends, and the contact lines. It
// shows the values and passes every press to ProjectSettingsLogic; the caller sets the
// values, runs it and reads them back on OK.
#pragma once

#include <QDialog>

#include <optional>

#include "editor/dialogs/project_settings/project_settings_choosers.h"
#include "editor/dialogs/project_settings/project_settings_logic.h"
#include "editor/shared/edition.h"

class QButtonGroup;
class QLineEdit;
class QPushButton;

namespace zelba {

class SettingsStore;

class CProjectSettingsDlg : public QDialog {
    Q_OBJECT

public:
    // `store` keeps the contact lines from one project to the next.
    CProjectSettingsDlg(SettingsStore& store, QWidget* parent, Edition edition);

    void SetFields(const ProjectSettingsFields& fields);
    // The values as last read; after OK, what the author confirmed.
    const ProjectSettingsFields& Fields() const { return logic_.Fields(); }

    // The dialogs and checks behind the buttons, replaceable by the caller.
    void SetFolderChooser(FolderChooser chooser) { folderChooser_ = std::move(chooser); }
    void SetSoundFileChooser(SoundFileChooser chooser) { soundChooser_ = std::move(chooser); }
    void SetColourChooser(ColourChooser chooser) { colourChooser_ = std::move(chooser); }
    void SetContactEditor(ContactEditor editor) { contactEditor_ = std::move(editor); }
    void SetSoundJudge(SoundJudge judge) { logic_.SetSoundJudge(std::move(judge)); }
    void SetFolderCheck(FolderCheck check) { logic_.SetFolderCheck(std::move(check)); }

    // OK: the checks of the logic; the dialog closes only when they pass.
    void accept() override;

signals:
    // The Help button asks for the editor's help page.
    void HelpRequested(const QString& page);

private:
    void CreateControls(Edition edition);
    void ConnectControls();

    ProjectSettingsControls ReadControls() const;
    void WriteControls();
    QLineEdit& SizeEdit(SizeField field) const;
    void ShowMessage(const QString& text);
    // A failed reading: its message, then the values go back into the controls and the
    // failed field keeps the focus with its text selected.
    void WriteBackAfter(const std::optional<FieldFailure<SizeField>>& failure);

    void BrowseFolder();
    void BrowseSound();
    void SelectColour();
    void EditContact();

    ProjectSettingsLogic logic_;
    FolderChooser folderChooser_ = ChooseProjectFolder;
    SoundFileChooser soundChooser_;
    ColourChooser colourChooser_ = RunShowColourDialog;
    ContactEditor contactEditor_;

    QLineEdit* folder_ = nullptr;
    QPushButton* folderBrowse_ = nullptr;
    QLineEdit* sound_ = nullptr;
    QPushButton* soundBrowse_ = nullptr;
    QLineEdit* width_ = nullptr;
    QLineEdit* height_ = nullptr;
    QPushButton* selectColour_ = nullptr;
    QButtonGroup* loop_ = nullptr;
    QButtonGroup* termination_ = nullptr;
    QPushButton* contact_ = nullptr;
    QPushButton* ok_ = nullptr;
    QPushButton* cancel_ = nullptr;
    QPushButton* help_ = nullptr;
};

}  // namespace zelba
