// The help window: pages found beside the editor, Back, Forward and Contents, nothing shown
// for a missing page; and the installed pages, whose links must all lead somewhere.
#include <gtest/gtest.h>

#include <QAction>
#include <QDir>
#include <QFileInfo>
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTextBrowser>

#include <QDialog>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QTest>
#include <QTimer>
#include <QWindow>

#include "editor/help/help_key.h"
#include "editor/shared/help_pages.h"
#include "editor/help/help_placement.h"
#include "editor/help/help_viewer.h"
#include "editor/shared/edition.h"

namespace zelba {
namespace {

void WritePage(const QString& folder, const QString& name, const QString& html)
{
    // mkpath also creates any missing parent folders, so a nested help folder can be written into
    // a fresh temporary directory; it returns true if the folder already exists, so repeated calls
    // for the same folder are harmless.
    QDir().mkpath(folder);
    QFile file(folder + u'/' + name);
    // ASSERT_TRUE in a void helper only returns from WritePage; the calling test keeps running
    // with the page missing, and the failure is still recorded.
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(html.toUtf8());
}

// Each test gets a new temporary editor folder that holds an English help folder with a contents
// page and a guide page, and a German help folder with only a contents page.
class HelpViewerTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The guide holds a contact anchor, which the fragment tests and the anchored open request
        // point at; the contents page links to the guide.
        const QString web = HelpFolder(editor_.path(), Edition::kEnglish);
        WritePage(web, QStringLiteral("index.htm"),
                  QStringLiteral("<html><head><title>Contents</title></head><body>"
                                 "<a href=\"zelbamaker.htm\">Guide</a></body></html>"));
        WritePage(web, QStringLiteral("zelbamaker.htm"),
                  QStringLiteral("<html><head><title>Guide</title></head><body><p>Guide text</p>"
                                 "<a name=\"contact\"></a><p>Contact</p></body></html>"));
        // German gets index.htm alone, so the German test can show that a page present only in the
        // English help is not used.
        const QString german = HelpFolder(editor_.path(), Edition::kGerman);
        WritePage(german, QStringLiteral("index.htm"),
                  QStringLiteral("<html><head><title>Inhalt</title></head><body>"
                                 "<a href=\"zelbamaker.htm\">Anleitung</a></body></html>"));
    }
    // Builds the local file URL the viewer is expected to report for an English page, from the
    // same HelpFolder call the viewer is given, so the tests never hard-code the folder layout.
    QUrl Url(const char* page) const
    {
        return QUrl::fromLocalFile(HelpFolder(editor_.path(), Edition::kEnglish) + u'/' + QLatin1String(page));
    }

    // QTemporaryDir deletes the folder and every page written into it when the fixture is
    // destroyed.
    QTemporaryDir editor_;
};

TEST_F(HelpViewerTest, PagesAreFoundInHelpWebBesideTheEditor)
{
    EXPECT_EQ(HelpPageUrl(editor_.path(), Edition::kEnglish, QStringLiteral("zelbamaker.htm")), Url("zelbamaker.htm"));
    QUrl anchored = Url("zelbamaker.htm");
    anchored.setFragment(QStringLiteral("contact"));
    EXPECT_EQ(HelpPageUrl(editor_.path(), Edition::kEnglish, QStringLiteral("zelbamaker.htm#contact")), anchored);
    // A missing file, an empty page name, an empty editor folder and a name that resolves to a
    // folder each give an empty or invalid result, which converts to false.
    EXPECT_FALSE(HelpPageUrl(editor_.path(), Edition::kEnglish, QStringLiteral("missing.htm")));
    EXPECT_FALSE(HelpPageUrl(editor_.path(), Edition::kEnglish, QString()));
    EXPECT_FALSE(HelpPageUrl(QString(), Edition::kEnglish, QStringLiteral("index.htm")));
    EXPECT_FALSE(HelpPageUrl(editor_.path(), Edition::kEnglish, QStringLiteral("help")));  // a folder is no page
}

