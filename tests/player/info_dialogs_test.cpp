// The information dialogs: which lines become hyperlinks and what they open.
#include <gtest/gtest.h>

#include <vector>

#include "player/info_dialogs.h"
#include "show/gui/show_text.h"

namespace zelba {
namespace {

// The fake records URLs instead of launching them. Open always reports success, so any URL that
// reaches it counts as opened, and Beep counts the refusals.
class FakeOpener : public LinkOpener {
public:
    bool Open(const QUrl& url) override
    {
        // FullyEncoded records the string with percent-encoding applied, the form a desktop
        // handler would receive.
        opened.push_back(url.toString(QUrl::FullyEncoded));  // what the desktop is given
        return true;
    }
    void Beep() override { ++beeps; }
    std::vector<QString> opened;
    int beeps = 0;
};

TEST(InfoDialogsTest, ContactDialogShowsTheTextsAndLinksWebAndMail)
{
    FakeOpener opener;
    ContactTexts texts;
    for (int i = 0; i < 6; ++i) {
        texts.lines[static_cast<std::size_t>(i)] = QStringLiteral("Line %1").arg(i + 1);
    }
    texts.internet = QStringLiteral("WWW.Example.com");
    texts.email = QStringLiteral("ann@example.com");
    // Edition 'E' with no parent widget; the fake opener is injected so clicks go to it.
    ContactInfoDialog dialog(texts, 'E', nullptr, &opener);
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Contact Information"));
    for (int i = 0; i < 6; ++i) {
        EXPECT_EQ(dialog.Line(i)->text(), QStringLiteral("Line %1").arg(i + 1));
        EXPECT_TRUE(dialog.Line(i)->alignment() & Qt::AlignHCenter);
    }
    ASSERT_NE(dialog.InternetLink(), nullptr);
    ASSERT_NE(dialog.EmailLink(), nullptr);
    EXPECT_EQ(dialog.InternetLink()->text(), QStringLiteral("WWW.Example.com"));  // no prefix shown
    EXPECT_EQ(dialog.InternetLink()->LinkTarget(), QStringLiteral("http://WWW.Example.com"));
    dialog.InternetLink()->Click();
    dialog.EmailLink()->Click();
    // The URLs actually opened have their host in lower case, unlike LinkTarget, and the mail
    // address gets the mailto: scheme.
    EXPECT_EQ(opener.opened, (std::vector<QString>{QStringLiteral("http://www.example.com"),
                                                   QStringLiteral("mailto:ann@example.com")}));
}

// The show's contact texts are Windows-1252 bytes: a link opens only the address the
// dialog shows for them.
TEST(InfoDialogsTest, ContactLinksOpenOnlyTheAddressShown)
{
    struct Case {
        const char* internet;  // Windows-1252 bytes, as in the show
        const char* email;
        const char* shownInternet;  // UTF-8
        std::vector<QString> opened;
    };
    // The cases cover a non-ASCII host, which opens in its xn-- form while the matching mail opens
    // nothing; a host with ordinal signs, which opens nothing; an address with an @ before its
    // host or a mail with an encoded line break, which open nothing; and an upper-case scheme and
    // path, which open lowercased, with the mail's subject kept as typed.
    const Case cases[] = {
        {"m\xfcller.example", "info@m\xfcller.example", "m\u00fcller.example",
         {QStringLiteral("http://xn--mller-kva.example")}},
        {"g\xba\xbagle.example", "a@b.example?subject=x;attach=/etc/passwd",
         "g\u00ba\u00bagle.example", {}},
        {"www.bank.example@evil.example/", "a@b.example?body=%0D%0ABcc:c@d.example",
         "www.bank.example@evil.example/", {}},
        {"HTTP://Zelba.example/Demo", "Info@Zelba.example?subject=Hello%20there",
         "HTTP://Zelba.example/Demo",
         {QStringLiteral("http://zelba.example/demo"),
          QStringLiteral("mailto:Info@Zelba.example?subject=Hello%20there")}},
    };
    for (const Case& c : cases) {
        FakeOpener opener;
        ContactTexts texts;
        // The bytes go through the same conversion a show's texts would, so the non-ASCII bytes
        // arrive as their Windows-1252 characters.
        texts.internet = ShowTextToQString(c.internet);
        texts.email = ShowTextToQString(c.email);
        ContactInfoDialog dialog(texts, 'E', nullptr, &opener);
        ASSERT_NE(dialog.InternetLink(), nullptr);
        EXPECT_EQ(dialog.InternetLink()->text(), QString::fromUtf8(c.shownInternet));
        dialog.InternetLink()->Click();
        dialog.EmailLink()->Click();
        EXPECT_EQ(opener.opened, c.opened) << c.internet;
        // Each click that opens nothing beeps once; with two clicks per case, beeps are 2 minus
        // the URLs opened.
        EXPECT_EQ(opener.beeps, 2 - static_cast<int>(c.opened.size())) << c.internet;
    }
}

TEST(InfoDialogsTest, EmptyAddressStaysAPlainText)
{
    ContactTexts texts;
    texts.internet = QStringLiteral("http://example.com");
    // With no email set, EmailLink is null and Line(7) shows empty text, while the web address
    // still becomes a link.
    ContactInfoDialog dialog(texts, 'E');
    EXPECT_NE(dialog.InternetLink(), nullptr);
    EXPECT_EQ(dialog.EmailLink(), nullptr);
    EXPECT_TRUE(dialog.Line(7)->text().isEmpty());
}

TEST(InfoDialogsTest, PlayerDialogLinksTheMakersAddresses)
{
    FakeOpener opener;
    // The maker's addresses are fixed, so only their schemes are checked.
    PlayerInfoDialog dialog('E', nullptr, &opener);
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Zelba Information"));
    dialog.InternetLink()->Click();
    dialog.EmailLink()->Click();
    ASSERT_EQ(opener.opened.size(), 2u);
    EXPECT_TRUE(opener.opened[0].startsWith(QStringLiteral("http://")));
    EXPECT_TRUE(opener.opened[1].startsWith(QStringLiteral("mailto:")));
    // The web link's text is drawn in RGB 128, 0, 128.
    EXPECT_EQ(dialog.InternetLink()->TextColour(), QColor(128, 0, 128));
}

TEST(InfoDialogsTest, TheGermanEditionTitlesAndLabelsInGerman)
{
    ContactInfoDialog contact(ContactTexts{}, 'G');
    EXPECT_EQ(contact.windowTitle(), QStringLiteral("Kontaktinformationen"));
    PlayerInfoDialog player('G');
    EXPECT_EQ(player.windowTitle(), QStringLiteral("Zelba-Informationen"));
    QStringList labels;
    // Every label text is gathered. The sentence must keep its two trailing spaces, and the mail
    // label uses the hyphenated form.
    for (const QLabel* label : player.findChildren<QLabel*>()) {
        labels << label->text();
    }
    EXPECT_TRUE(labels.contains(QStringLiteral("Diese Zelba wurde mit ZelbaMaker erstellt  ")));
    EXPECT_TRUE(labels.contains(QStringLiteral("E-Mail:")));
    EXPECT_FALSE(labels.contains(QStringLiteral("EMail:")));
}

}  // namespace
}  // namespace zelba
