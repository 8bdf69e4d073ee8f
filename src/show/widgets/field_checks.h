// The checks every dialog field goes through when a dialog reads its controls, with the
// standard messages in the edition's language: a field that must hold an
// integer, its range, and the length of a text field. Plain rules; showing a failure is
// ReportFieldFailure's.
#pragma once

#include <QString>

#include <optional>

class QLineEdit;

namespace zelba {

QString NotAnIntegerMessage(char edition);
// "Please enter an integer between %1 and %2." with the bounds.
QString IntegerRangeMessage(char edition, int minimum, int maximum);
// "Please enter no more than %1 characters." with the limit.
QString TooManyCharactersMessage(char edition, int maximum);

// The integer a field holds: blanks around it, an optional sign and at least one digit.
// Anything else, or a number outside the int range, is no integer.
std::optional<int> ParseIntegerField(const QString& text);

// The outcome of reading a field: the value, or the message to show.
struct IntegerFieldReading {
    std::optional<int> value;
    QString failure;  // empty when value is set
};
// An integer field with no range of its own.
IntegerFieldReading ReadIntegerField(char edition, const QString& text);
// An integer field that must lie in minimum..maximum.
IntegerFieldReading ReadIntegerField(char edition, const QString& text, int minimum, int maximum);

// The message for a text field longer than `maximum` characters, or nothing.
std::optional<QString> CheckTextLength(char edition, const QString& text, int maximum);

// Shows `message` in a modal box captioned `caption` over the field's window, then puts
// the focus into the field with its whole text selected, as a failed reading does.
void ReportFieldFailure(QLineEdit& field, const QString& caption, const QString& message);

}  // namespace zelba