// Opening a page that cannot be found never creates a window, and it never replaces a page that is
// already shown.
TEST_F(HelpViewerTest, AMissingPageShowsNothing)
{
    HelpViewer viewer(editor_.path(), nullptr, Edition::kEnglish);
    viewer.OpenHelpPage(QStringLiteral("missing.htm"));
    EXPECT_EQ(viewer.Window(), nullptr);

    viewer.OpenHelpPage(QStringLiteral("index.htm"));
    ASSERT_NE(viewer.Window(), nullptr);
    viewer.OpenHelpPage(QStringLiteral("gone.htm"));
    // The failed request for gone.htm leaves the window on the contents page it already had.
    EXPECT_EQ(viewer.Window()->Page(), Url("index.htm"));

    // An editor folder that does not exist makes even a page that exists elsewhere unreachable.
    HelpViewer nowhere(editor_.filePath(QStringLiteral("no-such-folder")), nullptr, Edition::kEnglish);
    nowhere.OpenHelpPage(QStringLiteral("zelbamaker.htm"));
    EXPECT_EQ(nowhere.Window(), nullptr);
}

TEST_F(HelpViewerTest, BackForwardAndContentsMoveThroughThePagesInOneWindow)
{
    QWidget owner;
    // The owner becomes the window's parent widget, yet the help is still its own top-level
    // window, as the isWindow check shows.
    HelpViewer viewer(editor_.path(), &owner, Edition::kEnglish);
    viewer.OpenHelpPage(QStringLiteral("zelbamaker.htm"));
    HelpWindow* window = viewer.Window();
    ASSERT_NE(window, nullptr);
    EXPECT_TRUE(window->isVisible());
    EXPECT_TRUE(window->isWindow());
    EXPECT_EQ(window->parentWidget(), &owner);
    EXPECT_EQ(window->Page(), Url("zelbamaker.htm"));
    EXPECT_EQ(window->windowTitle(), QStringLiteral("Guide - ZelbaMaker Help"));
    EXPECT_TRUE(window->Browser()->toPlainText().contains(QStringLiteral("Guide text")));
    // With a single page in the history, neither direction is enabled.
    EXPECT_FALSE(window->BackAction()->isEnabled());
    EXPECT_FALSE(window->ForwardAction()->isEnabled());
    EXPECT_EQ(window->BackAction()->text(), QStringLiteral("Back"));
    EXPECT_EQ(window->ForwardAction()->text(), QStringLiteral("Forward"));
    EXPECT_EQ(window->ContentsAction()->text(), QStringLiteral("Contents"));

    // Contents adds the contents page to the history like a link would, which is why Back becomes
    // enabled afterwards.
    window->ContentsAction()->trigger();
    EXPECT_EQ(window->Page(), Url("index.htm"));
    EXPECT_EQ(window->windowTitle(), QStringLiteral("Contents - ZelbaMaker Help"));
    EXPECT_TRUE(window->BackAction()->isEnabled());

    // Going Back to the guide enables Forward, and Forward returns to the contents page, so the
    // history here holds two entries.
    window->BackAction()->trigger();
    EXPECT_EQ(window->Page(), Url("zelbamaker.htm"));
    EXPECT_TRUE(window->ForwardAction()->isEnabled());
    window->ForwardAction()->trigger();
    EXPECT_EQ(window->Page(), Url("index.htm"));

    // A second request reuses the window.
    viewer.OpenHelpPage(QStringLiteral("zelbamaker.htm#contact"));
    EXPECT_EQ(viewer.Window(), window);
    // Only the file name is compared, so the check does not depend on whether the page URL carries
    // the contact fragment.
    EXPECT_EQ(window->Page().fileName(), QStringLiteral("zelbamaker.htm"));
}

