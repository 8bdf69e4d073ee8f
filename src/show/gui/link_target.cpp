#include "show/gui/link_target.h"

#include <QByteArray>
#include <QStringList>

#include <algorithm>
#include <set>

namespace zelba {
namespace {

bool IsAscii(QChar c)
{
    return c.unicode() < 0x80;
}

bool IsAsciiLetterOrDigit(QChar c)
{
    return IsAscii(c) && c.isLetterOrNumber();
}

bool IsHexDigit(QChar c)
{
    return IsAscii(c) && QByteArrayView("0123456789abcdefABCDEF").contains(c.toLatin1());
}

// Equal texts, ASCII letters compared without case: a host shown in capitals is the
// same host. Every other character must match exactly.
bool SameHostText(const QString& a, const QString& b)
{
    if (a.size() != b.size()) {
        return false;
    }
    for (qsizetype i = 0; i < a.size(); ++i) {
        const QChar x = a.at(i);
        const QChar y = b.at(i);
        if (x != y && !(IsAscii(x) && IsAscii(y) && x.toLower() == y.toLower())) {
            return false;
        }
    }
    return true;
}

// The host as the target writes it: the authority after "//" up to the path, query or
// fragment, without its port; nothing when the authority holds user-info.
std::optional<QString> WrittenHost(const QString& target, qsizetype authorityStart)
{
    qsizetype end = authorityStart;
    while (end < target.size() && !QStringView(u"/?#\\").contains(target.at(end))) {
        ++end;
    }
    const QString authority = target.mid(authorityStart, end - authorityStart);
    if (authority.contains(QLatin1Char('@'))) {
        return std::nullopt;
    }
    if (authority.startsWith(QLatin1Char('['))) {
        const qsizetype close = authority.indexOf(QLatin1Char(']'));
        if (close < 0) {
            return std::nullopt;
        }
        return authority.mid(1, close - 1);
    }
    return authority.left(authority.indexOf(QLatin1Char(':')));
}

bool OpensTheHostShown(const QString& target, const QUrl& url, const QString& scheme)
{
    if (!target.startsWith(scheme + QLatin1String("://"), Qt::CaseInsensitive) ||
        !url.userInfo().isEmpty() || url.host().isEmpty()) {
        return false;
    }
    const std::optional<QString> written = WrittenHost(target, scheme.size() + 3);
    if (!written || written->isEmpty()) {
        return false;
    }
    // The host the desktop is given, in its ASCII (IDNA) form.
    const QString opened = url.host(QUrl::EncodeUnicode);
    if (std::all_of(written->begin(), written->end(), IsAscii)) {
        return SameHostText(*written, opened);
    }
    const QByteArray ace = QUrl::toAce(*written);
    if (ace.isEmpty() || !SameHostText(QString::fromLatin1(ace), opened)) {
        return false;
    }
    // Letters that normalise to others ("º" to "o", a soft hyphen to nothing) do not
    // read back as written.
    return SameHostText(QUrl::fromAce(ace, QUrl::IgnoreIDNWhitelist), *written);
}

bool IsDomainName(const QString& domain)
{
    if (domain.isEmpty() || domain.size() > 253) {
        return false;
    }
    for (const QString& label : domain.split(QLatin1Char('.'))) {
        if (label.isEmpty() || label.size() > 63 || label.startsWith(QLatin1Char('-')) ||
            label.endsWith(QLatin1Char('-'))) {
            return false;
        }
        for (QChar c : label) {
            if (!IsAsciiLetterOrDigit(c) && c != QLatin1Char('-')) {
                return false;
            }
        }
    }
    return true;
}

// One address of plain characters: no list, no display name, no comment, and nothing
// percent-encoded that a mail program could decode into more.
bool IsPlainMailAddress(const QString& address)
{
    const qsizetype at = address.indexOf(QLatin1Char('@'));
    if (at <= 0 || at != address.lastIndexOf(QLatin1Char('@'))) {
        return false;
    }
    for (QChar c : address.left(at)) {
        if (!IsAsciiLetterOrDigit(c) && !QStringView(u".!$'*+-^_`{|}~").contains(c)) {
            return false;
        }
    }
    return IsDomainName(address.mid(at + 1));
}

// A parameter value: percent-encoded, so it holds no separator a mail program might
// split at ("&", ";", "?", "=", "#"), and free of control characters once decoded.
bool IsPlainParameterValue(const QString& value)
{
    for (qsizetype i = 0; i < value.size(); ++i) {
        const QChar c = value.at(i);
        if (c == QLatin1Char('%')) {
            if (i + 2 >= value.size() || !IsHexDigit(value.at(i + 1)) || !IsHexDigit(value.at(i + 2))) {
                return false;
            }
            i += 2;
        } else if (!IsAsciiLetterOrDigit(c) && !QStringView(u"-._~!$'()*+,:@/").contains(c)) {
            return false;
        }
    }
    const QString decoded = QString::fromUtf8(QByteArray::fromPercentEncoding(value.toLatin1()));
    return std::none_of(decoded.begin(), decoded.end(), [](QChar c) {
        return c.category() == QChar::Other_Control || c.category() == QChar::Separator_Line ||
               c.category() == QChar::Separator_Paragraph;
    });
}

bool HasOnlySubjectAndBody(const QString& query)
{
    std::set<QString> seen;
    for (const QString& item : query.split(QLatin1Char('&'))) {
        const qsizetype equals = item.indexOf(QLatin1Char('='));
        if (equals <= 0) {
            return false;
        }
        const QString key = item.left(equals).toLower();
        if ((key != QLatin1String("subject") && key != QLatin1String("body")) ||
            !seen.insert(key).second || !IsPlainParameterValue(item.mid(equals + 1))) {
            return false;
        }
    }
    return true;
}

bool IsPlainMailLink(const QString& target, const QUrl& url)
{
    constexpr qsizetype kPrefix = 7;  // "mailto:"
    if (!target.startsWith(QLatin1String("mailto:"), Qt::CaseInsensitive) ||
        !url.authority().isEmpty() || target.contains(QLatin1Char('#'))) {
        return false;
    }
    const qsizetype question = target.indexOf(QLatin1Char('?'));
    const QString address = target.mid(kPrefix, question < 0 ? -1 : question - kPrefix);
    return IsPlainMailAddress(address) &&
           (question < 0 || HasOnlySubjectAndBody(target.mid(question + 1)));
}

}  // namespace

std::optional<QUrl> SafeLinkUrl(const QString& target)
{
    if (target.isEmpty() || target.startsWith(QLatin1Char('-'))) {
        return std::nullopt;
    }
    for (QChar c : target) {
        if (c.isSpace() || c.category() == QChar::Other_Control) {
            return std::nullopt;
        }
    }
    const QUrl url(target, QUrl::StrictMode);
    if (!url.isValid() || url.isRelative()) {
        return std::nullopt;
    }
    const QString scheme = url.scheme();
    if (scheme == QLatin1String("http") || scheme == QLatin1String("https")) {
        return OpensTheHostShown(target, url, scheme) ? std::optional<QUrl>(url) : std::nullopt;
    }
    if (scheme == QLatin1String("mailto")) {
        return IsPlainMailLink(target, url) ? std::optional<QUrl>(url) : std::nullopt;
    }
    return std::nullopt;
}

}  // namespace zelba
