// The rules of the text properties dialog, apart from its widgets: what its controls show
// when it opens, what the font and colour buttons change, and what OK checks and takes
// into the working copy of the text. Cancel takes nothing: the caller keeps its text.
#pragma once

#include <QString>
#include <QStringList>

#include <optional>

#include "editor/dialogs/text_properties/font_and_colour_dialogs.h"
#include "editor/dialogs/text_properties/font_choice.h"
#include "editor/shared/field_failure.h"
#include "editor/dialogs/text_properties/text_properties_fields.h"
#include "show/description_read_back.h"
#include "show/effect_catalogue.h"
#include "show/show_area.h"
#include "show/show_model.h"
#include "editor/shared/edition.h"

namespace zelba {

// The fields OK can refuse, each a line edit of the dialog.
enum class TextPropertiesControl { kXPosition, kYPosition, kText, kDelay };

class TextPropertiesLogic {
public:
    static constexpr int kMinDelay = 50;
    static constexpr int kMaxDelay = 10000;
    // The longest text the show reads back whole.
    static constexpr int kMaxTextLength = static_cast<int>(kLongestTextValue);

    // Works on a copy of `text`, in the language of `edition` ('E' or 'G').
    explicit TextPropertiesLogic(const TextRecord& text, Edition edition);

    zelba::Edition CurrentEdition() const { return edition_; }
    // The show area the text is placed in: OK takes X and Y only inside it, so a text is
    // never put where it cannot be seen or clicked. An empty area limits nothing.
    void SetShowArea(ShowAreaSize area) { showArea_ = area; }
    // The animation box's items: the edition's labels in catalogue order.
    QStringList AnimationLabels() const;
    // What the controls show on opening: the text's position, TEXT, DELAY, the label of
    // its animation and whether it is outlined (EFFECT); both apply boxes cleared. A delay
    // OK would refuse is shown at the nearest one it takes.
    TextPropertiesFields OpeningFields() const;
    // The item an animation label shows in the box: the first that begins with it, letter
    // case ignored; -1 when none does (the label then stands in the box's edit field).
    static int ItemForLabel(const QStringList& items, const QString& label);

    // "Select Font...": the font dialog starts at the text's font; FONTWEIGHT is upper-cased
    // and trimmed on the left even when it is cancelled, and the chosen font sets FONTNAME,
    // FONTSIZE and FONTWEIGHT (UNDERLINE, ITALIC and COLOR stay). True when a font was chosen.
    bool SelectFont(const FontDialogFunction& fontDialog);
    // "Font Color...": the chosen colour becomes COLOR. True when one was chosen.
    bool SelectColour(const ColourDialogFunction& colourDialog);

    // OK: reads x, y (each inside the show area), the text and the delay in that order and
    // refuses the first that fails, then an empty text or one longer than kMaxTextLength,
    // changing nothing. The text is its first line only. A text with characters that
    // Windows-1252 lacks is refused once with a message saying they become "_"; OK again
    // on the same text takes it so. Otherwise the animation becomes the first of the edition's labels
    // that begins with the label (letter case counts; none keeps it), TEXT, DELAY, X and Y
    // take the fields, EFFECT follows the outline box (1 when newly checked, 0 when
    // cleared), and the apply flags are kept as results.
    std::optional<FieldFailure<TextPropertiesControl>> Accept(const TextPropertiesFields& fields);

    // The working copy of the text: the caller takes it over after OK.
    const TextRecord& Text() const { return text_; }
    bool ApplyToAllSlides() const { return applyToAllSlides_; }
    bool ApplyToThisSlide() const { return applyToThisSlide_; }

    static QString EmptyTextMessage(Edition edition);
    static QString ReplacedCharactersMessage(Edition edition, const QString& characters);

private:
    TextRecord text_;
    Edition edition_;
    ShowAreaSize showArea_;
    bool applyToAllSlides_ = false;
    bool applyToThisSlide_ = false;
    QString toldReplaced_;  // the text whose replaced characters the author was told of
};

}  // namespace zelba