TEST_F(HelpViewerTest, HelpAskedFromAModalDialogTakesKeysAndScrollsWhileTheDialogIsOpen)
{
    // Three hundred paragraphs make the page taller than the window, so a Page Down key press has
    // room to move the scroll bar.
    QString longPage = QStringLiteral("<html><head><title>Guide</title></head><body>");
    for (int line = 0; line < 300; ++line) {
        longPage += QStringLiteral("<p>Line %1</p>").arg(line);
    }
    WritePage(HelpFolder(editor_.path(), Edition::kEnglish), QStringLiteral("zelbamaker.htm"), longPage + QStringLiteral("</body></html>"));

    QWidget owner;
    owner.setGeometry(20, 20, 500, 400);
    owner.show();
    HelpViewer viewer(editor_.path(), &owner, Edition::kEnglish);
    // The dialog is a child of the owner and is deleted by hand below, before the owner goes out
    // of scope.
    auto* dialog = new QDialog(&owner);
    dialog->setGeometry(100, 120, 300, 200);
    int scrolledTo = -1;
    QRect helpFrame;
    QRect expected;
    bool transientOfDialog = false;
    // A zero-delay timer fires only once exec has started its event loop, so the body runs while
    // the dialog is modal; reject then ends exec.
    QTimer::singleShot(0, dialog, [&] {
        viewer.OpenHelpPage(QStringLiteral("zelbamaker.htm"));
        HelpWindow* window = viewer.Window();
        ASSERT_NE(window, nullptr);
        transientOfDialog = window->windowHandle()->transientParent() == dialog->windowHandle();
        helpFrame = window->frameGeometry();
        // The expected rect uses the dialog's frame as the anchor, showing that the placement
        // follows the window help was asked from, not the owner.
        expected = HelpWindowRect(dialog->screen()->availableGeometry(), dialog->frameGeometry(), QSize(720, 600));
        window->Browser()->setFocus();
        // The key is sent to the help window's own window handle, so a positive scroll value shows
        // the help window takes input even though a modal dialog is open.
        QTest::keyClick(window->windowHandle(), Qt::Key_PageDown);
        scrolledTo = window->Browser()->verticalScrollBar()->value();
        dialog->reject();
    });
    dialog->exec();
    EXPECT_TRUE(transientOfDialog);
    EXPECT_GT(scrolledTo, 0);
    // Only the top-left corner is compared against HelpWindowRect.
    EXPECT_EQ(helpFrame.topLeft(), expected.topLeft());

    // The help window outlives the dialog it was opened from.
    delete dialog;
    ASSERT_NE(viewer.Window(), nullptr);
    EXPECT_TRUE(viewer.Window()->isVisible());
    viewer.OpenHelpPage(QStringLiteral("index.htm"));
    // Once its dialog is gone, the next request makes the help window transient for the owner
    // instead.
    EXPECT_EQ(viewer.Window()->windowHandle()->transientParent(), owner.windowHandle());
}

TEST_F(HelpViewerTest, F1PressesTheHelpButtonOfTheDialogItIsTypedIn)
{
    // The HelpKey is created before any dialog and stays alive through every case in the loop.
    HelpKey key;
    struct Case {
        const char* buttonName;
        bool pressed;
    };
    // The button names are used as they stand: the first two must be clicked by F1, and ok must
    // not.
    for (const Case c : {Case{"help", true}, Case{"button1006", true}, Case{"ok", false}}) {
        QDialog dialog;
        auto* button = new QPushButton(QStringLiteral("Help"), &dialog);
        button->setObjectName(QLatin1String(c.buttonName));
        auto* field = new QPushButton(QStringLiteral("Field"), &dialog);
        field->move(0, 40);
        int clicks = 0;
        QObject::connect(button, &QPushButton::clicked, [&clicks] { ++clicks; });
        dialog.show();
        // F1 is typed into a different button, so any click comes from the key, not from focus on
        // the help button itself.
        QTest::keyClick(field, Qt::Key_F1);
        EXPECT_EQ(clicks, c.pressed ? 1 : 0) << c.buttonName;
        // Shift+F1 leaves the click count unchanged in every case.
        QTest::keyClick(field, Qt::Key_F1, Qt::ShiftModifier);
        EXPECT_EQ(clicks, c.pressed ? 1 : 0) << c.buttonName;
    }
}

