// The player's plain rules: command line, archive and sound paths, window geometry,
// dragging, the menu, contact links and the failure message.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QSet>
#include <QTemporaryDir>

#include <sys/stat.h>
#include <unistd.h>

#include "player/full_screen_rules.h"
#include "player/player_controller.h"
#include "player/player_menu.h"
#include "player/player_paths.h"
#include "player/window_geometry.h"
#include "show/gui/link_target.h"

namespace zelba {
namespace {

// Turns a list of C string literals into a QStringList, each one read as UTF-8, so a test can
// write a command line inline. Element 0 stands where the program's own name stands in a real
// argument list.
QStringList Args(std::initializer_list<const char*> items)
{
    QStringList list;
    for (const char* item : items) {
        list << QString::fromUtf8(item);
    }
    return list;
}

// The first element is always passed over as the program's name. Anything starting with "-" or
// "--" is skipped as a switch, the first remaining argument is taken whole (spaces included), and
// later ones such as "other.zlb" are ignored. A line with only switches gives an empty QString, as
// does the bare program name.
TEST(PlayerPathsTest, CommandLineTakesTheFirstArgumentThatIsNoSwitch)
{
    EXPECT_EQ(ArchivePathFromArguments(Args({"zelba"})), QString());
    EXPECT_EQ(ArchivePathFromArguments(Args({"zelba", "/shows/a b.zlb"})), QStringLiteral("/shows/a b.zlb"));
    EXPECT_EQ(ArchivePathFromArguments(Args({"zelba", "-x", "--y", "show.zlb", "other.zlb"})),
              QStringLiteral("show.zlb"));
    EXPECT_EQ(ArchivePathFromArguments(Args({"zelba", "-q"})), QString());
}

TEST(PlayerPathsTest, ArchiveLocationFromPathOrWorkingFolder)
{
    // One resolution: the path from the command line, the folder the player started in, then the
    // expected archive path, its folder and whether a folder was found.
    struct Case {
        const char* path;
        const char* workingFolder;
        const char* archive;
        const char* folder;
        bool hasFolder;
    };
    // With no path the archive is the working folder plus "/ZELBA.ZLB", and a trailing slash is
    // not doubled ("/data/" gives "/data/ZELBA.ZLB"). The root gives the folder "" while hasFolder
    // stays true. A bare name ("show.zlb") has no folder, and a backslash also splits the folder
    // off ("D:\show.zlb" gives "D:").
    const Case cases[] = {
        {"", "/home/ann/shows", "/home/ann/shows/ZELBA.ZLB", "/home/ann/shows", true},
        {"", "/", "/ZELBA.ZLB", "", true},
        {"", "/data/", "/data/ZELBA.ZLB", "/data", true},
        {"show.zlb", "/home", "show.zlb", "", false},
        {"/media/show.zlb", "/home", "/media/show.zlb", "/media", true},
        {"D:\\show.zlb", "/home", "D:\\show.zlb", "D:", true},
        {"sub/x.zlb", "/home", "sub/x.zlb", "sub", true},
    };
    // Each check streams the input path, so a failure names the case it came from.
    for (const Case& c : cases) {
        const ArchiveLocation location = ResolveArchiveLocation(
            QString::fromUtf8(c.path), QString::fromUtf8(c.workingFolder));
        EXPECT_EQ(location.path, QString::fromUtf8(c.archive)) << c.path;
        EXPECT_EQ(location.folder, QString::fromUtf8(c.folder)) << c.path;
        EXPECT_EQ(location.hasFolder, c.hasFolder) << c.path;
    }
}

// Started in a folder whose name is not UTF-8, the player names the archive relative to it.
TEST(PlayerPathsTest, AWorkingFolderWhoseNameIsNotUtf8IsNamedRelatively)
{
    QTemporaryDir temp;
    // The name is put together as raw bytes, ending in one byte that is not valid UTF-8, so it
    // passes through no QString conversion on the way to mkdir.
    const QByteArray folder = QFile::encodeName(temp.path()) + "/caf\xe9";
    ASSERT_EQ(::mkdir(folder.constData(), 0700), 0);
    // The current folder is saved so the process can be put back before anything that might fail.
    const QString before = QDir::currentPath();
    // In a folder with a readable name the usable working folder is just the current path.
    ASSERT_EQ(::chdir(QFile::encodeName(temp.path()).constData()), 0);
    EXPECT_EQ(UsableWorkingFolder(), QDir::currentPath());
    ASSERT_EQ(::chdir(folder.constData()), 0);
    // The result is kept and the process leaves the odd folder before it is checked, so a failed
    // expectation never leaves later tests running there.
    const QString usable = UsableWorkingFolder();
    ASSERT_EQ(::chdir(QFile::encodeName(before).constData()), 0);
    EXPECT_EQ(usable, QStringLiteral("."));
    // "." joins like any folder, giving "./ZELBA.ZLB".
    EXPECT_EQ(ResolveArchiveLocation(QString(), usable).path, QStringLiteral("./ZELBA.ZLB"));
    EXPECT_EQ(::rmdir(folder.constData()), 0);  // QTemporaryDir cannot see it
}

TEST(PlayerPathsTest, SoundFileIsFoundAsItStandsOrBesideTheArchive)
{
    // Only "sub/music.mp3" counts as readable, which decides when a name is used as it stands.
    const QSet<QString> existing{QStringLiteral("sub/music.mp3")};
    const auto readable = [&](const QString& name) { return existing.contains(name); };
    const QString folder = QStringLiteral("/show");
    // An empty sound name resolves to an empty path.
    EXPECT_EQ(ResolveSoundFile(QString(), folder, readable), QString());
    // "music.mp3" is not readable as it stands, so it is joined to the archive's folder;
    // "/show/music.mp3" is returned though the readable check does not list it.
    EXPECT_EQ(ResolveSoundFile(QStringLiteral("music.mp3"), folder, readable),
              QStringLiteral("/show/music.mp3"));
    // Backslashes become slashes first; "sub/music.mp3" is then readable as it stands and is used
    // without the folder.
    EXPECT_EQ(ResolveSoundFile(QStringLiteral("sub\\music.mp3"), folder, readable),
              QStringLiteral("sub/music.mp3"));
    // An absolute path comes back unchanged even though it is not readable, and is not joined to
    // the folder.
    EXPECT_EQ(ResolveSoundFile(QStringLiteral("/sounds/music.mp3"), folder, readable),
              QStringLiteral("/sounds/music.mp3"));
    // A drive-letter path only has its backslashes turned into slashes; it is not joined to
    // "/show".
    EXPECT_EQ(ResolveSoundFile(QStringLiteral("C:\\sounds\\music.mp3"), folder, readable),
              QStringLiteral("C:/sounds/music.mp3"));
    // An archive in the root folder ("/ZELBA.ZLB") has the folder "".
    EXPECT_EQ(ResolveSoundFile(QStringLiteral("x.wav"), QString(), readable), QStringLiteral("/x.wav"));
}

TEST(WindowGeometryTest, WindowIsClampedToTheDesktopAndCentred)
{
    // The window is centred: (1024 - 640) / 2 = 192 and (768 - 480) / 2 = 144.
    EXPECT_EQ(PlayerWindowRect(QRect(0, 0, 1024, 768), 640, 480), QRect(192, 144, 640, 480));
    // A width of 600 does not fit a 500-wide desktop, so it is cut to 500 at x 0; the height still
    // centres at (768 - 300) / 2 = 234.
    EXPECT_EQ(PlayerWindowRect(QRect(0, 0, 500, 768), 600, 300), QRect(0, 234, 500, 300));
    // Odd leftovers round down: (640 - 41) / 2 = 299.5 gives 299 and (480 - 31) / 2 = 224.5 gives
    // 224.
    EXPECT_EQ(PlayerWindowRect(QRect(0, 0, 640, 480), 41, 31), QRect(299, 224, 41, 31));
    // On the fallback desktop a 640 x 480 window lands at its origin.
    EXPECT_EQ(PlayerWindowRect(kFallbackDesktop, 640, 480), QRect(0, 0, 640, 480));
    // A desktop that does not start at the origin (a second screen) still centres.
    EXPECT_EQ(PlayerWindowRect(QRect(1920, 0, 1280, 1024), 640, 480), QRect(2240, 272, 640, 480));
}

// Horizontal units are multiplied by 6/4 and vertical ones by 13/8, each rounded to the nearest
// pixel. For 423: 634.5 rounds up to 635 and 687.375 down to 687. For 14: 21 and 22.75, which
// gives 23.
TEST(WindowGeometryTest, DialogUnitsRoundToTheNearestPixel)
{
    // The dialogs' 8-point face: 4 horizontal units are 6 pixels, 8 vertical units 13;
    // halves round up.
    const struct {
        // Dialog units in, then the expected horizontal and vertical pixels.
        int units;
        int x;
        int y;
    } cases[] = {{423, 635, 687}, {291, 437, 473}, {316, 474, 514}, {145, 218, 236},
                 {12, 18, 20}, {14, 21, 23}, {50, 75, 81}, {0, 0, 0}};
    for (const auto& c : cases) {
        EXPECT_EQ(DialogUnitsX(c.units), c.x) << c.units;
        EXPECT_EQ(DialogUnitsY(c.units), c.y) << c.units;
    }
    // The empty player window: 423 x 291 units of client area inside a one-pixel border.
    EXPECT_EQ(kInitialWindowWidth, 637);
    EXPECT_EQ(kInitialWindowHeight, 475);
}

TEST(WindowGeometryTest, CloseButtonAndShowArea)
{
    // For a 640-pixel-wide window the close button is 16 x 12 at x 610, on the top row.
    EXPECT_EQ(CloseButtonRect(640), QRect(610, 0, 16, 12));
    // The show area starts under the 12-pixel strip, the same height as the close button: width
    // 640 - 2 = 638 and height 480 - 12 - 2 = 466.
    EXPECT_EQ(ShowAreaInClient(QSize(640, 480)), QRect(0, 12, 638, 466));
    // The strip's greys run from 252 at one end down to black (0) at the other.
    EXPECT_EQ(kTitleStripGreys.front(), 252);
    EXPECT_EQ(kTitleStripGreys.back(), 0);
}

// A press at y 12 starts a drag and one at y 13 does not. A move gives a new window position only
// while a drag is running.
TEST(WindowGeometryTest, DragStartsInTheStripAndKeepsTheGrabbedPoint)
{
    WindowDrag drag;
    EXPECT_FALSE(drag.Press(QPoint(50, 13)));
    EXPECT_FALSE(drag.Move(QPoint(80, 3), QPoint(100, 100)).has_value());
    ASSERT_TRUE(drag.Press(QPoint(50, 12)));
    // The pointer moved from (50, 12) to (80, 2), a shift of (+30, -10), so the window at (100,
    // 100) goes to (130, 90) and the grabbed point stays under the pointer.
    EXPECT_EQ(drag.Move(QPoint(80, 2), QPoint(100, 100)), QPoint(130, 90));
    drag.Release();
    // After Release a move yields nothing, whatever the window position.
    EXPECT_FALSE(drag.Move(QPoint(90, 2), QPoint(130, 90)).has_value());
}

TEST(PlayerMenuTest, ItemsDependOnTheContactSwitch)
{
    // Lists the menu's texts in order, with "--" for each separator, for the English edition
    // unless another letter is given.
    const auto texts = [](int enabled, char edition = 'E') {
        QStringList list;
        for (const PlayerMenuItem& item : PlayerMenuItems(edition, enabled)) {
            list << (item.IsSeparator() ? QStringLiteral("--") : item.text);
        }
        return list;
    };
    // With the switch at 1 the contact item is second, and the two separators sit at positions 2
    // and 4.
    EXPECT_EQ(texts(1), (QStringList{QStringLiteral("Exit"),
                                     QStringLiteral("Contact and copyright informations"),
                                     QStringLiteral("--"), QStringLiteral("Zelba-Informationen"),
                                     QStringLiteral("--"), QStringLiteral("Full screen")}));
    // A negative switch value such as -3 also shows the contact item.
    EXPECT_EQ(texts(-3).size(), 6);
    // At 0 only the contact item goes; both separators stay.
    EXPECT_EQ(texts(0), (QStringList{QStringLiteral("Exit"), QStringLiteral("--"),
                                     QStringLiteral("Zelba-Informationen"), QStringLiteral("--"),
                                     QStringLiteral("Full screen")}));
    // The 'G' edition translates Exit, the contact item and Full screen, while the information
    // item reads the same in both editions.
    EXPECT_EQ(texts(1, 'G'), (QStringList{QStringLiteral("Beenden"),
                                          QStringLiteral("Kontakt- und Copyright-Informationen"),
                                          QStringLiteral("--"), QStringLiteral("Zelba-Informationen"),
                                          QStringLiteral("--"), QStringLiteral("Vollbild")}));
    // The indexes follow the six-entry list with the switch on, with separators at 2 and 4; Exit
    // carries the cancel command.
    const auto items = PlayerMenuItems('G', 1);
    EXPECT_EQ(items[0].command, kCommandCancel);
    EXPECT_EQ(items[1].command, kCommandContactInformation);
    EXPECT_EQ(items[3].command, kCommandPlayerInformation);
    EXPECT_EQ(items[5].command, kCommandFullScreen);
    EXPECT_TRUE(items[5].IsFullScreenItem());
}

TEST(FullScreenRulesTest, TheSwitchIsReadAndOtherSwitchesStayIgnored)
{
    // The switch counts wherever it stands after the program's name.
    EXPECT_TRUE(FullScreenFromArguments(Args({"zelba", "--fullscreen", "show.zlb"})));
    EXPECT_TRUE(FullScreenFromArguments(Args({"zelba", "show.zlb", "--fullscreen"})));
    EXPECT_FALSE(FullScreenFromArguments(Args({"zelba", "show.zlb"})));
    // Only the exact "--fullscreen" counts; shorter forms, single-dash and slash forms are
    // ignored.
    EXPECT_FALSE(FullScreenFromArguments(Args({"zelba", "--full", "-f", "/fullscreen"})));
    // Element 0 is never read as a switch, even when it reads "--fullscreen".
    EXPECT_FALSE(FullScreenFromArguments(Args({"--fullscreen"})));  // the program's own name
    // "--fullscreen" is skipped like any other switch when the archive path is picked.
    EXPECT_EQ(ArchivePathFromArguments(Args({"zelba", "--fullscreen", "--other", "show.zlb"})),
              QStringLiteral("show.zlb"));
}

// Escape depends on the state: in a window it ends the show; in full screen it only leaves full
// screen, and the state is then inactive, so a second Escape ends the show.
TEST(FullScreenRulesTest, FirstEscapeLeavesFullScreenTheNextEndsTheShow)
{
    using Outcome = FullScreenState::EscapeOutcome;
    FullScreenState state;
    EXPECT_EQ(state.OnEscape(), Outcome::kEndShow);  // in a window: as always
    state.Enter();
    EXPECT_EQ(state.OnEscape(), Outcome::kLeaveFullScreen);
    EXPECT_FALSE(state.Active());
    EXPECT_EQ(state.OnEscape(), Outcome::kEndShow);
    // Toggle returns the new state, so two calls give true and then false, back in a window.
    EXPECT_TRUE(state.Toggle());  // the menu item, twice
    EXPECT_FALSE(state.Toggle());
    EXPECT_EQ(state.OnEscape(), Outcome::kEndShow);
}

// Times are milliseconds passed in by the caller. In a window the pointer never hides and
// MsUntilHidden gives -1. Entering full screen at 1000 hides it from 3000 on: at 2999 it still
// shows, at 2500 there are 500 ms left, and past 3000 the remaining time stays at 0 rather than
// going negative.
TEST(FullScreenRulesTest, ThePointerHidesAfterTwoStillSecondsInFullScreenOnly)
{
    PointerHiding pointer;
    EXPECT_FALSE(pointer.HiddenAt(100000));
    EXPECT_EQ(pointer.MsUntilHidden(100000), -1);
    pointer.SetFullScreen(true, 1000);
    EXPECT_FALSE(pointer.HiddenAt(2999));
    EXPECT_EQ(pointer.MsUntilHidden(2500), 500);
    EXPECT_TRUE(pointer.HiddenAt(3000));
    EXPECT_EQ(pointer.MsUntilHidden(3500), 0);
    pointer.Moved(3600);  // shows again, and the two seconds start anew
    EXPECT_FALSE(pointer.HiddenAt(3600));
    EXPECT_FALSE(pointer.HiddenAt(5599));
    // After the move at 3600 the pointer hides again at 3600 + 2000 = 5600.
    EXPECT_TRUE(pointer.HiddenAt(5600));
    pointer.SetFullScreen(false, 6000);
    // Leaving full screen stops the hiding for good, even long after the last move.
    EXPECT_FALSE(pointer.HiddenAt(60000));
}

TEST(PlayerMenuTest, ContactLinkTargets)
{
    const QString http = QStringLiteral("http://");
    const QString mailto = QStringLiteral("mailto:");
    // With no scheme the field's prefix is put in front and the text keeps its case.
    EXPECT_EQ(ContactLinkTarget(QStringLiteral("www.Example.com/Page"), http),
              QStringLiteral("http://www.Example.com/Page"));
    // When the text already starts with http, https or mailto, the whole target is lowercased,
    // path included ("Demo" becomes "demo"), and no second prefix is added.
    EXPECT_EQ(ContactLinkTarget(QStringLiteral("HTTP://WWW.EXAMPLE.COM"), http),
              QStringLiteral("http://www.example.com"));
    EXPECT_EQ(ContactLinkTarget(QStringLiteral("HTTPS://Zelba.example/Demo"), http),
              QStringLiteral("https://zelba.example/demo"));
    EXPECT_EQ(ContactLinkTarget(QStringLiteral("Info@Example.com"), mailto),
              QStringLiteral("mailto:Info@Example.com"));
    EXPECT_EQ(ContactLinkTarget(QStringLiteral("MailTo:A@B.example"), mailto),
              QStringLiteral("mailto:a@b.example"));
    // An empty field gives an empty target, not the bare prefix.
    EXPECT_EQ(ContactLinkTarget(QString(), mailto), QString());
    // A host with a port is still a web address.
    EXPECT_EQ(ContactLinkTarget(QStringLiteral("www.example.com:8080/x"), http),
              QStringLiteral("http://www.example.com:8080/x"));
    // "host:port" is not taken for a scheme, so it still gets the http prefix.
    EXPECT_EQ(ContactLinkTarget(QStringLiteral("localhost:8080"), http),
              QStringLiteral("http://localhost:8080"));
}

// An address of another kind is never rewritten into a web or mail address: it stays as
// written, a target that no link opens. A web or mail address in the other field still
// gets the field's prefix, which does not open either.
TEST(PlayerMenuTest, ContactLinksOfOtherKindsDoNotOpen)
{
    const struct {
        const char* text;
        const char* prefix;
        // Whether the target must equal the text unchanged; false only for the web address placed
        // in the mail field.
        bool keptAsWritten;
    } cases[] = {
        {"file:///etc/passwd", "http://", true},
        {"FILE:///etc/passwd", "http://", true},
        {"javascript:alert(1)", "http://", true},
        {"ftp://example.com/x", "http://", true},
        {"file:///etc/passwd", "mailto:", true},
        {"sms:+4912345", "mailto:", true},
        {"http://example.com", "mailto:", false},
    };
    for (const auto& c : cases) {
        const QString text = QString::fromUtf8(c.text);
        const QString target = ContactLinkTarget(text, QString::fromUtf8(c.prefix));
        if (c.keptAsWritten) {
            EXPECT_EQ(target, text) << c.text << " with " << c.prefix;
        }
        // Every case, kept as written or prefixed, must be refused by SafeLinkUrl.
        EXPECT_FALSE(SafeLinkUrl(target).has_value()) << c.text << " with " << c.prefix;
    }
}

TEST(PlayerMenuTest, OpenFailureMessageInBothEditions)
{
    // The English message puts the path on a line of its own after a blank line; the German one
    // puts it inside the sentence.
    EXPECT_EQ(OpenFailureMessage('E', QStringLiteral("/x/ZELBA.ZLB")),
              QStringLiteral("ERROR\n\nCannot open show file:\n/x/ZELBA.ZLB"));
    EXPECT_EQ(OpenFailureMessage('G', QStringLiteral("/x/ZELBA.ZLB")),
              QString::fromUtf8("Fehler\n\nDie Datei /x/ZELBA.ZLB kann nicht geöffnet werden"));
    EXPECT_EQ(TimerFailureMessage('E'), QStringLiteral("Cannot start timer !"));
    EXPECT_EQ(TimerFailureMessage('G'), QStringLiteral("Timer kann nicht gestartet werden !"));
}

}  // namespace
}  // namespace zelba
