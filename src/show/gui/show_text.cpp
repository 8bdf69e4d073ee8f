/*
 * Converts show texts between Windows-1252 and QString by way of UTF-8, and finds the characters
 * that the conversion back to Windows-1252 would lose.
 */
#include "show/gui/show_text.h"

#include "show/windows1252.h"

#include <QList>

namespace zelba {

QString ShowTextToQString(const std::string& text)
{
    const std::string utf8 = Windows1252ToUtf8(text);
    return QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size()));
}

std::string QStringToShowText(const QString& text)
{
    const QByteArray utf8 = text.toUtf8();
    return Utf8ToWindows1252(std::string_view(utf8.constData(), static_cast<std::size_t>(utf8.size())));
}

QString CharactersOutsideShowText(const QString& text)
{
    QString outside;
    for (const uint code : text.toUcs4()) {
        const char32_t c = code;
        const QString one = QString::fromUcs4(&c, 1);
        // A character is outside when converted alone it gives "_" without being "_"; the contains
        // test keeps each such character once.
        if (c != U'_' && QStringToShowText(one) == "_" && !outside.contains(one)) {
            outside += one;
        }
    }
    return outside;
}

}  // namespace zelba
