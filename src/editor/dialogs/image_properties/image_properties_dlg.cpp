/*
 * Builds the image-properties window and passes every value through ImagePropertiesLogic. On first
 * show the logic's opening fields fill the controls; Browse, OK and a dropped file read the
 * controls back into the logic, and any failure goes to the duration field or to a message box.
 * The preview draws the picture the logic holds, handed over by address each time the logic takes
 * a new file. Controls are placed in dialog units, and the three speed buttons carry ids 0 to 2,
 * the fadeSpeed value of the fields.
 */
#include "editor/dialogs/image_properties/image_properties_dlg.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFileDialog>
#include <QFileInfo>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>

#include <algorithm>

#include "editor/shared/help_pages.h"
#include "editor/widgets/editor_message_box.h"
#include "editor/shared/editor_title.h"
#include "editor/shared/dropped_file.h"
#include "editor/shared/edition_text.h"
#include "editor/widgets/dialog_controls.h"
#include "editor/dialogs/image_properties/picture_preview.h"
#include "editor/widgets/refusal_box.h"
#include "show/widgets/dialog_units.h"
#include "show/widgets/field_checks.h"

namespace zelba {
namespace {

QComboBox* AddEffectBox(QWidget& dialog, const QRect& rect, const char* name)
{
    auto* box = new QComboBox(&dialog);
    // Editable so that a label not among the items can be shown and typed; NoInsert keeps typed
    // text out of the item list.
    box->setEditable(true);
    box->setInsertPolicy(QComboBox::NoInsert);
    box->setMaxVisibleItems(15);
    box->setGeometry(rect);
    box->setObjectName(QLatin1String(name));
    return box;
}

// Selects the first item that begins with `label`; without one the box shows the label.
void ShowLabel(QComboBox& box, const QString& label)
{
    QStringList items;
    for (int i = 0; i < box.count(); ++i) {
        items << box.itemText(i);
    }
    const int item = ImagePropertiesLogic::MatchingItem(items, label);
    if (item >= 0) {
        box.setCurrentIndex(item);
    } else {
        // The index is cleared before the text is set, so currentText() reads back the label
        // itself.
        box.setCurrentIndex(-1);
        box.setEditText(label);
    }
}

}  // namespace

CImagePropertiesDlg::CImagePropertiesDlg(Edition edition, QWidget* parent)
    : QDialog(parent), logic_(edition)
{
    PrepareDialogTemplate(*this, EditionText(logic_.CurrentEdition(), "Image Properties", "Bildeigenschaften"), 412, 253);
    BuildControls();
    setAcceptDrops(true);
}

void CImagePropertiesDlg::BuildControls()
{
    // Group frames first, so the controls inside them lie above them.
    auto* fading = new QGroupBox(EditionText(logic_.CurrentEdition(), "Fading Duration", "Überblenddauer"), this);
    fading->setGeometry(UnitsRect(258, 66, 147, 50));
    auto* display = new QGroupBox(EditionText(logic_.CurrentEdition(), "Display Duration", "Anzeigedauer"), this);
    display->setGeometry(UnitsRect(258, 122, 147, 78));

    AddLabel(*this, EditionText(logic_.CurrentEdition(), "Background Image:", "Hintergrundbild:"), UnitsRect(7, 7, 120, 8));
    preview_ = new CPicturePreview(this);
    preview_->setGeometry(UnitsRect(7, 17, 240, 164));
    preview_->setObjectName(QStringLiteral("preview"));
    browse_ = AddButton(*this, EditionText(logic_.CurrentEdition(), "Browse Image...", "Bild suchen..."), UnitsRect(7, 186, 70, 14), "browseImage");

    AddLabel(*this, EditionText(logic_.CurrentEdition(), "Fade In Effect:", "Einblendeffekt:"), UnitsRect(258, 7, 147, 8));
    fadeIn_ = AddEffectBox(*this, UnitsRect(258, 17, 147, 13), "fadeIn");
    AddLabel(*this, EditionText(logic_.CurrentEdition(), "Fade Out Effect", "Ausblendeffekt"), UnitsRect(258, 35, 147, 8));
    fadeOut_ = AddEffectBox(*this, UnitsRect(258, 45, 147, 13), "fadeOut");

    fadeSpeed_ = new QButtonGroup(this);
    const char* const speeds[3] = {"quick (~ 0.5 sec.)", "medium  (~ 1 Sek.)", "slow  (~ 1.5 sec)"};
    const char* const germanSpeeds[3] = {"schnell (~ 0,5 Sek.)", "mittel (~ 1 Sek.)", "langsam (~ 1,5 Sek.)"};
    const char* const speedNames[3] = {"quick", "medium", "slow"};
    for (int i = 0; i < 3; ++i) {
        auto* radio = new QRadioButton(EditionText(logic_.CurrentEdition(), speeds[i], germanSpeeds[i]), this);
        radio->setGeometry(UnitsRect(266, 78 + 12 * i, 130, 10));
        radio->setObjectName(QLatin1String(speedNames[i]));
        // Each button's id is its index, so checkedId() in Fields() gives 0, 1 or 2, and -1 when
        // none is checked.
        fadeSpeed_->addButton(radio, i);
    }

    AddLabel(*this, EditionText(logic_.CurrentEdition(), "Display Duration in 1/1000 Seconds", "Anzeigedauer in 1/1000 Sekunden"), UnitsRect(266, 134, 133, 8));
    displayDuration_ = new QLineEdit(this);
    displayDuration_->setGeometry(UnitsRect(266, 146, 50, 13));
    displayDuration_->setObjectName(QStringLiteral("displayDuration"));
    // The hint names the range the duration is checked against.
    AddLabel(*this,
             EditionText(logic_.CurrentEdition(), "%1...%2 \n1000 = 1 Second", "%1...%2 \n1000 = 1 Sekunde")
                 .arg(ImagePropertiesLogic::kMinDisplayDuration)
                 .arg(ImagePropertiesLogic::kMaxDisplayDuration),
             UnitsRect(322, 145, 77, 17));
    QLabel* note = AddLabel(*this, EditionText(logic_.CurrentEdition(), "Display duration starting from output of last text element", "Anzeigedauer ab der Ausgabe des letzten Textelements"),
                            UnitsRect(266, 168, 133, 24));
    note->setWordWrap(true);
    note->setAlignment(Qt::AlignLeft | Qt::AlignTop);

    applyToAll_ = new QCheckBox(EditionText(logic_.CurrentEdition(), "Apply these settings to all of the show's slides ", "Diese Einstellungen für alle Folien der Show übernehmen "), this);
    applyToAll_->setGeometry(UnitsRect(7, 208, 240, 10));
    applyToAll_->setObjectName(QStringLiteral("applyToAll"));

    ok_ = AddButton(*this, QStringLiteral("OK"), UnitsRect(244, 232, 50, 14), "ok");
    ok_->setDefault(true);
    cancel_ = AddButton(*this, EditionText(logic_.CurrentEdition(), "Cancel", "Abbrechen"), UnitsRect(300, 232, 50, 14), "cancel");
    help_ = AddButton(*this, EditionText(logic_.CurrentEdition(), "Help", "Hilfe"), UnitsRect(356, 232, 50, 14), "help");

    QWidget* const order[] = {browse_,
                              fadeIn_,
                              fadeOut_,
                              fadeSpeed_->button(0),
                              fadeSpeed_->button(1),
                              fadeSpeed_->button(2),
                              displayDuration_,
                              applyToAll_,
                              ok_,
                              cancel_,
                              help_};
    // Each control is chained to the next, ten calls for the eleven, so Tab follows the list from
    // Browse to Help.
    for (std::size_t i = 0; i + 1 < std::size(order); ++i) {
        setTabOrder(order[i], order[i + 1]);
    }

    connect(browse_, &QPushButton::clicked, this, &CImagePropertiesDlg::Browse);
    connect(ok_, &QPushButton::clicked, this, &CImagePropertiesDlg::accept);
    connect(cancel_, &QPushButton::clicked, this, &CImagePropertiesDlg::reject);
    // Help opens nothing here; it emits HelpRequested with the guide page for whoever is
    // connected.
    connect(help_, &QPushButton::clicked, this,
            [this] { emit HelpRequested(HelpPages::GuidePage()); });
}

void CImagePropertiesDlg::SetFields(const ImagePropertiesFields& fields)
{
    displayDuration_->setText(fields.displayDuration);
    ShowLabel(*fadeIn_, fields.fadeInLabel);
    ShowLabel(*fadeOut_, fields.fadeOutLabel);
    applyToAll_->setChecked(fields.applyToAllSheets);
    // A speed outside the three leaves every radio button cleared.
    fadeSpeed_->setExclusive(false);
    for (int i = 0; i < 3; ++i) {
        fadeSpeed_->button(i)->setChecked(i == fields.fadeSpeed);
    }
    fadeSpeed_->setExclusive(true);
}

ImagePropertiesFields CImagePropertiesDlg::Fields() const
{
    // The order follows ImagePropertiesFields: duration text, fade-in and fade-out labels,
    // apply-to-all and speed id; an editable box's currentText() is its edit text, typed or
    // selected.
    return {displayDuration_->text(), fadeIn_->currentText(), fadeOut_->currentText(),
            applyToAll_->isChecked(), fadeSpeed_->checkedId()};
}

QString CImagePropertiesDlg::ChooseImageFile(QWidget* parent, const QString& initialName,
                                             const QString& nameFilter)
{
    QFileDialog dialog(parent, QString(), QFileInfo(initialName).path(), nameFilter);
    dialog.setFileMode(QFileDialog::ExistingFile);
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    dialog.setOption(QFileDialog::HideNameFilterDetails);
    // Cancel or an empty selection returns the name unchanged, so the caller gets back what it
    // passed.
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) {
        return initialName;
    }
    return dialog.selectedFiles().first();
}

