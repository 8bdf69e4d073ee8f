// The editor's command table: command ids, the menus' items, the toolbar's buttons, the
// prompt and tooltip strings, the accelerators, and which commands are enabled when.
#pragma once

#include <QKeySequence>
#include <QRect>
#include <QSize>
#include <QString>

#include <span>

#include "editor/shared/edition.h"

namespace zelba {

class BoardLogic;

namespace command {
inline constexpr int kAddSlide = 32771;
inline constexpr int kDeleteSlide = 32772;
inline constexpr int kEditSlide = 32773;
inline constexpr int kSlideOrder = 32774;
inline constexpr int kNewProject = 32775;
inline constexpr int kTestProject = 32776;
inline constexpr int kProjectProperties = 32782;
inline constexpr int kExploreFolder = 32783;
inline constexpr int kCopySlide = 32785;
inline constexpr int kPasteSlide = 32786;
inline constexpr int kExportVideo = 32787;
inline constexpr int kFileNew = 57600;
inline constexpr int kFileOpen = 57601;
inline constexpr int kFileSave = 57603;
inline constexpr int kFileSaveAs = 57604;
inline constexpr int kRecentFirst = 57616;
inline constexpr int kRecentCount = 8;
inline constexpr int kCut = 57635;
inline constexpr int kCopy = 57634;
inline constexpr int kPaste = 57637;
inline constexpr int kUndo = 57643;
inline constexpr int kRedo = 57644;
inline constexpr int kAbout = 57664;
inline constexpr int kHelp = 57670;
inline constexpr int kExit = 57665;
inline constexpr int kNextPane = 57680;
inline constexpr int kPreviousPane = 57681;
}  // namespace command

// A menu item in English and German (UTF-8); id 0 is a separator.
struct MenuItem {
    int id;
    const char* text;
    const char* german;
    QString Text(Edition edition) const;
};

struct MenuDefinition {
    const char* title;
    const char* german;
    std::span<const MenuItem> items;
    QString Title(Edition edition) const;
};

std::span<const MenuDefinition> MainMenus();
// The toolbar's buttons, left to right, without separators.
std::span<const int> ToolbarCommands();

struct Accelerator {
    QKeySequence keys;
    int id;
};
std::span<const Accelerator> Accelerators();

// The command's string in `edition`: its prompt, then after a line break its tooltip;
// empty for none.
QString CommandString(int id, Edition edition);
// The tooltip part (the text after the line break; the whole string without one).
QString CommandTooltip(int id, Edition edition);

inline constexpr QSize kToolbarButtonSize{42, 35};
inline constexpr QSize kFrameSize{770, 565};
// The main window centred on a desktop of that size; an empty desktop counts as 640 x 480.
QRect CentredFrameRect(QSize desktop);

// What the enabling rules look at.
struct FrameState {
    bool projectOpen = false;
    int recentFiles = 0;
    const BoardLogic* board = nullptr;
    // The document's undo stack has a step to undo, to redo.
    bool canUndo = false;
    bool canRedo = false;
};

// Whether command `id` is enabled; a command without a handler never is.
bool CommandEnabled(int id, const FrameState& state);

}  // namespace zelba
