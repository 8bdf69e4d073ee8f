/*
 * Builds the field-check messages in English or German according to the edition, and reads integer
 * and text fields against them. ReadIntegerField parses with ParseIntegerField and attaches the
 * not-an-integer message when parsing fails; the ranged overload runs the plain one first and
 * swaps in the range message only for a parsed value outside the bounds. Callers show any message
 * with ReportFieldFailure, which returns the focus to the field.
 */
#include "show/widgets/field_checks.h"

#include <QLineEdit>
#include <QMessageBox>

#include <limits>

#include "show/effect_catalogue.h"

namespace zelba {

namespace {

// Both literals are read as UTF-8, whichever edition is chosen.
QString InEdition(char edition, const char* english, const char* german)
{
    return QString::fromUtf8(IsGermanEdition(edition) ? german : english);
}

}  // namespace

QString NotAnIntegerMessage(char edition)
{
    return InEdition(edition, "Please enter an integer.", "Bitte geben Sie eine ganze Zahl ein.");
}

QString IntegerRangeMessage(char edition, int minimum, int maximum)
{
    // The two arg calls fill %1 and %2 in order: bounds 1 and 99 give "Please enter an integer
    // between 1 and 99."
    return InEdition(edition, "Please enter an integer between %1 and %2.",
                     "Bitte geben Sie eine ganze Zahl zwischen %1 und %2 ein.")
        .arg(minimum)
        .arg(maximum);
}

QString TooManyCharactersMessage(char edition, int maximum)
{
    return InEdition(edition, "Please enter no more than %1 characters.",
                     "Bitte geben Sie nicht mehr als %1 Zeichen ein.")
        .arg(maximum);
}

std::optional<int> ParseIntegerField(const QString& text)
{
    const QString trimmed = text.trimmed();
    qsizetype i = 0;
    bool negative = false;
    if (i < trimmed.size() && (trimmed[i] == u'+' || trimmed[i] == u'-')) {
        negative = trimmed[i] == u'-';
        ++i;
    }
    // A lone sign, or text that is empty after trimming, has no digit and is rejected here.
    if (i == trimmed.size()) {
        return std::nullopt;
    }
    // Accumulated as a negative number, whose range is the larger one.
    long long value = 0;
    for (; i < trimmed.size(); ++i) {
        const QChar c = trimmed[i];
        if (c < u'0' || c > u'9') {
            return std::nullopt;
        }
        // Each digit is subtracted, so value stays at or below zero: "-2147483648" lands exactly
        // on int's minimum, while "2147483648" passes this loop and is rejected only after
        // negation.
        value = value * 10 - (c.unicode() - u'0');
        // Checking after every digit stops the loop long before a long digit string could overflow
        // long long.
        if (value < std::numeric_limits<int>::min()) {
            return std::nullopt;
        }
    }
    if (!negative) {
        value = -value;
        if (value > std::numeric_limits<int>::max()) {
            return std::nullopt;
        }
    }
    return static_cast<int>(value);
}

IntegerFieldReading ReadIntegerField(char edition, const QString& text)
{
    if (const std::optional<int> value = ParseIntegerField(text)) {
        return {value, QString()};
    }
    return {std::nullopt, NotAnIntegerMessage(edition)};
}

IntegerFieldReading ReadIntegerField(char edition, const QString& text, int minimum, int maximum)
{
    IntegerFieldReading reading = ReadIntegerField(edition, text);
    // Text that is not an integer keeps its not-an-integer message, and only a parsed value
    // outside the bounds gets the range message.
    if (reading.value && (*reading.value < minimum || *reading.value > maximum)) {
        return {std::nullopt, IntegerRangeMessage(edition, minimum, maximum)};
    }
    return reading;
}

std::optional<QString> CheckTextLength(char edition, const QString& text, int maximum)
{
    // QString::size counts UTF-16 code units, so a character outside the Basic Multilingual Plane
    // counts as two.
    if (text.size() > maximum) {
        return TooManyCharactersMessage(edition, maximum);
    }
    return std::nullopt;
}

void ReportFieldFailure(QLineEdit& field, const QString& caption, const QString& message)
{
    // exec blocks until the box is dismissed, so the focus and the selection are set only
    // afterwards.
    QMessageBox box(QMessageBox::Warning, caption, message, QMessageBox::Ok, field.window());
    box.exec();
    field.setFocus(Qt::OtherFocusReason);
    field.selectAll();
}

}  // namespace zelba
