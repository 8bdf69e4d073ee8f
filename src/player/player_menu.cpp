#include "player/player_menu.h"

#include "player/player_controller.h"
#include "show/effect_catalogue.h"

namespace zelba {

std::vector<PlayerMenuItem> PlayerMenuItems(int contactEnabled)
{
    std::vector<PlayerMenuItem> items;
    items.push_back({QStringLiteral("Exit"), kCommandCancel});
    if (contactEnabled != 0) {
        items.push_back({QStringLiteral("Contact and copyright informations"),
                         kCommandContactInformation});
    }
    items.push_back({QString(), 0});
    items.push_back({QStringLiteral("Zelba-Informationen"), kCommandPlayerInformation});
    return items;
}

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
    return prefix + text;
}

QString OpenFailureMessage(char edition, const QString& archivePath)
{
    if (IsGermanEdition(edition)) {
        return QStringLiteral("Fehler\n\nDie Datei %1 kann nicht ge\u00f6ffnet werden").arg(archivePath);
    }
    return QStringLiteral("ERROR\n\nCannot open show file:\n%1").arg(archivePath);
}

}  // namespace zelba
