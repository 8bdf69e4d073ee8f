/*
 * Holds the main window's menu, toolbar, accelerator and command-text tables, and the rules that
 * enable commands and centre the frame. Menus, toolbar and accelerators are handed out as spans
 * over static arrays. CommandString finds a command's text, and CommandTooltip takes the part of
 * it after the first line break. CommandEnabled decides from FrameState: some commands are always
 * on, Save follows the open project, and slide and project commands are left to the board.
 */
#include "editor/frame_commands.h"

#include <array>

#include "editor/board_logic.h"

namespace zelba {

namespace {

using namespace command;

// The tab separates the label from the key text shown beside it. Items with id 0 and no text carry
// no command, and the kRecentFirst item stands for the block of recent-file ids that CommandString
// and CommandEnabled recognise.
constexpr std::array kProjectMenu{
    MenuItem{kNewProject, "&New\tStrg+N"},
    MenuItem{kFileOpen, "&Open...\tStrg+O"},
    MenuItem{kFileSave, "&Save\tStrg+S"},
    MenuItem{kFileSaveAs, "Save &as..."},
    MenuItem{0, ""},
    MenuItem{kTestProject, "&Test Project..."},
    MenuItem{0, ""},
    MenuItem{kRecentFirst, "Letzte Datei"},
    MenuItem{0, ""},
    MenuItem{kExit, "&Exit"},
};
constexpr std::array kSlideMenu{
    MenuItem{kAddSlide, "Add slide..."},
    MenuItem{kEditSlide, "Edit selected slide..."},
    MenuItem{kDeleteSlide, "Delete selected slide"},
    MenuItem{kSlideOrder, "Slide order"},
    MenuItem{kCopySlide, "Copy selected slide"},
    MenuItem{kPasteSlide, "Paste selected slide"},
};
constexpr std::array kHelpMenu{MenuItem{kAbout, "&About ZelbaMaker..."}};

constexpr std::array kMenus{
    MenuDefinition{"&Project", kProjectMenu},
    MenuDefinition{"Slide", kSlideMenu},
    MenuDefinition{"Help", kHelpMenu},
};

// Command ids in toolbar order; kProjectProperties and kExploreFolder appear here but in none of
// the three menus above.
constexpr std::array kToolbar{kNewProject,  kFileOpen,  kFileSave,   kProjectProperties,
                              kTestProject, kAddSlide,  kEditSlide,  kDeleteSlide,
                              kSlideOrder,  kExploreFolder, kAbout};

// A text is "status line\ntooltip": CommandString returns it whole, and CommandTooltip returns the
// part after the line break.
struct CommandText {
    int id;
    const char* text;
};
// Searched front to back by CommandString; the first row with a matching id wins, and an id with
// no row gets an empty string.
constexpr std::array kStrings{
    CommandText{kAddSlide, "Add slide\nAdd slide"},
    CommandText{kDeleteSlide, "Delete Slide\nDelete Slide"},
    CommandText{kEditSlide, "Edit slide\nEdit slide"},
    CommandText{kSlideOrder, "Slide order\nSlide order"},
    CommandText{kNewProject, "Create new project\nCreate new project"},
    CommandText{kTestProject, "Test project\nTest project"},
    CommandText{kProjectProperties, "Project properties\nProject properties"},
    CommandText{kExploreFolder, "Open the project folder\nOpen the project folder"},
    CommandText{kCopySlide, "Copy slide\nCopy slide"},
    CommandText{kPasteSlide, "Insert Slide\nInsert Slide"},
    CommandText{kFileNew, "Create new project\nCreate new project"},
    CommandText{kFileOpen, "Open existing project\nOpen existing project"},
    CommandText{57602, "Close project.\nClose"},
    CommandText{kFileSave, "Save project\nSave project"},
    CommandText{kFileSaveAs, "Save project with a new name.\nSave project with a new name"},
    CommandText{kAbout, "Show the program's name, version and web site\nAbout"},
    CommandText{kExit, "Quit the application; prompts to save documents\nExit"},
    CommandText{57345, "Ready"},
};

}  // namespace

// The spans view arrays with static storage, so they stay valid for the whole run.
std::span<const MenuDefinition> MainMenus() { return kMenus; }
std::span<const int> ToolbarCommands() { return kToolbar; }

std::span<const Accelerator> Accelerators()
{
    // Built once, on the first call, because QKeySequence cannot go in a constexpr array. Several
    // keys may lead to one command, such as Ctrl+Z and Alt+Backspace to kUndo. The size 14 must
    // match the rows: with fewer rows the remainder would be default-constructed entries.
    static const std::array<Accelerator, 14> accelerators{{
        {QKeySequence(Qt::CTRL | Qt::Key_N), kFileNew},
        {QKeySequence(Qt::CTRL | Qt::Key_O), kFileOpen},
        {QKeySequence(Qt::CTRL | Qt::Key_S), kFileSave},
        {QKeySequence(Qt::CTRL | Qt::Key_Z), kUndo},
        {QKeySequence(Qt::ALT | Qt::Key_Backspace), kUndo},
        {QKeySequence(Qt::CTRL | Qt::Key_X), kCut},
        {QKeySequence(Qt::SHIFT | Qt::Key_Delete), kCut},
        {QKeySequence(Qt::CTRL | Qt::Key_C), kCopy},
        {QKeySequence(Qt::CTRL | Qt::Key_Insert), kCopy},
        {QKeySequence(Qt::CTRL | Qt::Key_V), kPaste},
        {QKeySequence(Qt::SHIFT | Qt::Key_Insert), kPaste},
        {QKeySequence(Qt::Key_F6), kNextPane},
        {QKeySequence(Qt::SHIFT | Qt::Key_F6), kPreviousPane},
        // The desktop's key for a program's help.
        {QKeySequence(Qt::Key_F1), kHelp},
    }};
    return accelerators;
}

QString CommandString(int id)
{
    // Recent-file ids are answered before the table is searched, so they need no rows:
    // kRecentFirst + 3 gets "Open this project".
    if (id >= kRecentFirst && id < kRecentFirst + 16) {
        return QStringLiteral("Open this project");
    }
    for (const CommandText& entry : kStrings) {
        if (entry.id == id) {
            return QString::fromUtf8(entry.text);
        }
    }
    return {};
}

QString CommandTooltip(int id)
{
    const QString text = CommandString(id);
    // For "Copy slide\nCopy slide" the tooltip is "Copy slide"; a text without a break, such as
    // "Ready", is its own tooltip.
    const qsizetype lineBreak = text.indexOf(u'\n');
    return lineBreak < 0 ? text : text.mid(lineBreak + 1);
}

QRect CentredFrameRect(QSize desktop)
{
    // A desktop with no area falls back to 640 x 480, so the frame still gets a position.
    if (desktop.isEmpty()) {
        desktop = QSize(640, 480);
    }
    // Integer halves of the spare room: a frame 600 wide on a desktop 1000 wide starts at (1000 -
    // 600) / 2 = 200. A frame larger than the desktop gets a negative origin.
    return QRect((desktop.width() - kFrameSize.width()) / 2,
                 (desktop.height() - kFrameSize.height()) / 2, kFrameSize.width(),
                 kFrameSize.height());
}

bool CommandEnabled(int id, const FrameState& state)
{
    switch (id) {
    case kNewProject:
    case kFileNew:
    case kFileOpen:
    case kExit:
    case kAbout:
    case kHelp:
    case kExploreFolder:
        return true;
    case kFileSave:
    case kFileSaveAs:
        return state.projectOpen;
    case kAddSlide:
    case kDeleteSlide:
    case kEditSlide:
    case kSlideOrder:
    case kTestProject:
    case kProjectProperties:
    case kCopySlide:
    case kPasteSlide:
        // Without a board these commands are all disabled; otherwise the id is cast to
        // BoardCommand, so these ids must equal the board's command values.
        return state.board != nullptr && state.board->Enabled(static_cast<BoardCommand>(id));
    default:
        // Only the first state.recentFiles ids are enabled: with 2 recent files, kRecentFirst and
        // kRecentFirst + 1 are on and kRecentFirst + 2 is off.
        if (id >= kRecentFirst && id < kRecentFirst + kRecentCount) {
            return id - kRecentFirst < state.recentFiles;
        }
        return false;  // undo, cut, copy, paste, panes: no handler in this program
    }
}

}  // namespace zelba