TEST(HelpPlacementTest, TheHelpWindowStandsBesideTheWindowItWasAskedFrom)
{
    const QRect screen(0, 0, 1920, 1040);
    const QSize help(720, 600);
    struct Case {
        const char* what;
        QRect anchor;
        QRect expected;
    };
    // In these expected rects the help sits 8 pixels beside the anchor. For example, an anchor
    // spanning x 100 to 870 puts the help at 878. Narrowed case: the anchor spans 575 to 1345, so
    // each side leaves 567 pixels, and the help goes right with width 567. Moved-up case: y 900
    // plus height 600 would pass 1040, so y becomes 1040 − 600 = 440.
    const Case cases[] = {
        {"room on the right", QRect(100, 200, 770, 565), QRect(878, 200, 720, 600)},
        {"room only on the left", QRect(1000, 100, 770, 565), QRect(272, 100, 720, 600)},
        {"narrowed to the wider side", QRect(575, 300, 770, 565), QRect(1353, 300, 567, 600)},
        {"moved up to stay on the screen", QRect(100, 900, 300, 100), QRect(408, 440, 720, 600)},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(HelpWindowRect(screen, c.anchor, help), c.expected) << c.what;
    }
    // A small screen: against the edge of the wider side, over as little as it can.
    EXPECT_EQ(HelpWindowRect(QRect(0, 0, 1024, 768), QRect(127, 101, 770, 565), help),
              QRect(304, 101, 720, 600));
    // The anchor spans 200 to 970, leaving about 192 pixels on the left and 46 on the right. The
    // help therefore goes to the left edge at x 0 and covers part of the anchor.
    EXPECT_EQ(HelpWindowRect(QRect(0, 0, 1024, 768), QRect(200, 101, 770, 565), help),
              QRect(0, 101, 720, 600));
    // Never larger than the screen.
    EXPECT_EQ(HelpWindowRect(QRect(0, 0, 640, 480), QRect(0, 0, 640, 480), help), QRect(0, 0, 640, 480));
}

TEST_F(HelpViewerTest, TheGermanEditionLabelsTheWindowInGerman)
{
    HelpViewer viewer(editor_.path(), nullptr, Edition::kGerman);
    viewer.OpenHelpPage(QStringLiteral("index.htm"));
    HelpWindow* window = viewer.Window();
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->BackAction()->text(), QStringLiteral("Zurück"));
    EXPECT_EQ(window->ForwardAction()->text(), QStringLiteral("Vorwärts"));
    EXPECT_EQ(window->ContentsAction()->text(), QStringLiteral("Inhalt"));
    EXPECT_EQ(window->windowTitle(), QStringLiteral("Inhalt - ZelbaMaker-Hilfe"));
    // The German page comes from the German help folder, not the English one.
    EXPECT_EQ(window->Page(), QUrl::fromLocalFile(HelpFolder(editor_.path(), Edition::kGerman) + QStringLiteral("/index.htm")));
    // The German edition has no page the German help lacks, even where the English has it.
    viewer.OpenHelpPage(QStringLiteral("zelbamaker.htm"));
    // A page the German folder lacks is refused, so the window stays on its contents page even
    // though the English folder has the guide.
    EXPECT_EQ(window->Page().fileName(), QStringLiteral("index.htm"));
}

