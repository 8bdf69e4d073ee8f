/*
 * Holds the working copy of one text record and the rules of the text properties dialog, with no
 * widgets involved. OpeningFields turns the record into control strings. SelectFont and
 * SelectColour change the copy at once through caller-supplied dialog callbacks. Accept checks x,
 * y, delay and then the text, in that order, and writes the record only when every check passes.
 * The one state kept between calls to Accept is toldReplaced_, which lets a warned text through on
 * the second OK.
 */
#include "editor/dialogs/text_properties/text_properties_logic.h"

#include "editor/shared/choice_labels.h"
#include "editor/shared/edition_text.h"
#include "show/gui/show_text.h"
#include "show/widgets/field_checks.h"

#include <algorithm>

namespace zelba {
namespace {

// The text field holds one line, as a pasted text keeps only its first line: a line break
// would end the value in the show description.
QString FirstLine(const QString& text)
{
    // Cuts at the first CR or LF: "ab\r\ncd" becomes "ab".
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text[i] == u'\r' || text[i] == u'\n') {
            return text.left(i);
        }
    }
    return text;
}

}  // namespace

TextPropertiesLogic::TextPropertiesLogic(const TextRecord& text, Edition edition)
    : text_(text), edition_(edition)
{
}

QStringList TextPropertiesLogic::AnimationLabels() const
{
    return SplitLabelList(AnimationChoice::LabelList(EditionCharacter(edition_)));
}

TextPropertiesFields TextPropertiesLogic::OpeningFields() const
{
    TextPropertiesFields fields;
    fields.xPosition = QString::number(text_.x);
    fields.yPosition = QString::number(text_.y);
    fields.text = ShowTextToQString(text_.text);
    // The proposed delay passes OK's own check: a stored one outside it (a show whose
    // empty texts carry DELAY=0, say) is shown at the nearest delay OK takes.
    fields.delay = QString::number(std::clamp(text_.delay, kMinDelay, kMaxDelay));
    fields.animationLabel = ShowTextToQString(text_.animation.TextOf(EditionCharacter(edition_)));
    // Any nonzero effect ticks the outline box.
    fields.outline = text_.effect != 0;
    return fields;
}

int TextPropertiesLogic::ItemForLabel(const QStringList& items, const QString& label)
{
    return FirstItemStartingWith(items, label);
}

bool TextPropertiesLogic::SelectFont(const FontDialogFunction& fontDialog)
{
    // A fresh CFontChoice each time. SetFrom already rewrites text_.fontWeight in place
    // (upper-cased, leading white space dropped), and that stays even when the dialog is
    // cancelled.
    CFontChoice choice;
    choice.SetFrom(text_.fontName, text_.fontSize, text_.fontWeight, text_.underline,
                   text_.italic, text_.colour);
    if (!choice.RunDialog(fontDialog)) {
        return false;
    }
    // Only reached when a font was chosen; GetInto then writes all six font fields, and italic,
    // underline and colour go back unchanged.
    choice.GetInto(text_.fontName, text_.fontSize, text_.fontWeight, text_.underline,
                   text_.italic, text_.colour);
    return true;
}

bool TextPropertiesLogic::SelectColour(const ColourDialogFunction& colourDialog)
{
    // An empty callback counts as a cancel and leaves the colour alone.
    if (!colourDialog) {
        return false;
    }
    const std::optional<Colour> chosen = colourDialog(text_.colour);
    if (!chosen) {
        return false;
    }
    text_.colour = *chosen;
    return true;
}

std::optional<FieldFailure<TextPropertiesControl>> TextPropertiesLogic::Accept(const TextPropertiesFields& fields)
{
    // With a known extent a position must lie in 0..extent-1, so a width of 640 allows 0 to 639;
    // an extent of zero or less allows any integer.
    const auto readPosition = [this](const QString& text, int extent) {
        return extent > 0 ? ReadIntegerField(EditionCharacter(edition_), text, 0, extent - 1) : ReadIntegerField(EditionCharacter(edition_), text);
    };
    const IntegerFieldReading x = readPosition(fields.xPosition, showArea_.width);
    if (!x.value) {
        return FieldFailure<TextPropertiesControl>{TextPropertiesControl::kXPosition, x.failure};
    }
    const IntegerFieldReading y = readPosition(fields.yPosition, showArea_.height);
    if (!y.value) {
        return FieldFailure<TextPropertiesControl>{TextPropertiesControl::kYPosition, y.failure};
    }
    const IntegerFieldReading delay = ReadIntegerField(EditionCharacter(edition_), fields.delay, kMinDelay, kMaxDelay);
    if (!delay.value) {
        return FieldFailure<TextPropertiesControl>{TextPropertiesControl::kDelay, delay.failure};
    }
    // Only the first line is checked and stored; a text that starts with a line break counts as
    // empty.
    const QString text = FirstLine(fields.text);
    if (text.isEmpty()) {
        return FieldFailure<TextPropertiesControl>{TextPropertiesControl::kText, EmptyTextMessage(edition_)};
    }
    const std::string showText = QStringToShowText(text);
    // The limit applies to the converted show text, not to the QString's length.
    if (showText.size() > static_cast<std::size_t>(kMaxTextLength)) {
        return FieldFailure<TextPropertiesControl>{TextPropertiesControl::kText, TooManyCharactersMessage(EditionCharacter(edition_), kMaxTextLength)};
    }
    // The author hears of characters the show cannot hold before they become "_".
    const QString outside = CharactersOutsideShowText(text);
    // The first OK with unstorable characters is refused and remembers the text; a second OK with
    // the same text passes, while an edited text is warned about again.
    if (!outside.isEmpty() && text != toldReplaced_) {
        toldReplaced_ = text;
        return FieldFailure<TextPropertiesControl>{TextPropertiesControl::kText, ReplacedCharactersMessage(edition_, outside)};
    }

    // Nothing is written before this point, so a refused OK leaves the record as it was.
    text_.animation.SelectBy(EditionCharacter(edition_), QStringToShowText(fields.animationLabel));
    text_.text = showText;
    text_.delay = *delay.value;
    text_.x = *x.value;
    text_.y = *y.value;
    // A stored effect other than 1 stays as it was while the box keeps showing it.
    if (fields.outline != (text_.effect != 0)) {
        text_.effect = fields.outline ? 1 : 0;
    }
    applyToAllSlides_ = fields.applyToAllSlides;
    applyToThisSlide_ = fields.applyToThisSlide;
    return std::nullopt;
}

// The characters are inserted as %1 into the message in the dialog's language.
QString TextPropertiesLogic::ReplacedCharactersMessage(Edition edition, const QString& characters)
{
    return EditionText(edition,
                       "A show cannot hold these characters: %1\nThey will be saved as \"_\". Press OK "
                       "again to take the text so, or change it.",
                       "Diese Zeichen kann eine Show nicht speichern: %1\nSie werden als „_“ gespeichert. "
                       "Drücken Sie noch einmal OK, um den Text so zu übernehmen, oder ändern Sie ihn.")
        .arg(characters);
}

QString TextPropertiesLogic::EmptyTextMessage(Edition edition)
{
    return EditionText(edition, "Please enter a text !", "Bitte einen Text eingeben !");
}

}  // namespace zelba
