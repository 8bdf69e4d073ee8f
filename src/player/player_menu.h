// The items of the player's context menu, the texts of its information dialogs and its
// messages.
#pragma once

#include <QString>

#include <array>
#include <vector>

#include "player/player_controller.h"

namespace zelba {

struct PlayerMenuItem {
    QString text;  // empty for a separator
    int command = 0;
    bool IsSeparator() const { return command == 0; }
    bool IsFullScreenItem() const { return command == kCommandFullScreen; }
};

// "Exit", "Contact and copyright informations" when the show's contact is enabled, a
// separator, "Zelba-Informationen", a separator and "Full screen" (checked while full
// screen); in the German edition "Beenden", "Kontakt- und Copyright-Informationen" and
// "Vollbild".
std::vector<PlayerMenuItem> PlayerMenuItems(char edition, int contactEnabled);

// The target of a contact link: empty for an empty text; the lower-cased text when it
// already holds the prefix in any letter case (for "http://", also "https://");
// otherwise the prefix and the text. A text that starts with another scheme
// ("file:///etc/passwd") stays as written, so that it never opens.
QString ContactLinkTarget(const QString& text, const QString& prefix);

// The eight texts of the contact information dialog, in Unicode.
struct ContactTexts {
    std::array<QString, 6> lines;
    QString internet;
    QString email;
};

// The player information dialog's fixed texts.
struct PlayerInformationTexts {
    static QString Title(char edition);
    static QString Line(char edition);
    static QString InternetLabel() { return QStringLiteral("Internet:"); }
    static QString EmailLabel(char edition);
    static QString MakerInternet() { return QStringLiteral("www.zelba.example"); }
    static QString MakerEmail() { return QStringLiteral("info@zelba.example"); }
};

// The message when the show cannot be opened, in the edition's language.
QString OpenFailureMessage(char edition, const QString& archivePath);

// The title of the show's contact information dialog.
QString ContactInformationTitle(char edition);

// Shown when the tick timer cannot be armed.
QString TimerFailureMessage(char edition);

}  // namespace zelba
