// The player's two information dialogs: the show's contact information and the player's
// own information, each with its hyperlinks.
#pragma once

#include <QDialog>
#include <QLabel>

#include <array>

#include "player/player_menu.h"
#include "show/widgets/static_link.h"

namespace zelba {

// "Contact Information": six centred lines, then the web and the mail address as
// hyperlinks (an empty address stays an ordinary text), and "OK".
class ContactInfoDialog : public QDialog {
    Q_OBJECT
public:
    // `opener` (may be nullptr for the desktop) must outlive the dialog.
    // Its title is in `edition`'s language.
    ContactInfoDialog(const ContactTexts& texts, char edition, QWidget* parent = nullptr,
                      LinkOpener* opener = nullptr);

    // The label of line `index` 0-7 (6 is the web address, 7 the mail address).
    QLabel* Line(int index) const { return labels_.at(index); }
    // The hyperlink of the web or mail line, nullptr when that text is empty.
    CStaticLink* InternetLink() const { return qobject_cast<CStaticLink*>(labels_[6]); }
    CStaticLink* EmailLink() const { return qobject_cast<CStaticLink*>(labels_[7]); }

private:
    std::array<QLabel*, 8> labels_{};
};

// "Zelba Information": who made the player, with the maker's web and mail address.
class PlayerInfoDialog : public QDialog {
    Q_OBJECT
public:
    explicit PlayerInfoDialog(char edition, QWidget* parent = nullptr, LinkOpener* opener = nullptr);

    CStaticLink* InternetLink() const { return internet_; }
    CStaticLink* EmailLink() const { return email_; }

private:
    CStaticLink* internet_ = nullptr;
    CStaticLink* email_ = nullptr;
};

}  // namespace zelba
