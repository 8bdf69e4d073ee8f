/*
 * Builds the project settings window from fixed dialog-unit rectangles and passes every press to
 * ProjectSettingsLogic, which owns the values. Most handlers read the controls into a
 * ProjectSettingsControls and let the logic take them in. The logic may couple the radio groups or
 * fail on a size field, and the handler then writes the logic's values back with WriteControls.
 * The choosers are function members that a caller can swap before exec. The contact editor and the
 * sound chooser are built in the constructor because they need the store or the edition. OK closes
 * the dialog only when the logic's Accept says so.
 */
#include "editor/dialogs/project_settings/project_settings_dlg.h"

#include <QButtonGroup>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>

#include "editor/widgets/editor_message_box.h"
#include "editor/shared/editor_title.h"
#include "editor/shared/help_pages.h"
#include "editor/widgets/dialog_controls.h"
#include "editor/dialogs/project_settings/project_settings_texts.h"
#include "show/widgets/dialog_units.h"
#include "show/widgets/field_checks.h"
#include "editor/shared/edition.h"

namespace zelba {

CProjectSettingsDlg::CProjectSettingsDlg(SettingsStore& store, QWidget* parent, Edition edition)
    : QDialog(parent), logic_(edition), contactEditor_(ContactDialogOn(store, edition))
{
    // Built here because it needs the edition; the folder and colour choosers start from the
    // defaults given with the members.
    soundChooser_ = [edition](QWidget* owner, const QString& startFolder) {
        return ChooseSoundFile(owner, startFolder, edition);
    };
    PrepareDialogTemplate(*this, ProjectSettingsTexts::Title(edition), 348, 269);
    CreateControls(edition);
    ConnectControls();
    // Runs after the controls exist, since it writes into them; it fills in the defaults and sets
    // whether the folder can be edited.
    SetFields(ProjectSettingsFields{});
}

// The controls in the order the Tab key visits them.
void CProjectSettingsDlg::CreateControls(Edition edition)
{
    // Each rectangle is given in dialog units and converted by UnitsRect.
    AddLabel(*this, EditionText(edition, "Define the folder in which you would like the zelba project to be created", "Legen Sie den Ordner fest, in dem das Zelba-Projekt erstellt werden soll"),
             UnitsRect(7, 7, 334, 8));
    folder_ = AddEdit(*this, UnitsRect(7, 18, 272, 13), "folder");
    folderBrowse_ = AddButton(*this, EditionText(edition, "Browse...", "Suchen..."), UnitsRect(286, 17, 55, 14), "folderBrowse");

    AddLabel(*this, EditionText(edition, "Background Sound (wav,mid,mp3)", "Hintergrundmusik (wav, mid, mp3)"), UnitsRect(7, 38, 200, 8));
    sound_ = AddEdit(*this, UnitsRect(7, 49, 272, 13), "sound");
    soundBrowse_ = AddButton(*this, EditionText(edition, "Browse...", "Suchen..."), UnitsRect(286, 48, 55, 14), "soundBrowse");

    AddGroupBox(*this, EditionText(edition, "Player Window", "Player-Fenster"), UnitsRect(7, 70, 334, 56));
    AddLabel(*this, EditionText(edition, "Window Size", "Fenstergröße"), UnitsRect(15, 85, 50, 8));
    AddLabel(*this, EditionText(edition, "Width", "Breite"), UnitsRect(70, 85, 24, 8));
    width_ = AddEdit(*this, UnitsRect(96, 83, 30, 13), "width");
    AddLabel(*this, QStringLiteral("(40..640 Pixel)"), UnitsRect(130, 85, 60, 8));
    AddLabel(*this, EditionText(edition, "Height", "Höhe"), UnitsRect(70, 104, 24, 8));
    height_ = AddEdit(*this, UnitsRect(96, 102, 30, 13), "height");
    AddLabel(*this, QStringLiteral("(30..480 Pixel)"), UnitsRect(130, 104, 60, 8));
    AddLabel(*this, EditionText(edition, "Background Color:", "Hintergrundfarbe:"), UnitsRect(212, 85, 80, 8));
    selectColour_ = AddButton(*this, EditionText(edition, "Select Color...", "Farbe wählen..."), UnitsRect(212, 101, 64, 14), "selectColour");

    AddGroupBox(*this, EditionText(edition, "Show Control", "Ablaufsteuerung"), UnitsRect(7, 131, 334, 70));
    AddLabel(*this, EditionText(edition, "Zelba Control", "Zelba-Steuerung"), UnitsRect(15, 145, 100, 8));
    loop_ = new QButtonGroup(this);
    // The button id is the enum's value, and that is how CheckedValue and CheckValue map between
    // button and value.
    AddRadio(*this, *loop_, static_cast<int>(Loop::kOnce), EditionText(edition, "Run zelba once", "Zelba einmal abspielen"),
             UnitsRect(21, 157, 140, 10), "runOnce");
    AddRadio(*this, *loop_, static_cast<int>(Loop::kEndless), EditionText(edition, "Run zelba in an endless loop", "Zelba in einer Endlosschleife abspielen"), UnitsRect(21, 170, 140, 10),
             "endlessLoop");
    AddLabel(*this, EditionText(edition, "End the zelba after the following event:", "Zelba nach folgendem Ereignis beenden:"), UnitsRect(170, 145, 165, 8));
    termination_ = new QButtonGroup(this);
    // The termination group works the same way, with one id for each Termination option shown.
    AddRadio(*this, *termination_, static_cast<int>(Termination::kAfterLastImage),
             EditionText(edition, "Automatically after the last image", "Automatisch nach dem letzten Bild"), UnitsRect(176, 157, 160, 10), "afterLastImage");
    AddRadio(*this, *termination_, static_cast<int>(Termination::kWhenSoundIsOver),
             EditionText(edition, "Automatically when the sound file is over", "Automatisch am Ende der Sounddatei"),
             UnitsRect(176, 170, 160, 10), "whenSoundIsOver");
    AddRadio(*this, *termination_, static_cast<int>(Termination::kByUser), EditionText(edition, "Manually by the user", "Manuell durch den Benutzer"), UnitsRect(176, 183, 160, 10),
             "byUser");

    AddGroupBox(*this, EditionText(edition, "Your Contact and Copyright Informations", "Ihre Kontakt- und Copyright-Informationen"), UnitsRect(7, 206, 334, 34));
    contact_ = AddButton(*this, EditionText(edition, "Enter Contakt Informations...", "Kontaktinformationen eingeben..."),
                         UnitsRect(15, 219, 120, 14), "contact");

    ok_ = AddButton(*this, QStringLiteral("OK"), UnitsRect(177, 248, 50, 14), "ok");
    // OK is the default button, so Enter in a line edit runs accept.
    ok_->setDefault(true);
    cancel_ = AddButton(*this, EditionText(edition, "Cancel", "Abbrechen"), UnitsRect(234, 248, 50, 14), "cancel");
    help_ = AddButton(*this, EditionText(edition, "Help", "Hilfe"), UnitsRect(291, 248, 50, 14), "help");
}

void CProjectSettingsDlg::ConnectControls()
{
    connect(folderBrowse_, &QPushButton::clicked, this, &CProjectSettingsDlg::BrowseFolder);
    connect(soundBrowse_, &QPushButton::clicked, this, &CProjectSettingsDlg::BrowseSound);
    connect(selectColour_, &QPushButton::clicked, this, &CProjectSettingsDlg::SelectColour);
    connect(contact_, &QPushButton::clicked, this, &CProjectSettingsDlg::EditContact);
    connect(ok_, &QPushButton::clicked, this, &CProjectSettingsDlg::accept);
    connect(cancel_, &QPushButton::clicked, this, &CProjectSettingsDlg::reject);
    // The Help button only emits a signal; whoever owns the dialog decides how the guide page is
    // shown.
    connect(help_, &QPushButton::clicked, this,
            [this] { emit HelpRequested(HelpPages::GuidePage()); });
    // Only these three presses couple the groups; "Run zelba once" and "Manually by the
    // user" change nothing else.
    connect(loop_->button(static_cast<int>(Loop::kEndless)), &QAbstractButton::clicked, this,
            [this] { WriteBackAfter(logic_.PressEndlessLoop(ReadControls())); });
    // Both automatic ends are wired to the same handler, which also forces the loop to run once.
    for (const Termination automatic : {Termination::kAfterLastImage, Termination::kWhenSoundIsOver}) {
        connect(termination_->button(static_cast<int>(automatic)), &QAbstractButton::clicked, this,
                [this] { WriteBackAfter(logic_.PressAutomaticEnd(ReadControls())); });
    }
}

void CProjectSettingsDlg::SetFields(const ProjectSettingsFields& fields)
{
    logic_.SetFields(fields);
    WriteControls();
    // The folder edit and its Browse button are enabled together, as the logic decides.
    folder_->setEnabled(logic_.FolderEditable());
    folderBrowse_->setEnabled(logic_.FolderEditable());
}

namespace {

// A group with no button checked (a value from a show that none stands for) keeps the value.
template <typename Value>
Value CheckedValue(const QButtonGroup& group, Value current)
{
    // checkedId is -1 when no button is checked.
    const int id = group.checkedId();
    return id < 0 ? current : static_cast<Value>(id);
}

template <typename Value>
void CheckValue(QButtonGroup& group, Value value)
{
    // An exclusive group will not let its checked button be unchecked, so exclusivity is switched
    // off for a moment. A value with no button thus leaves the group empty rather than showing an
    // earlier choice.
    if (QAbstractButton* button = group.button(static_cast<int>(value))) {
        button->setChecked(true);
    } else if (QAbstractButton* checked = group.checkedButton()) {
        group.setExclusive(false);
        checked->setChecked(false);
        group.setExclusive(true);
    }
}

}  // namespace

ProjectSettingsControls CProjectSettingsDlg::ReadControls() const
{
    // The brace list follows the member order of ProjectSettingsControls, height before width.
    return {height_->text(),
            width_->text(),
            folder_->text(),
            sound_->text(),
            CheckedValue(*termination_, logic_.Fields().termination),
            CheckedValue(*loop_, logic_.Fields().loop)};
}

void CProjectSettingsDlg::WriteControls()
{
    // Everything is taken from the logic, so values it changed, such as a chosen folder or a
    // coupled radio, reach the controls.
    const ProjectSettingsControls controls = logic_.OpeningFields();
    height_->setText(controls.height);
    width_->setText(controls.width);
    folder_->setText(controls.folder);
    sound_->setText(controls.sound);
    CheckValue(*termination_, controls.termination);
    CheckValue(*loop_, controls.loop);
}

QLineEdit& CProjectSettingsDlg::SizeEdit(SizeField field) const
{
    // Any field other than kHeight maps to the width edit.
    return field == SizeField::kHeight ? *height_ : *width_;
}

void CProjectSettingsDlg::ShowMessage(const QString& text)
{
    ShowEditorMessage(this, QMessageBox::Warning, text);
}

void CProjectSettingsDlg::WriteBackAfter(const std::optional<FieldFailure<SizeField>>& failure)
{
    // The message comes first, while the controls still hold the text that failed.
    if (failure) {
        ReportEditorFieldFailure(SizeEdit(failure->control), failure->message);
    }
    WriteControls();
    if (failure) {
        // Selecting after WriteControls matters: setText there drops any earlier selection, so the
        // field rewritten from the logic ends up fully selected.
        SizeEdit(failure->control).selectAll();
    }
}

void CProjectSettingsDlg::BrowseFolder()
{
    // The chooser opens even when a size fails. The folder is then not taken from the field,
    // because ReadControls stops first, so the chooser starts at the earlier folder.
    const std::optional<FieldFailure<SizeField>> failure = logic_.BeginFolderBrowse(ReadControls());
    if (failure) {
        ReportEditorFieldFailure(SizeEdit(failure->control), failure->message);
    }
    logic_.EndFolderBrowse(folderChooser_(this, logic_.FolderRequest()));
    WriteControls();
    if (failure) {
        SizeEdit(failure->control).selectAll();
    }
}

void CProjectSettingsDlg::BrowseSound()
{
    // The chooser runs before the controls are read; EndSoundBrowse reads them and then lets the
    // chosen path replace the sound field.
    const std::optional<QString> chosen = soundChooser_(this, logic_.SoundBrowseStartFolder());
    const SoundBrowseOutcome outcome = logic_.EndSoundBrowse(ReadControls(), chosen);
    WriteBackAfter(outcome.failure);
    // Any warning comes after the controls are updated, so the chosen path is already visible
    // behind it.
    if (!outcome.warning.isEmpty()) {
        ShowMessage(outcome.warning);
    }
}

void CProjectSettingsDlg::SelectColour()
{
    // No control shows the colour, so nothing is written back; a cancel keeps the old colour.
    if (const std::optional<Colour> colour = colourChooser_(this, logic_.Fields().backgroundColour)) {
        logic_.SetBackgroundColour(*colour);
    }
}

void CProjectSettingsDlg::EditContact()
{
    // The editor gets the project's contact fields; only OK replaces them in the logic.
    if (const std::optional<ContactFields> contact = contactEditor_(this, logic_.Fields().contact)) {
        logic_.SetContact(*contact);
    }
}

void CProjectSettingsDlg::accept()
{
    const OkOutcome outcome = logic_.Accept(ReadControls());
    // The logic's Accept yields at most one message. A message with a focus field goes to that
    // size edit, and any other goes to a warning box.
    for (const OkOutcome::Message& message : outcome.messages) {
        if (message.focus) {
            ReportEditorFieldFailure(SizeEdit(*message.focus), message.text);
        } else {
            ShowMessage(message.text);
        }
    }
    // On failure the dialog stays open with the controls as typed; they are not rewritten.
    if (outcome.accepted) {
        QDialog::accept();
    }
}

}  // namespace zelba
