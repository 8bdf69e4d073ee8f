/*
 * Holds the main window's fixed command tables (menus, toolbar order, status texts and shortcut
 * keys), each with English and German text picked through EditionText, and answers lookups on
 * them. CommandString and CommandTooltip read one table. CommandEnabled decides from a FrameState
 * which commands may run, asking the board about the slide commands. The recent-file commands are
 * an id range starting at kRecentFirst, not table entries.
 */
#include "editor/app/frame_commands.h"

#include <array>

#include "editor/board/board_logic.h"
#include "editor/shared/edition_text.h"

namespace zelba {

namespace {

using namespace command;

// Entries with id 0 and empty texts split the menu into groups. The single kRecentFirst entry has
// the same text in both editions.
constexpr std::array kProjectMenu{
    MenuItem{kNewProject, "&New\tStrg+N", "&Neu\tStrg+N"},
    MenuItem{kFileOpen, "&Open...\tStrg+O", "Ö&ffnen...\tStrg+O"},
    MenuItem{kFileSave, "&Save\tStrg+S", "&Speichern\tStrg+S"},
    MenuItem{kFileSaveAs, "Save &as...", "Speichern &unter..."},
    MenuItem{0, "", ""},
    MenuItem{kTestProject, "&Test Project...", "Projekt &testen..."},
    MenuItem{kExportVideo, "Export &Video...", "&Video exportieren..."},
    MenuItem{0, "", ""},
    MenuItem{kRecentFirst, "Letzte Datei", "Letzte Datei"},
    MenuItem{0, "", ""},
    MenuItem{kExit, "&Exit", "&Beenden"},
};
// Undo and Redo name the step next in line (the main frame sets their texts).
constexpr std::array kEditMenu{
    MenuItem{kUndo, "&Undo\tStrg+Z", "&Rückgängig\tStrg+Z"},
    MenuItem{kRedo, "&Redo\tStrg+Y", "&Wiederherstellen\tStrg+Y"},
};
constexpr std::array kSlideMenu{
    MenuItem{kAddSlide, "Add slide...", "Folie hinzufügen..."},
    MenuItem{kEditSlide, "Edit selected slide...", "Ausgewählte Folie bearbeiten..."},
    MenuItem{kDeleteSlide, "Delete selected slide", "Ausgewählte Folie löschen"},
    MenuItem{kSlideOrder, "Slide order", "Folienreihenfolge"},
    MenuItem{kCopySlide, "Copy selected slide", "Ausgewählte Folie kopieren"},
    MenuItem{kPasteSlide, "Paste selected slide", "Kopierte Folie einfügen"},
};
constexpr std::array kHelpMenu{MenuItem{kAbout, "&About ZelbaMaker...", "&Info über ZelbaMaker..."}};

// MainMenus hands the four menus out in this order.
constexpr std::array kMenus{
    MenuDefinition{"&Project", "&Projekt", kProjectMenu},
    MenuDefinition{"&Edit", "&Bearbeiten", kEditMenu},
    MenuDefinition{"Slide", "Folie", kSlideMenu},
    MenuDefinition{"Help", "Hilfe", kHelpMenu},
};

// kProjectProperties and kExploreFolder are reached here but appear in none of the menus above.
constexpr std::array kToolbar{kNewProject,  kFileOpen,  kFileSave,   kProjectProperties,
                              kTestProject, kAddSlide,  kEditSlide,  kDeleteSlide,
                              kSlideOrder,  kExploreFolder, kAbout};

// An id with its two texts. Each text is a long description and a short one split by '\n', and
// CommandTooltip returns the short one.
struct CommandText {
    int id;
    const char* text;
    const char* german;
};
// Searched from the top, so the first match wins. kNewProject and kFileNew carry the same texts,
// and an id missing here gets an empty string.
constexpr std::array kStrings{
    CommandText{kAddSlide, "Add slide\nAdd slide", "Folie hinzufügen\nFolie hinzufügen"},
    CommandText{kDeleteSlide, "Delete Slide\nDelete Slide", "Folie löschen\nFolie löschen"},
    CommandText{kEditSlide, "Edit slide\nEdit slide", "Folie bearbeiten\nFolie bearbeiten"},
    CommandText{kSlideOrder, "Slide order\nSlide order", "Folienreihenfolge\nFolienreihenfolge"},
    CommandText{kNewProject, "Create new project\nCreate new project", "Neues Projekt erstellen\nNeues Projekt erstellen"},
    CommandText{kTestProject, "Test project\nTest project", "Projekt testen\nProjekt testen"},
    CommandText{kExportVideo, "Export the show as a video file\nExport video", "Die Show als Videodatei exportieren\nVideo exportieren"},
    CommandText{kProjectProperties, "Project properties\nProject properties", "Projekteigenschaften\nProjekteigenschaften"},
    CommandText{kExploreFolder, "Open the project folder\nOpen the project folder", "Projektordner öffnen\nProjektordner öffnen"},
    CommandText{kCopySlide, "Copy slide\nCopy slide", "Folie kopieren\nFolie kopieren"},
    CommandText{kPasteSlide, "Insert Slide\nInsert Slide", "Folie einfügen\nFolie einfügen"},
    CommandText{kFileNew, "Create new project\nCreate new project", "Neues Projekt erstellen\nNeues Projekt erstellen"},
    CommandText{kFileOpen, "Open existing project\nOpen existing project", "Vorhandenes Projekt öffnen\nVorhandenes Projekt öffnen"},
    CommandText{57602, "Close project.\nClose", "Projekt schließen.\nSchließen"},
    CommandText{kFileSave, "Save project\nSave project", "Projekt speichern\nProjekt speichern"},
    CommandText{kFileSaveAs, "Save project with a new name.\nSave project with a new name", "Projekt unter einem neuen Namen speichern.\nProjekt unter einem neuen Namen speichern"},
    CommandText{kAbout, "Show the program's name, version and web site\nAbout", "Programmname, Version und Website anzeigen\nInfo"},
    CommandText{kExit, "Quit the application; prompts to save documents\nExit", "Programm beenden; fragt, ob Änderungen gespeichert werden sollen\nBeenden"},
    CommandText{kUndo, "Undo the last change\nUndo", "Letzte Änderung rückgängig machen\nRückgängig"},
    CommandText{kRedo, "Redo the change undone last\nRedo", "Zuletzt rückgängig gemachte Änderung wiederherstellen\nWiederherstellen"},
    CommandText{57345, "Ready", "Bereit"},
};

}  // namespace

QString MenuItem::Text(Edition edition) const { return EditionText(edition, text, german); }
QString MenuDefinition::Title(Edition edition) const { return EditionText(edition, title, german); }

// Both spans view constexpr arrays of static storage, so they stay valid for the whole run.
std::span<const MenuDefinition> MainMenus() { return kMenus; }
std::span<const int> ToolbarCommands() { return kToolbar; }

std::span<const Accelerator> Accelerators()
{
    // Built once, on the first call, because QKeySequence cannot be constexpr. Undo, redo, cut,
    // copy and paste each have two key combinations, while CommandEnabled answers false for cut,
    // copy, paste and the two pane keys.
    static const std::array<Accelerator, 16> accelerators{{
        {QKeySequence(Qt::CTRL | Qt::Key_N), kFileNew},
        {QKeySequence(Qt::CTRL | Qt::Key_O), kFileOpen},
        {QKeySequence(Qt::CTRL | Qt::Key_S), kFileSave},
        {QKeySequence(Qt::CTRL | Qt::Key_Z), kUndo},
        {QKeySequence(Qt::ALT | Qt::Key_Backspace), kUndo},
        {QKeySequence(Qt::CTRL | Qt::Key_Y), kRedo},
        {QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z), kRedo},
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

QString CommandString(int id, Edition edition)
{
    // Every id from kRecentFirst to kRecentFirst + 15 shares this one text instead of a table
    // entry.
    if (id >= kRecentFirst && id < kRecentFirst + 16) {
        return EditionText(edition, "Open this project", "Dieses Projekt öffnen");
    }
    for (const CommandText& entry : kStrings) {
        if (entry.id == id) {
            return EditionText(edition, entry.text, entry.german);
        }
    }
    return {};
}

QString CommandTooltip(int id, Edition edition)
{
    const QString text = CommandString(id, edition);
    // With no '\n' the whole text is the tooltip, as for "Ready", and an unknown id gives an empty
    // one. For kExportVideo the tooltip is "Export video".
    const qsizetype lineBreak = text.indexOf(u'\n');
    return lineBreak < 0 ? text : text.mid(lineBreak + 1);
}

QRect CentredFrameRect(QSize desktop)
{
    // An empty desktop size is treated as 640 by 480. A desktop narrower than kFrameSize gives a
    // negative left edge, and odd leftovers round toward zero: with a frame 1000 wide, a 1025-wide
    // desktop puts x at 12.
    if (desktop.isEmpty()) {
        desktop = QSize(640, 480);
    }
    return QRect((desktop.width() - kFrameSize.width()) / 2,
                 (desktop.height() - kFrameSize.height()) / 2, kFrameSize.width(),
                 kFrameSize.height());
}

// The ids listed below are judged by FrameState. Any other id is off unless it falls in the
// recent-file range.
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
    case kUndo:
    case kRedo:
        // Not while the slide order is being clicked: its numbers refer to the board.
        return (id == kUndo ? state.canUndo : state.canRedo) &&
               (state.board == nullptr || !state.board->OrderMode());
    case kAddSlide:
    case kDeleteSlide:
    case kEditSlide:
    case kSlideOrder:
    case kTestProject:
    case kExportVideo:
    case kProjectProperties:
    case kCopySlide:
    case kPasteSlide:
        // The cast relies on these board commands having the same numbers as the command ids.
        // Without a board, all of them are off.
        return state.board != nullptr && state.board->Enabled(static_cast<BoardCommand>(id));
    default:
        if (id >= kRecentFirst && id < kRecentFirst + kRecentCount) {
            // Only as many recent entries as state.recentFiles are on: with 3 files, kRecentFirst
            // to kRecentFirst + 2 are enabled and kRecentFirst + 3 is not.
            return id - kRecentFirst < state.recentFiles;
        }
        return false;  // cut, copy, paste, panes: no handler in this program
    }
}

}  // namespace zelba
