// The editor's command table, version text, machine texts and main-window placement.
#include <gtest/gtest.h>

#include "editor/board/board_logic.h"
#include "editor/app/frame_commands.h"
#include "editor/app/system_texts.h"
#include "editor/app/version_info.h"
#include "editor/board/fake_board_document.h"
#include "editor/shared/edition.h"

namespace zelba {
namespace {

// Turns a UTF-8 literal into a QString so it compares directly with the QString results below.
QString Q(const char* text) { return QString::fromUtf8(text); }

TEST(FrameCommands, MenusHoldTheirExactItemsInOrder)
{
    const auto menus = MainMenus();
    ASSERT_EQ(menus.size(), 4U);
    EXPECT_STREQ(menus[0].title, "&Project");
    std::vector<std::string> project;
    // Separators carry id 0 and are written as "-", so the expected list shows where each falls:
    // eleven entries, three of them separators.
    for (const MenuItem& item : menus[0].items) {
        project.push_back(item.id == 0 ? "-" : item.text);
    }
    EXPECT_EQ(project, (std::vector<std::string>{"&New\tStrg+N", "&Open...\tStrg+O",
                                                 "&Save\tStrg+S", "Save &as...", "-",
                                                 "&Test Project...", "Export &Video...", "-",
                                                 "Letzte Datei", "-",
                                                 "&Exit"}));
    EXPECT_STREQ(menus[1].title, "&Edit");
    ASSERT_EQ(menus[1].items.size(), 2U);
    // The Edit menu is checked only by its two command ids and its size.
    EXPECT_EQ(menus[1].items[0].id, 57643);
    EXPECT_EQ(menus[1].items[1].id, 57644);
    EXPECT_EQ(menus[2].items.size(), 6U);
    EXPECT_EQ(menus[2].items[5].id, 32786);
    EXPECT_STREQ(menus[3].items[0].text, "&About ZelbaMaker...");
}

TEST(FrameCommands, ToolbarHasElevenButtonsWithTooltips)
{
    // The toolbar's ids are copied into a vector so that both their order and their count of
    // eleven are compared in one step.
    const std::vector<int> ids(ToolbarCommands().begin(), ToolbarCommands().end());
    EXPECT_EQ(ids, (std::vector<int>{32775, 57601, 57603, 32782, 32776, 32771, 32773, 32772,
                                     32774, 32783, 57664}));
    struct Case { int id; const char* tooltip; };
    // Tooltips are also looked up for ids that have no toolbar button, such as 57604 and 57617.
    for (const Case c : {Case{32783, "Open the project folder"}, Case{57664, "About"},
                         Case{57604, "Save project with a new name"}, Case{57617, "Open this project"},
                         Case{57665, "Exit"}}) {
        EXPECT_EQ(CommandTooltip(c.id, Edition::kEnglish), Q(c.tooltip)) << c.id;
    }
    // The full command string holds a longer description, a newline, then the tooltip; for 57665
    // CommandTooltip gives "Exit", the part after the newline.
    EXPECT_EQ(CommandString(57665, Edition::kEnglish), Q("Quit the application; prompts to save documents\nExit"));
}

TEST(FrameCommands, AcceleratorsWithoutHandlersDoNothing)
{
    // With a default FrameState, exactly three of the accelerator ids are expected to be enabled;
    // every other accelerator must report disabled.
    FrameState state;
    for (const Accelerator& accelerator : Accelerators()) {
        const bool handled = accelerator.id == 57600 || accelerator.id == 57601 || accelerator.id == 57670;
        EXPECT_EQ(CommandEnabled(accelerator.id, state), handled)
            << accelerator.keys.toString().toStdString();
    }
    // Sixteen accelerators in all, the last of them F1.
    EXPECT_EQ(Accelerators().size(), 16U);
    EXPECT_EQ(Accelerators().back().keys, QKeySequence(Qt::Key_F1));
}

TEST(FrameCommands, EnablingRightAfterStartUp)
{
    test::FakeBoardDocument document;
    // The board starts with no project open and no archive path, as just after start-up.
    document.projectOpen = false;
    document.archivePath.clear();
    BoardLogic board(document, Edition::kEnglish);
    board.Reset();
    // With the second field at 0, the five ids in the first loop are enabled and the twelve in the
    // second are not.
    const FrameState state{false, 0, &board};
    for (int id : {32775, 57601, 57665, 57664, 32783}) {
        EXPECT_TRUE(CommandEnabled(id, state)) << id;
    }
    for (int id : {57603, 57604, 32776, 32787, 32771, 32772, 32773, 32774, 32785, 32786, 32782, 57616}) {
        EXPECT_FALSE(CommandEnabled(id, state)) << id;
    }
    // With the second field at 2, 57617 is expected enabled and 57618 not; with the first field
    // true, 57603 becomes enabled.
    EXPECT_TRUE(CommandEnabled(57617, FrameState{false, 2, &board}));
    EXPECT_FALSE(CommandEnabled(57618, FrameState{false, 2, &board}));
    EXPECT_TRUE(CommandEnabled(57603, FrameState{true, 0, &board}));
}

TEST(FrameCommands, WindowIsCentred)
{
    // (1024−770)/2 = 127 and (768−565)/2 = 101.5, taken as 101. An empty size is expected to give
    // what centring on 640×480 gives: (640−770)/2 = −65 and (480−565)/2 = −42.5, taken as −42. At
    // 771×566 both halves are 0.
    EXPECT_EQ(CentredFrameRect({1024, 768}), QRect(127, 101, 770, 565));
    EXPECT_EQ(CentredFrameRect({}), QRect(-65, -42, 770, 565));
    EXPECT_EQ(CentredFrameRect({771, 566}), QRect(0, 0, 770, 565));
}

TEST(VersionInfo, VersionTextFromTheFileVersion)
{
    struct Case { const char* fileVersion; const char* text; };
    // Missing fields come out as 00, an empty text as 000000, and a field that is not a number,
    // such as "x", as 00; the fourth field never shows in the text.
    for (const Case c : {Case{"1, 0, 7, 0", "010007"}, Case{"2, 3", "020000"},
                         Case{"12,34,56", "123400"}, Case{"", "000000"},
                         Case{" 1, x, 9, 0", "010009"}}) {
        EXPECT_EQ(VersionText(Q(c.fileVersion)), Q(c.text)) << c.fileVersion;
    }
    EXPECT_EQ(EditorVersionInfo().buildName, Q("ZelbaMaker 1.0"));
    // The editor's own file version must give the same six digits as the first case.
    EXPECT_EQ(VersionText(EditorVersionInfo().fileVersion), Q("010007"));
}

TEST(SystemTexts, OperatingSystemTextFromOsReleaseAndKernel)
{
    const QString osRelease = Q("NAME=\"Debian GNU/Linux\"\nPRETTY_NAME=\"Debian GNU/Linux 12 "
                                "(bookworm)\"\nVERSION_ID=\"12\"\n");
    // The PRETTY_NAME value is returned without its quotes; text with no PRETTY_NAME line gives an
    // empty string.
    EXPECT_EQ(PrettyNameOf(osRelease), Q("Debian GNU/Linux 12 (bookworm)"));
    EXPECT_EQ(PrettyNameOf(Q("NAME=x\n")), QString());
    // The name and the kernel are joined with " - "; an empty name leaves the kernel text alone.
    EXPECT_EQ(OperatingSystemText(Q("Debian"), Q("6.1.0-18-amd64")), Q("Debian - 6.1.0-18-amd64"));
    EXPECT_EQ(OperatingSystemText(QString(), Q("6.1.0")), Q("6.1.0"));
    EXPECT_FALSE(ThisOperatingSystemText().isEmpty());
}

TEST(SystemTexts, ScreenSizeTestAndItsQuestionInBothEditions)
{
    // Both sides must be larger than 640×480: 1024×480 fails on its height, while 641×481 passes.
    EXPECT_FALSE(ScreenLargeEnough({640, 480}));
    EXPECT_FALSE(ScreenLargeEnough({1024, 480}));
    EXPECT_FALSE(ScreenLargeEnough({}));
    EXPECT_TRUE(ScreenLargeEnough({641, 481}));
    EXPECT_TRUE(ScreenLargeEnough({800, 600}));
    EXPECT_TRUE(ScreenTooSmallQuestion(Edition::kEnglish).startsWith(Q("ATTENTION !\n\nThis Application")));
    EXPECT_TRUE(ScreenTooSmallQuestion(Edition::kGerman).endsWith(Q("Bildpunkten !\n\nProgramm beenden ?")));
}

}  // namespace
}  // namespace zelba
