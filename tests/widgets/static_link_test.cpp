// The hyperlink label: which targets may open, the click's fallbacks, the beep and the
// visited colour.
#include <gtest/gtest.h>

#include <QTest>

#include <vector>

#include "show/widgets/static_link.h"

namespace zelba {
namespace {

// Drives CStaticLink through a fake LinkOpener, so a click records the URLs handed to the desktop
// and counts beeps instead of opening anything. SafeLinkUrl is the gate: it passes only http or
// https addresses with a host, and mailto links with one plain address. A click tries the link
// target, then the displayed text, then the resource target, and stops at the first that passes
// and opens. Success turns the text from blue to purple; total failure beeps once and leaves it
// blue.
class FakeOpener : public LinkOpener {
public:
    bool Open(const QUrl& url) override
    {
        // The URL is kept in text form so tests can compare it as a string. The succeed flag lets
        // a test make the desktop refuse.
        opened.push_back(url.toString());
        return succeed;
    }
    void Beep() override { ++beeps; }
    std::vector<QString> opened;
    bool succeed = true;
    int beeps = 0;
};

TEST(SafeLinkUrlTest, AcceptsOnlyWebAddressesWithAHostAndSingleMailAddresses)
{
    struct Case {
        const char* target;
        bool accepted;
    };
    // Each refused case after the prefix comment starts with or contains an accepted scheme, so a
    // plain prefix test would let it through. The mailto cases also refuse a second address,
    // header fields other than subject and body, and malformed addresses.
    const Case cases[] = {
        {"http://www.example.com", true},
        {"https://example.com/path?q=1#top", true},
        {"http://www.example.com:8080/", true},
        {"mailto:info@example.com", true},
        {"mailto:info@example.com?subject=Hello&body=Hi%20there", true},
        {"MAILTO:Info@Example.com", true},
        // The prefix rule lets these through: they must still not open.
        {"file:///etc/passwd?http://", false},
        {"smb://server/share#http://", false},
        {"javascript:alert(1)//http://", false},
        {"file:///home/user/mailto:x@y.z", false},
        {"http:///nohost", false},
        {"http:relative", false},
        {"www.example.com", false},
        {"-http://example.com", false},
        {"--help", false},
        {"http://exa mple.com", false},
        {" http://example.com", false},
        {"http://example.com\n", false},
        {"mailto:a@example.com,b@example.com", false},
        {"mailto:a@example.com?cc=b@example.com", false},
        {"mailto:a@example.com?attach=/etc/passwd", false},
        {"mailto:noatsign", false},
        {"mailto:@example.com", false},
        {"mailto:a@b@example.com", false},
        {"mailto:a@-bad.example", false},
        {"mailto://a@example.com", false},
        {"mailto:a@example.com#frag", false},
        {"", false},
    };
    for (const Case& c : cases) {
        // Only has_value is checked here; the click tests cover what the accepted URL looks like.
        EXPECT_EQ(SafeLinkUrl(QString::fromUtf8(c.target)).has_value(), c.accepted) << c.target;
    }
}

TEST(StaticLinkTest, ClickOpensTheTargetAndTurnsPurple)
{
    FakeOpener opener;
    CStaticLink link(QStringLiteral("http://www.example.com"), nullptr, &opener);
    link.setText(QStringLiteral("www.example.com"));
    // The text is blue before any click and purple (128, 0, 128) once a click opened something;
    // the palette's WindowText carries the same colour.
    EXPECT_EQ(link.TextColour(), QColor(0, 0, 255));
    QTest::mouseClick(&link, Qt::LeftButton);
    EXPECT_EQ(opener.opened, std::vector<QString>{QStringLiteral("http://www.example.com")});
    EXPECT_EQ(link.TextColour(), QColor(128, 0, 128));
    EXPECT_EQ(link.palette().color(QPalette::WindowText), QColor(128, 0, 128));
    link.Click();
    // A visited link still opens on every click.
    EXPECT_EQ(opener.opened.size(), 2u);  // opens again
    EXPECT_EQ(opener.beeps, 0);
}

TEST(StaticLinkTest, EmptyTargetFallsBackToTheDisplayedTextAndKeepsIt)
{
    FakeOpener opener;
    CStaticLink link(QString(), nullptr, &opener);
    link.setText(QStringLiteral("mailto:me@example.com"));
    link.Click();
    EXPECT_EQ(opener.opened, std::vector<QString>{QStringLiteral("mailto:me@example.com")});
    // The displayed text that opened becomes the stored link target.
    EXPECT_EQ(link.LinkTarget(), QStringLiteral("mailto:me@example.com"));
    EXPECT_EQ(link.TextColour(), QColor(128, 0, 128));
}

TEST(StaticLinkTest, ResourceTextIsTheLastFallback)
{
    FakeOpener opener;
    // Both the target and the displayed text fail SafeLinkUrl, so only the resource target is
    // left.
    CStaticLink link(QStringLiteral("file:///etc/passwd?http://"), nullptr, &opener);
    link.setText(QStringLiteral("not a link"));
    link.SetResourceTarget(QStringLiteral("https://example.org/"));
    link.Click();
    EXPECT_EQ(opener.opened, std::vector<QString>{QStringLiteral("https://example.org/")});
    EXPECT_EQ(opener.beeps, 0);
}

TEST(StaticLinkTest, NothingOpensBeepsOncePerClickAndStaysBlue)
{
    FakeOpener opener;
    CStaticLink link(QStringLiteral("smb://host/x#http://"), nullptr, &opener);
    link.setText(QStringLiteral("-oProxyCommand=evil"));
    link.Click();
    link.Click();
    EXPECT_TRUE(opener.opened.empty());  // unsafe targets never reach the desktop
    EXPECT_EQ(opener.beeps, 2);
    EXPECT_EQ(link.TextColour(), QColor(0, 0, 255));
    // With no resource text, the target ends as the last text tried, which is empty here.
    EXPECT_TRUE(link.LinkTarget().isEmpty());  // the last text tried: no resource text
}

TEST(StaticLinkTest, DesktopRefusalCountsAsFailure)
{
    FakeOpener opener;
    opener.succeed = false;
    CStaticLink link(QStringLiteral("http://a.example"), nullptr, &opener);
    link.setText(QStringLiteral("http://b.example"));
    EXPECT_FALSE(link.OpenLink());
    link.Click();
    // OpenLink tries only the target, once, and does not beep. Click then tries the target and the
    // displayed text, and beeps once when both are refused.
    EXPECT_EQ(opener.opened.size(), 3u);  // OpenLink, then target and displayed text
    EXPECT_EQ(opener.beeps, 1);
    EXPECT_EQ(link.TextColour(), QColor(0, 0, 255));
}

TEST(StaticLinkTest, LooksLikeALink)
{
    FakeOpener opener;
    CStaticLink link(QStringLiteral("http://a.example"), nullptr, &opener);
    EXPECT_TRUE(link.font().underline());
    EXPECT_EQ(link.cursor().shape(), Qt::PointingHandCursor);
    // The background is filled by default, and SetTransparentBackground turns the fill off.
    EXPECT_TRUE(link.autoFillBackground());
    link.SetTransparentBackground();
    EXPECT_FALSE(link.autoFillBackground());
}

}  // namespace
}  // namespace zelba
