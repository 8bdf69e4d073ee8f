// The text properties dialog ("Insert / Edit Text"): the widgets of one text object's
// position, text, font, colour, animation and delay, exchanging values with
// TextPropertiesLogic, which holds the rules and the working copy of the text.
#pragma once

#include <QDialog>
#include <QString>

#include <utility>

#include "editor/dialogs/text_properties/text_properties_fields.h"
#include "editor/dialogs/text_properties/text_properties_logic.h"
#include "editor/shared/edition.h"

class QCheckBox;
class QComboBox;
class QLineEdit;
class QPushButton;

namespace zelba {

class CTextPropertiesDlg : public QDialog {
    Q_OBJECT

public:
    static constexpr int kWidthUnits = 348;
    static constexpr int kHeightUnits = 273;

    // Opens on a copy of `text`, in the language of `edition`. The font and colour buttons
    // show the show font dialog and Qt's colour dialog until SetFontDialog or SetColourDialog
    // says otherwise.
    explicit CTextPropertiesDlg(const TextRecord& text, Edition edition,
                                QWidget* parent = nullptr);

    void SetFields(const TextPropertiesFields& fields);
    // The show area X and Y must lie in.
    void SetShowArea(ShowAreaSize area) { logic_.SetShowArea(area); }
    TextPropertiesFields Fields() const;

    void SetFontDialog(FontDialogFunction fontDialog) { fontDialog_ = std::move(fontDialog); }
    void SetColourDialog(ColourDialogFunction colourDialog) { colourDialog_ = std::move(colourDialog); }

    // After OK: the edited text and the two apply flags. After Cancel the caller takes nothing.
    const TextRecord& Text() const { return logic_.Text(); }
    bool ApplyToAllSlides() const { return logic_.ApplyToAllSlides(); }
    bool ApplyToThisSlide() const { return logic_.ApplyToThisSlide(); }

    // OK: the fields are read and checked; a refused field gets the message and the focus
    // and the dialog stays open.
    void accept() override;

signals:
    // The Help button asks for this help page ("zelbamaker.htm").
    void HelpRequested(const QString& page);

private:
    QLineEdit* EditOf(TextPropertiesControl control) const;

    TextPropertiesLogic logic_;
    FontDialogFunction fontDialog_;
    ColourDialogFunction colourDialog_;

    QLineEdit* xPosition_ = nullptr;
    QLineEdit* yPosition_ = nullptr;
    QLineEdit* text_ = nullptr;
    QPushButton* selectFont_ = nullptr;
    QPushButton* fontColour_ = nullptr;
    QCheckBox* outline_ = nullptr;
    QComboBox* animation_ = nullptr;
    QLineEdit* delay_ = nullptr;
    QCheckBox* applyToThisSlide_ = nullptr;
    QCheckBox* applyToAllSlides_ = nullptr;
    QPushButton* ok_ = nullptr;
    QPushButton* cancel_ = nullptr;
    QPushButton* help_ = nullptr;
};

}  // namespace zelba
