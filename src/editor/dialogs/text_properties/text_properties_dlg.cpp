/*
 * Lays out the text properties dialog at fixed rectangles and leaves all reading and checking to
 * TextPropertiesLogic. The constructor builds the controls, names them, sets the tab order,
 * installs the default font and colour dialog callbacks and fills the controls from
 * logic_.OpeningFields(). The font and colour buttons change logic_'s working copy as soon as a
 * choice is made. The other controls are read only on OK, when accept hands Fields() to
 * logic_.Accept and then either closes or points at the refused edit. The button lambdas read
 * fontDialog_ and colourDialog_ at each click, so SetFontDialog and SetColourDialog take effect
 * even after construction.
 */
#include "editor/dialogs/text_properties/text_properties_dlg.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include <iterator>

#include "editor/shared/help_pages.h"
#include "editor/widgets/editor_message_box.h"
#include "editor/shared/edition_text.h"
#include "editor/widgets/dialog_controls.h"
#include "editor/shared/editor_title.h"
#include "show/widgets/dialog_units.h"
#include "show/widgets/field_checks.h"

namespace zelba {
CTextPropertiesDlg::CTextPropertiesDlg(const TextRecord& text, Edition edition, QWidget* parent)
    : QDialog(parent), logic_(text, edition)
{
    PrepareDialogTemplate(*this, EditionText(edition, "Insert / Edit Text", "Text einfügen / bearbeiten"), kWidthUnits, kHeightUnits);

    auto* position = new QGroupBox(EditionText(edition, "Text Position", "Textposition"), this);
    position->setGeometry(UnitsRect(7, 7, 334, 36));
    AddLabel(*this, QStringLiteral("x-Position:"), UnitsRect(16, 23, 40, 8));
    xPosition_ = AddEdit(*this, UnitsRect(58, 21, 44, 12));
    AddLabel(*this, QStringLiteral("Pixel"), UnitsRect(106, 23, 24, 8));
    AddLabel(*this, QStringLiteral("y-Position:"), UnitsRect(150, 23, 40, 8));
    yPosition_ = AddEdit(*this, UnitsRect(192, 21, 44, 12));
    AddLabel(*this, QStringLiteral("Pixel"), UnitsRect(240, 23, 24, 8));

    AddLabel(*this, QStringLiteral("Text"), UnitsRect(12, 54, 60, 8));
    text_ = AddEdit(*this, UnitsRect(12, 64, 324, 12));
    selectFont_ = AddButton(*this, EditionText(edition, "Select Font...", "Schriftart wählen..."), UnitsRect(12, 84, 64, 14));
    fontColour_ = AddButton(*this, EditionText(edition, "Font Color...", "Schriftfarbe..."), UnitsRect(82, 84, 64, 14));
    // The player's outline effect: a white copy up-left and a black one down-right.
    outline_ = AddCheckBox(*this,
                           EditionText(logic_.CurrentEdition(), "Outline (light and dark edge)",
                                       "Umriss (heller und dunkler Rand)"),
                           UnitsRect(156, 86, 180, 10));

    AddLabel(*this, QStringLiteral("Text-Animation:"), UnitsRect(12, 114, 100, 8));
    animation_ = new QComboBox(this);
    animation_->setGeometry(UnitsRect(12, 124, 134, 14));
    // The box is editable but NoInsert keeps typed text out of the list, so the list holds only
    // the labels logic_ supplies.
    animation_->setEditable(true);
    animation_->setInsertPolicy(QComboBox::NoInsert);
    // What is typed stays as typed: the label is matched when OK is pressed.
    animation_->setCompleter(nullptr);
    // The labels come from the logic in the dialog's language, so SetFields can match a stored
    // label against them.
    animation_->addItems(logic_.AnimationLabels());

    AddLabel(*this,
             EditionText(edition, "Time delay 1/1000 seconds (delay between last text event and display)", "Verzögerung in 1/1000 Sekunden (Zeit zwischen dem letzten Textereignis und der Anzeige)"),
             UnitsRect(12, 152, 324, 8));
    delay_ = AddEdit(*this, UnitsRect(12, 162, 48, 12));
    AddLabel(*this, EditionText(edition, "1/1000 seconds (1000 = 1 second)", "1/1000 Sekunden (1000 = 1 Sekunde)"), UnitsRect(66, 164, 200, 8));

    applyToThisSlide_ = AddCheckBox(
        *this, EditionText(edition, "Apply these settings for all the texts in this slide", "Diese Einstellungen für alle Texte dieser Folie übernehmen"),
        UnitsRect(12, 192, 324, 10));
    applyToAllSlides_ = AddCheckBox(
        *this, EditionText(edition, "Apply these setting for all the texts in all the slides ", "Diese Einstellungen für alle Texte aller Folien übernehmen "),
        UnitsRect(12, 208, 324, 10));

    ok_ = AddButton(*this, QStringLiteral("OK"), UnitsRect(179, 250, 50, 14));
    ok_->setDefault(true);
    cancel_ = AddButton(*this, EditionText(edition, "Cancel", "Abbrechen"), UnitsRect(235, 250, 50, 14));
    help_ = AddButton(*this, EditionText(edition, "Help", "Hilfe"), UnitsRect(291, 250, 50, 14));

    // Named for what they hold, so tests and accessibility tools find them.
    xPosition_->setObjectName(QStringLiteral("xPosition"));
    yPosition_->setObjectName(QStringLiteral("yPosition"));
    text_->setObjectName(QStringLiteral("text"));
    selectFont_->setObjectName(QStringLiteral("selectFont"));
    fontColour_->setObjectName(QStringLiteral("fontColour"));
    outline_->setObjectName(QStringLiteral("outline"));
    animation_->setObjectName(QStringLiteral("animation"));
    delay_->setObjectName(QStringLiteral("delay"));
    applyToThisSlide_->setObjectName(QStringLiteral("applyToThisSlide"));
    applyToAllSlides_->setObjectName(QStringLiteral("applyToAllSlides"));
    ok_->setObjectName(QStringLiteral("ok"));
    cancel_->setObjectName(QStringLiteral("cancel"));
    help_->setObjectName(QStringLiteral("help"));

    // Tab order follows the layout from top to bottom, ending with the three buttons.
    QWidget* const order[] = {xPosition_, yPosition_, text_,     selectFont_,
                              fontColour_, outline_,  animation_, delay_,
                              applyToThisSlide_, applyToAllSlides_, ok_, cancel_, help_};
    // Links each widget to the next: 13 widgets, 12 setTabOrder calls.
    for (std::size_t i = 1; i < std::size(order); ++i) {
        setTabOrder(order[i - 1], order[i]);
    }

    // The edition is read from logic_ at each call rather than captured once.
    fontDialog_ = [this](const QFont& initial) { return RunShowFontDialog(this, initial, logic_.CurrentEdition()); };
    colourDialog_ = [this](Colour initial) { return RunShowColourDialog(this, initial); };
    // The returned bool is ignored: no control shows the font or colour, so there is nothing to
    // refresh.
    connect(selectFont_, &QPushButton::clicked, this, [this] { logic_.SelectFont(fontDialog_); });
    connect(fontColour_, &QPushButton::clicked, this, [this] { logic_.SelectColour(colourDialog_); });
    connect(ok_, &QPushButton::clicked, this, &CTextPropertiesDlg::accept);
    connect(cancel_, &QPushButton::clicked, this, &CTextPropertiesDlg::reject);
    connect(help_, &QPushButton::clicked, this,
            [this] { emit HelpRequested(HelpPages::GuidePage()); });

    // Runs last, because SetFields matches the animation label against items that must already be
    // in the box.
    SetFields(logic_.OpeningFields());
    xPosition_->setFocus(Qt::OtherFocusReason);
}

void CTextPropertiesDlg::SetFields(const TextPropertiesFields& fields)
{
    xPosition_->setText(fields.xPosition);
    yPosition_->setText(fields.yPosition);
    text_->setText(fields.text);
    delay_->setText(fields.delay);
    QStringList items;
    for (int i = 0; i < animation_->count(); ++i) {
        items.append(animation_->itemText(i));
    }
    // A label that matches no item is put in as edit text instead, so a stored label missing from
    // the list still shows and goes back unchanged on OK.
    const int item = TextPropertiesLogic::ItemForLabel(items, fields.animationLabel);
    if (item >= 0) {
        animation_->setCurrentIndex(item);
    } else {
        animation_->setEditText(fields.animationLabel);
    }
    // Both apply flags are set from the fields without any check between them.
    applyToAllSlides_->setChecked(fields.applyToAllSlides);
    applyToThisSlide_->setChecked(fields.applyToThisSlide);
    outline_->setChecked(fields.outline);
}

TextPropertiesFields CTextPropertiesDlg::Fields() const
{
    TextPropertiesFields fields;
    fields.xPosition = xPosition_->text();
    fields.yPosition = yPosition_->text();
    fields.text = text_->text();
    fields.delay = delay_->text();
    // On an editable box this is the typed text, which may match no item; Accept resolves it.
    fields.animationLabel = animation_->currentText();
    fields.applyToAllSlides = applyToAllSlides_->isChecked();
    fields.applyToThisSlide = applyToThisSlide_->isChecked();
    fields.outline = outline_->isChecked();
    return fields;
}

void CTextPropertiesDlg::accept()
{
    // Returning before QDialog::accept keeps the dialog open; the failure names which of the four
    // edits to report against.
    if (const std::optional<FieldFailure<TextPropertiesControl>> refusal = logic_.Accept(Fields())) {
        ReportEditorFieldFailure(*EditOf(refusal->control), refusal->message);
        return;
    }
    // Reached only when logic_ has taken the fields, so Text() and the apply flags now hold the
    // result.
    QDialog::accept();
}

QLineEdit* CTextPropertiesDlg::EditOf(TextPropertiesControl control) const
{
    switch (control) {
    case TextPropertiesControl::kXPosition:
        return xPosition_;
    case TextPropertiesControl::kYPosition:
        return yPosition_;
    case TextPropertiesControl::kText:
        return text_;
    case TextPropertiesControl::kDelay:
        return delay_;
    }
    // Reached only for a value outside the four listed controls; the text edit takes the report
    // then.
    return text_;
}

}  // namespace zelba