void CImagePropertiesDlg::showEvent(QShowEvent* event)
{
    // Filling runs before the base handler, so the controls hold their values when the window
    // first appears.
    OpenOnce();
    QDialog::showEvent(event);
}

void CImagePropertiesDlg::OpenOnce()
{
    // Later shows, after a hide, keep the controls as they are.
    if (opened_) {
        return;
    }
    opened_ = true;
    // Pictures are decoded for the preview's drawing area, inside its one-pixel frame.
    logic_.SetPreviewSize(QSize(std::max(1, preview_->width() - 2), std::max(1, preview_->height() - 2)));
    const ImagePropertiesFields fields = logic_.OpeningFields();
    const QStringList labels = logic_.EffectLabels();
    // Both boxes get the labels before SetFields, because ShowLabel looks for a label among the
    // items already in the box.
    for (QComboBox* box : {fadeIn_, fadeOut_}) {
        box->clear();
        box->addItems(labels);
    }
    SetFields(fields);
    // The preview is given the address of the logic's picture; the logic is a member, so it lives
    // as long as the dialog.
    preview_->SetPicture(&logic_.Picture());
}

bool CImagePropertiesDlg::ReadControls()
{
    // Fields() is passed as the controls stand now; a failure is shown and false tells Browse not
    // to refill the controls.
    if (const std::optional<FieldFailure<ImagePropertiesCheck>> failure = logic_.Read(Fields())) {
        ShowFailure(*failure);
        return false;
    }
    return true;
}

