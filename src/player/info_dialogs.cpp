/*
 * Builds the two information dialogs from fixed layouts given in dialog units through UnitsRect:
 * plain labels, CStaticLink hyperlinks, and a shared default OK button that accepts the dialog.
 */
#include "player/info_dialogs.h"

#include <QPushButton>

#include "show/widgets/dialog_units.h"

namespace zelba {

namespace {

void AddOkButton(QDialog& dialog, int x, int y)
{
    // Parented to the dialog, which owns and deletes it. setDefault lets Enter press it.
    auto* ok = new QPushButton(QStringLiteral("OK"), &dialog);
    ok->setGeometry(UnitsRect(x, y, 50, 14));
    ok->setDefault(true);
    QObject::connect(ok, &QPushButton::clicked, &dialog, &QDialog::accept);
}

}  // namespace

ContactInfoDialog::ContactInfoDialog(const ContactTexts& texts, char edition, QWidget* parent,
                                     LinkOpener* opener)
    : QDialog(parent)
{
    PrepareDialogTemplate(*this, ContactInformationTitle(edition), 316, 145);
    for (int i = 0; i < 6; ++i) {
        labels_[i] = new QLabel(texts.lines[i], this);
        labels_[i]->setGeometry(UnitsRect(12, 12 + 12 * i, 292, 8));
    }
    // Holds references into texts, so it is used only while this constructor runs.
    const struct {
        const QString& text;
        const char* prefix;
        int y;
    } links[2] = {{texts.internet, "http://", 84}, {texts.email, "mailto:", 100}};
    for (int i = 0; i < 2; ++i) {
        const QString target = ContactLinkTarget(links[i].text, QLatin1String(links[i].prefix));
        // When ContactLinkTarget gives an empty target the line becomes a plain QLabel, and
        // InternetLink or EmailLink then returns nullptr through qobject_cast.
        QLabel* label = target.isEmpty() ? new QLabel(this) : new CStaticLink(target, this, opener);
        label->setText(links[i].text);
        label->setGeometry(UnitsRect(8, links[i].y, 296, 8));
        labels_[6 + i] = label;
    }
    for (QLabel* label : labels_) {
        label->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
        // Plain text keeps the show's own strings from being read as rich-text markup.
        label->setTextFormat(Qt::PlainText);
    }
    AddOkButton(*this, 132, 124);
}

PlayerInfoDialog::PlayerInfoDialog(char edition, QWidget* parent, LinkOpener* opener)
    : QDialog(parent)
{
    PrepareDialogTemplate(*this, PlayerInformationTexts::Title(edition), 152, 73);
    auto* line = new QLabel(PlayerInformationTexts::Line(edition), this);
    line->setGeometry(UnitsRect(7, 7, 140, 8));
    auto* internetLabel = new QLabel(PlayerInformationTexts::InternetLabel(), this);
    internetLabel->setGeometry(UnitsRect(7, 22, 34, 8));
    auto* emailLabel = new QLabel(PlayerInformationTexts::EmailLabel(edition), this);
    emailLabel->setGeometry(UnitsRect(7, 34, 34, 8));
    // The target gets its scheme prefixed, while the visible text is the bare address.
    internet_ = new CStaticLink(
        QStringLiteral("http://") + PlayerInformationTexts::MakerInternet(), this, opener);
    internet_->setText(PlayerInformationTexts::MakerInternet());
    internet_->setGeometry(UnitsRect(42, 22, 104, 8));
    email_ = new CStaticLink(QStringLiteral("mailto:") + PlayerInformationTexts::MakerEmail(),
                             this, opener);
    email_->setText(PlayerInformationTexts::MakerEmail());
    email_->setGeometry(UnitsRect(42, 34, 104, 8));
    AddOkButton(*this, 52, 52);
}

}  // namespace zelba
