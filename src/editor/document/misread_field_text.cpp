/*
 * Builds the editor's words for a field whose value would not read back from the show description
 * unchanged. The field's name is chosen by where it lies: show-wide (negative sheet), a text on a
 * slide, or a setting of a slide. The save-refused message is chosen by the reason and quotes that
 * name and the value. Slide and text numbers are shown counting from 1, while MisreadField counts
 * them from 0.
 */
#include "editor/document/misread_field_text.h"

#include "editor/shared/edition_text.h"
#include "show/gui/show_text.h"

namespace zelba {
namespace {

// The name of a text's field, %1 being the text's number.
QString TextFieldName(const std::string& field, Edition edition)
{
    if (field == "TEXT") {
        return EditionText(edition, "Text %1", "Text %1");
    }
    if (field == "FONTNAME") {
        return EditionText(edition, "The font name of text %1", "Die Schriftart von Text %1");
    }
    if (field == "FONTWEIGHT") {
        return EditionText(edition, "The font weight of text %1", "Die Schriftstärke von Text %1");
    }
    // Putting "%1" back into the first placeholder keeps it free for the caller's text number, and
    // the key goes into %2. For key FONTSIZE, text 1 and sheet 2, the result ends as "The setting
    // FONTSIZE of text 2 of slide 3".
    return EditionText(edition, "The setting %2 of text %1", "Die Einstellung %2 von Text %1")
        .arg(QStringLiteral("%1"), QString::fromStdString(field));
}

QString ShowWideFieldName(const MisreadField& field, Edition edition)
{
    if (field.section == "CONTACT" && field.key.starts_with("LINE")) {
        return EditionText(edition, "Contact line %1", "Kontaktzeile %1")
            .arg(QString::fromStdString(field.key.substr(4)));
    }
    if (field.section == "CONTACT" && field.key == "INTERNET") {
        return EditionText(edition, "The web address", "Die Internetadresse");
    }
    if (field.section == "CONTACT" && field.key == "EMAIL") {
        return EditionText(edition, "The e-mail address", "Die E-Mail-Adresse");
    }
    if (field.section == "SOUND") {
        return EditionText(edition, "The sound file name", "Der Name der Sounddatei");
    }
    return EditionText(edition, "The setting %1", "Die Einstellung %1").arg(QString::fromStdString(field.key));
}

}  // namespace

QString MisreadFieldName(const MisreadField& field, Edition edition)
{
    // A negative sheet marks a field of the whole show; its text and field members are not looked
    // at then.
    if (field.sheet < 0) {
        return ShowWideFieldName(field, edition);
    }
    const QString slide = QString::number(field.sheet + 1);
    // The text's name and " of slide %2" are joined before arg, so a single call fills both. Text
    // 1 on sheet 2 gives "Text 2 of slide 3".
    if (field.text >= 0) {
        return (TextFieldName(field.field, edition) + EditionText(edition, " of slide %2", " auf Folie %2"))
            .arg(QString::number(field.text + 1), slide);
    }
    if (field.field == "IMAGE-FILE") {
        return EditionText(edition, "The picture name of slide %1", "Der Bildname von Folie %1").arg(slide);
    }
    return EditionText(edition, "The setting %1 of slide %2", "Die Einstellung %1 von Folie %2")
        .arg(QString::fromStdString(field.field), slide);
}

QString MisreadFieldMessage(const MisreadField& field, Edition edition)
{
    const QString name = MisreadFieldName(field, edition);
    const QString value = ShowTextToQString(field.value);
    QString reason;
    // A reason outside these three cases leaves `reason` empty, so only the not-saved line is
    // returned.
    switch (field.reason) {
    case MisreadReason::kHoldsKey:
        reason = EditionText(edition,
                             "%1 holds \"%2=\", which the show would read as a setting of its own:\n%3\n"
                             "Please change it (a blank before \"=\" will do).",
                             "%1 enthält „%2=“, was die Show als eigene Einstellung lesen würde:\n%3\n"
                             "Bitte ändern Sie den Eintrag (ein Leerzeichen vor „=“ genügt).")
                     .arg(name, QString::fromStdString(field.heldKey), value);
        break;
    case MisreadReason::kTooLong:
        // The first arg fills %1 with the name, and the second fills the %2 that is left with the
        // length limit.
        reason = EditionText(edition, "%1 is longer than the show can read back (at most %2 characters).",
                             "%1 ist länger, als die Show zurücklesen kann (höchstens %2 Zeichen).")
                     .arg(name)
                     .arg(kLongestTextValue);
        break;
    case MisreadReason::kChanged:
        reason = EditionText(edition, "%1 would not read back as entered:\n%2",
                             "%1 würde nicht unverändert zurückgelesen:\n%2")
                     .arg(name, value);
        break;
    }
    // Every message ends with the same line saying the project was not saved.
    return reason + EditionText(edition, "\nThe project was not saved.", "\nDas Projekt wurde nicht gespeichert.");
}

}  // namespace zelba