void CImagePropertiesDlg::ShowFailure(const FieldFailure<ImagePropertiesCheck>& failure)
{
    // Only a display-duration failure has a field to return to; every other failure shows as a
    // message without an icon.
    if (failure.control == ImagePropertiesCheck::kDisplayDuration) {
        ReportEditorFieldFailure(*displayDuration_, failure.message);
        return;
    }
    ShowEditorMessage(this, QMessageBox::NoIcon, failure.message);
}

void CImagePropertiesDlg::Browse()
{
    // A duration that does not read is reported, and the controls stay as the user left
    // them; browsing goes on either way.
    const bool read = ReadControls();
    // The chooser starts from the logic's browse name and filters by the offered picture types.
    const QString candidate = chooser_(this, logic_.BrowseInitialName(), CImageFileFilter::NameFilter(logic_.CurrentEdition()));
    // ChooseFile reports whether the picture changed; only then is the preview handed it again.
    if (logic_.ChooseFile(candidate)) {
        preview_->SetPicture(&logic_.Picture());
    }
    if (read) {
        SetFields(logic_.Fields());
    }
    // Whatever refusal the logic holds after choosing is shown last, once the controls are up to
    // date.
    ShowRefusal(this, logic_.Refusal());
}

void CImagePropertiesDlg::accept()
{
    // Accept checks the controls as they stand; a failure keeps the dialog open.
    if (const std::optional<FieldFailure<ImagePropertiesCheck>> failure = logic_.Accept(Fields())) {
        ShowFailure(*failure);
        return;
    }
    QDialog::accept();
}

void CImagePropertiesDlg::dragEnterEvent(QDragEnterEvent* event)
{
    // A drag without a file is left unaccepted, so no drop is offered.
    if (!FirstDroppedFile(event->mimeData()).isEmpty()) {
        event->acceptProposedAction();
    }
}

void CImagePropertiesDlg::dropEvent(QDropEvent* event)
{
    const QString path = FirstDroppedFile(event->mimeData());
    if (path.isEmpty()) {
        return;
    }
    event->acceptProposedAction();
    // DropFile reports whether the dropped file became the picture; the drop itself is accepted
    // either way.
    if (logic_.DropFile(path)) {
        preview_->SetPicture(&logic_.Picture());
    }
    // The window is repainted at once, so the new picture shows before any refusal appears.
    repaint();
    ShowRefusalLater(this, logic_.Refusal());
}

}  // namespace zelba
