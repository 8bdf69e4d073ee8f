// Which link targets from a show may be opened, and as which address: a web address only
// when the host opened is the host shown, a mail address only with plain parameters.
#include "show/gui/link_target.h"

#include <gtest/gtest.h>

namespace zelba {
namespace {

struct LinkCase {
    const char* target;  // UTF-8
    const char* opened;  // the address handed to the desktop; nullptr when refused
};

TEST(LinkTargetTest, OpensOnlyWhatItShows)
{
    const LinkCase cases[] = {
        // Ordinary addresses keep opening.
        {"http://www.zelba.example/", "http://www.zelba.example/"},
        {"http://www.zelba.example", "http://www.zelba.example"},
        {"https://www.zelba.example/shows/demo.htm?page=2&lang=de#top",
         "https://www.zelba.example/shows/demo.htm?page=2&lang=de#top"},
        {"http://WWW.Zelba.Example:8080/Path", "http://www.zelba.example:8080/Path"},
        {"http://zelba.example/a%20b", "http://zelba.example/a%20b"},
        {"mailto:info@zelba.example", "mailto:info@zelba.example"},
        {"mailto:a@b.example?subject=Hi&body=x", "mailto:a@b.example?subject=Hi&body=x"},
        {"mailto:first.last+tag@b.example?body=Caf%C3%A9%20au%20lait&subject=Order",
         "mailto:first.last+tag@b.example?body=Caf%C3%A9%20au%20lait&subject=Order"},
        {"MAILTO:Info@Zelba.example?Subject=", "mailto:Info@Zelba.example?Subject="},
        // Non-ASCII hosts open when their IDNA form reads back as the text shown.
        {"http://m\u00fcller.example/", "http://xn--mller-kva.example/"},
        {"http://M\u00fcller.example/", "http://xn--mller-kva.example/"},
        {"http://www.b\u00e4ckerei-m\u00fcller.example/brot", "http://www.xn--bckerei-mller-bfb28a.example/brot"},
        {"http://xn--mller-kva.example/", "http://xn--mller-kva.example/"},

        // User-info shows one host and opens another.
        {"http://www.bank.example@evil.example/", nullptr},
        {"http://evil.example%2f@good.example", nullptr},
        {"http://user:secret@good.example/", nullptr},
        {"http://@good.example/", nullptr},
        {"https://good.example\\@evil.example/", nullptr},
        // Characters that normalise to other letters: shown as one host, opening another.
        {"http://g\u00ba\u00bagle.example/", nullptr},          // "gººgle" opens "google"
        {"http://goo\u00adgle.example/", nullptr},              // a soft hyphen vanishes
        {"http://\uff47oogle.example/", nullptr},               // a full-width "g"
        {"http://good%2eexample/", nullptr},
        // Mail: one plain address, at most a subject and a body, percent-encoded.
        {"mailto:a@b.example?subject=x;attach=/etc/passwd", nullptr},
        {"mailto:a@b.example?subject=x?attach=/etc/passwd", nullptr},
        {"mailto:a@b.example?body=%0D%0ABcc:evil@x.example", nullptr},
        {"mailto:a@b.example?subject=%0ABcc:evil@x.example", nullptr},
        {"mailto:a@b.example?body=%C2%85Bcc:evil@x.example", nullptr},  // C1 next line
        {"mailto:a@b.example%3Fcc=evil@x.example", nullptr},
        {"mailto:a%3Fcc%3Devil@b.example", nullptr},
        {"mailto:a@b.example?subject=one&subject=two", nullptr},
        {"mailto:a@b.example?subject", nullptr},
        {"mailto:a@b.example?subject=%zz", nullptr},
        {"mailto:a@b.example?subject=x&", nullptr},
        {"mailto:a@b.example?subject=a=b", nullptr},
        {"mailto:a@b.example?%73ubject=x", nullptr},
        {"mailto:m\u00fcller@b.example", nullptr},
        {"mailto:a@m\u00fcller.example", nullptr},
        {"mailto:a@b.example?to=c@d.example", nullptr},
    };
    for (const LinkCase& c : cases) {
        const std::optional<QUrl> url = SafeLinkUrl(QString::fromUtf8(c.target));
        const std::string opened = url ? url->toString(QUrl::FullyEncoded).toStdString() : "(refused)";
        EXPECT_EQ(opened, c.opened != nullptr ? c.opened : "(refused)") << c.target;
    }
}

}  // namespace
}  // namespace zelba
