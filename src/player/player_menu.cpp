#include "player/player_menu.h"

#include "player/player_controller.h"
#include "show/effect_catalogue.h"

namespace zelba {

namespace {

QString InEdition(char edition, const char* english, const char* german)
{
    return QString::fromUtf8(IsGermanEdition(edition) ? german : english);
}

}  // namespace

std::vector<PlayerMenuItem> PlayerMenuItems(char edition, int contactEnabled)
{
    std::vector<PlayerMenuItem> items;
    items.push_back({InEdition(edition, "Exit", "Beenden"), kCommandCancel});
    if (contactEnabled != 0) {
        items.push_back({InEdition(edition, "Contact and copyright informations",
                                   "Kontakt- und Copyright-Informationen"),
                         kCommandContactInformation});
    }
    items.push_back({QString(), 0});
    items.push_back({QStringLiteral("Zelba-Informationen"), kCommandPlayerInformation});
    items.push_back({QString(), 0});
    items.push_back({InEdition(edition, "Full screen", "Vollbild"), kCommandFullScreen});
    return items;
}

namespace {

// The scheme the text starts with ("file" of "file:///etc/passwd"), lower-cased, or
// nothing. "www.example.com:8080" and "localhost:8080" name a host and port, not a scheme:
// a scheme holds no dot and is not followed by a digit, unless "//" follows it.
QString LeadingScheme(const QString& lower)
{
    const qsizetype colon = lower.indexOf(u':');
    if (colon <= 0 || !lower.at(0).isLetter() || lower.at(0).unicode() > 0x7f) {
        return QString();
    }
    const QString scheme = lower.left(colon);
    for (const QChar c : scheme) {
        const bool allowed = (c >= u'a' && c <= u'z') || (c >= u'0' && c <= u'9') || c == u'+' ||
                             c == u'-' || c == u'.';
        if (!allowed) {
            return QString();
        }
    }
    const QStringView rest = QStringView(lower).mid(colon + 1);
    if (rest.startsWith(u"//")) {
        return scheme;
    }
    if (scheme.contains(u'.') || (!rest.isEmpty() && rest.at(0).isDigit())) {
        return QString();
    }
    return scheme;
}

}  // namespace

QString ContactLinkTarget(const QString& text, const QString& prefix)
{
    if (text.isEmpty()) {
        return QString();
    }
    const QString lower = text.toLower();
    // A secure web address keeps its own scheme rather than getting "http://" in front.
    const bool secureWeb = prefix == QLatin1String("http://") && lower.contains(QLatin1String("https://"));
    if (lower.contains(prefix) || secureWeb) {
        return lower;
    }
    // An address of another kind ("file:///etc/passwd", "javascript:...") is not turned
    // into a web or mail address: its target stays as written, which never opens.
    const QString scheme = LeadingScheme(lower);
    const bool webOrMail = scheme == QLatin1String("http") || scheme == QLatin1String("https") ||
                           scheme == QLatin1String("mailto");
    if (!scheme.isEmpty() && !webOrMail) {
        return text;
    }
    return prefix + text;
}

QString PlayerInformationTexts::Title(char edition)
{
    return InEdition(edition, "Zelba Information", "Zelba-Informationen");
}

QString PlayerInformationTexts::Line(char edition)
{
    return InEdition(edition, "This Zelba was created with ZelbaMaker  ",
                     "Diese Zelba wurde mit ZelbaMaker erstellt  ");
}

QString PlayerInformationTexts::EmailLabel(char edition)
{
    return InEdition(edition, "EMail:", "E-Mail:");
}

QString ContactInformationTitle(char edition)
{
    return InEdition(edition, "Contact Information", "Kontaktinformationen");
}

QString TimerFailureMessage(char edition)
{
    return InEdition(edition, "Cannot start timer !", "Timer kann nicht gestartet werden !");
}

QString OpenFailureMessage(char edition, const QString& archivePath)
{
    if (IsGermanEdition(edition)) {
        return QStringLiteral("Fehler\n\nDie Datei %1 kann nicht ge\u00f6ffnet werden").arg(archivePath);
    }
    return QStringLiteral("ERROR\n\nCannot open show file:\n%1").arg(archivePath);
}

}  // namespace zelba