// The pages the build puts beside the editor, for each edition.
TEST(InstalledHelpPagesTest, EveryLinkLeadsToAPageAndAnchorThatExist)
{
    // The folder is fixed at build time through the ZELBA_BINARY_DIR macro, so this test reads the
    // pages the build produced.
    const QString editorFolder = QStringLiteral(ZELBA_BINARY_DIR "/src/editor");
    QMap<Edition, QMap<QString, QStringList>> anchorsOf;
    for (const Edition edition : {Edition::kEnglish, Edition::kGerman}) {
        SCOPED_TRACE(EditionCharacter(edition));
        const QString web = HelpFolder(editorFolder, edition);
        // Only files ending in .htm count as pages; every link must point at one of them.
        const QStringList pages = QDir(web).entryList({QStringLiteral("*.htm")}, QDir::Files);
        ASSERT_TRUE(pages.contains(HelpPages::ContentsPage()));
        ASSERT_TRUE(pages.contains(HelpPages::GuidePage()));

        // Anchors are collected from every page first, so links in a later pass can point forward
        // to pages read afterwards.
        const QRegularExpression anchorPattern(QStringLiteral("<a name=\"([^\"]+)\""));
        const QRegularExpression linkPattern(QStringLiteral("href=\"([^\"]*)\""));
        QMap<QString, QStringList>& anchors = anchorsOf[edition];
        QMap<QString, QString> texts;
        for (const QString& page : pages) {
            QFile file(web + u'/' + page);
            ASSERT_TRUE(file.open(QIODevice::ReadOnly));
            texts[page] = QString::fromUtf8(file.readAll());
            EXPECT_TRUE(texts[page].contains(QStringLiteral("<title>"))) << page.toStdString();
            for (const QRegularExpressionMatch& match : anchorPattern.globalMatch(texts[page])) {
                anchors[page] << match.captured(1);
            }
        }
        for (const QString& page : pages) {
            for (const QRegularExpressionMatch& match : linkPattern.globalMatch(texts[page])) {
                const QString link = match.captured(1);
                const qsizetype hash = link.indexOf(u'#');
                // The three link forms resolve like this: "a.htm" gives a.htm, "#x" gives the
                // current page, and "a.htm#x" gives a.htm. A link with no .htm file behind it,
                // such as a web address, fails the check.
                const QString target = hash < 0 ? link : hash == 0 ? page : link.left(hash);
                EXPECT_TRUE(pages.contains(target)) << page.toStdString() << " -> " << link.toStdString();
                // When a fragment is present, the text after the hash must match an anchor name
                // collected from the target page.
                if (hash >= 0) {
                    EXPECT_TRUE(anchors[target].contains(link.mid(hash + 1)))
                        << page.toStdString() << " -> " << link.toStdString();
                }
            }
        }
        // The page every Help button opens is there.
        EXPECT_TRUE(HelpPageUrl(editorFolder, edition, HelpPages::GuidePage()));
    }
    // Both editions' pages hold the same places, so a link into the help works in both.
    EXPECT_EQ(anchorsOf[Edition::kGerman], anchorsOf[Edition::kEnglish]);
}

}  // namespace
}  // namespace zelba

namespace zelba {
namespace {

TEST(HelpFolderTest, AnInstalledEditorFindsItsPagesInShare)
{
    // A temporary prefix with a bin folder imitates an installed layout, where pages may sit under
    // share/zelba/help.
    QTemporaryDir prefix;
    const QString bin = prefix.filePath(QStringLiteral("bin"));
    QDir().mkpath(bin);
    // Nothing anywhere: beside the editor, where the build puts them.
    EXPECT_EQ(HelpFolder(bin, Edition::kEnglish), bin + QStringLiteral("/help/web"));
    // Once the share folders exist, HelpFolder moves to them: English uses web, German uses
    // de/web.
    QDir().mkpath(prefix.filePath(QStringLiteral("share/zelba/help/web")));
    QDir().mkpath(prefix.filePath(QStringLiteral("share/zelba/help/de/web")));
    // The expected path uses the canonical form of the prefix, so it matches even if the temporary
    // path goes through a symbolic link.
    const QString share = QFileInfo(prefix.path()).canonicalFilePath() + QStringLiteral("/share/zelba/help");
    EXPECT_EQ(HelpFolder(bin, Edition::kEnglish), share + QStringLiteral("/web"));
    EXPECT_EQ(HelpFolder(bin, Edition::kGerman), share + QStringLiteral("/de/web"));
    // Pages beside the editor win.
    QDir().mkpath(bin + QStringLiteral("/help/web"));
    EXPECT_EQ(HelpFolder(bin, Edition::kEnglish), bin + QStringLiteral("/help/web"));
}

}  // namespace
}  // namespace zelba
