/*
 * Supplies the build name and the file version compiled in as macros, and turns a comma-separated
 * file version into a text of two digits for each of its first three numbers.
 */
#include "editor/app/version_info.h"

#include "show/leading_number.h"

namespace zelba {

VersionInfo EditorVersionInfo()
{
    return {QStringLiteral(ZELBA_EDITOR_BUILD_NAME), QStringLiteral(ZELBA_EDITOR_FILE_VERSION)};
}

QString VersionText(const QString& fileVersion)
{
    int numbers[3] = {0, 0, 0};
    QString rest = fileVersion;
    for (int& number : numbers) {
        const qsizetype comma = rest.indexOf(u',');
        // The loop also stops at an empty part before a comma: ",1, 2," leaves all three numbers
        // 0.
        if (comma <= 0) {
            break;
        }
        // Only the first three comma-terminated parts are read; a fourth number is never looked
        // at.
        number = ParseLeadingInt(rest.left(comma).toStdString());
        rest = rest.mid(comma + 1);
    }
    // Each number is padded to two digits but never cut, so a number of 100 or more makes the text
    // longer than six digits.
    return QStringLiteral("%1%2%3")
        .arg(numbers[0], 2, 10, QChar(u'0'))
        .arg(numbers[1], 2, 10, QChar(u'0'))
        .arg(numbers[2], 2, 10, QChar(u'0'));
}

}  // namespace zelba
