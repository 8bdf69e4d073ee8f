/*
 * Builds the editor's main window from the command table: menu items, toolbar buttons and hidden
 * shortcut actions each carry a command id, and all of them route their triggers through
 * OnCommand. IsEnabled recomputes enabling from a FrameState snapshot of the document, the
 * framework and the board. Menus refresh when they are about to show. The toolbar and the
 * accelerators refresh whenever the event loop is about to block, before a key is matched and
 * after each command. Menus also rebuild the recent-file entries in front of a placeholder item
 * and relabel Undo and Redo with the step's name.
 */
#include "editor/app/main_frame.h"

#include <QAbstractEventDispatcher>
#include <QAction>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QDir>
#include <QGuiApplication>
#include <QMenu>
#include <QMenuBar>
#include <QScreen>
#include <QToolBar>

#include "editor/document/edit_step_name.h"
#include "editor/document/sdi_framework.h"
#include "editor/app/toolbar_images.h"
#include "editor/document/zelba_maker_doc.h"
#include "editor/board/zelba_maker_view.h"
#include "editor/shared/edition.h"

namespace zelba {

CMainFrame::CMainFrame(CZelbaMakerDoc& document, SdiFramework& framework,
                       CZelbaMakerView* view, std::function<void()> about,
                       std::function<void()> help, QWidget* parent)
    : QMainWindow(parent),
      document_(document),
      framework_(framework),
      view_(view),
      about_(std::move(about)),
      help_(std::move(help))
{
    setWindowTitle(document_.WindowTitle());
    // From here on, the title and the modified mark follow the document's signals; setting them
    // just before covers the state that existed before any signal.
    connect(&document_, &SdiDocument::TitleChanged, this, &QWidget::setWindowTitle);
    setWindowModified(document_.IsModified());
    connect(&document_, &SdiDocument::ModifiedChanged, this, &QWidget::setWindowModified);
    BuildMenus();
    BuildToolbar();
    BuildAccelerators();
    setCentralWidget(view_);
    // The toolbar follows the enabling rules whenever the program falls idle.
    if (QAbstractEventDispatcher* dispatcher = QAbstractEventDispatcher::instance()) {
        // aboutToBlock fires each time the event loop runs out of events, so the buttons follow
        // state changes without every handler having to call UpdateToolbar.
        connect(dispatcher, &QAbstractEventDispatcher::aboutToBlock, this,
                &CMainFrame::UpdateToolbar);
    }
    // No idle moment has happened yet, so the first pass is done here.
    UpdateToolbar();
}

QAction* CMainFrame::MakeAction(int id, const QString& text)
{
    auto* action = new QAction(text, this);
    // The lambda captures id by value, so each action keeps its own command, and every trigger
    // passes through OnCommand and its enabled check.
    connect(action, &QAction::triggered, this, [this, id] { OnCommand(id); });
    return action;
}

void CMainFrame::BuildMenus()
{
    for (const MenuDefinition& definition : MainMenus()) {
        QMenu* menu = menuBar()->addMenu(definition.Title(document_.CurrentEdition()));
        for (const MenuItem& item : definition.items) {
            if (item.id == 0) {
                menu->addSeparator();
                continue;
            }
            QAction* action = MakeAction(item.id, item.Text(document_.CurrentEdition()));
            // The status tip is only the prompt, the text before the first line break: a string
            // "A\nB" gives "A".
            action->setStatusTip(CommandString(item.id, document_.CurrentEdition()).section(u'\n', 0, 0));
            menu->addAction(action);
            // Only one action per id is kept; a repeated id in the menus replaces the earlier
            // entry in menuActions_.
            menuActions_[item.id] = action;
            if (item.id == command::kRecentFirst) {
                // The first recent-file item is both the anchor in front of which recent entries
                // are inserted and the entry shown while the list is empty.
                recentPlaceholder_ = action;
            }
        }
        connect(menu, &QMenu::aboutToShow, this, [this, menu] { UpdateMenu(menu); });
        // Called once now so that the items carry the right state before the menu is ever shown.
        UpdateMenu(menu);
    }
}

void CMainFrame::BuildToolbar()
{
    toolbar_ = new QToolBar(QStringLiteral("ZelbaMaker"), this);
    toolbar_->setObjectName(QStringLiteral("toolbar59400"));
    toolbar_->setMovable(false);
    toolbar_->setFloatable(false);
    toolbar_->setIconSize(kToolbarButtonSize);
    toolbar_->setToolButtonStyle(Qt::ToolButtonIconOnly);
    toolbar_->setContextMenuPolicy(Qt::PreventContextMenu);
    for (const int id : ToolbarCommands()) {
        QAction* action = MakeAction(id, CommandTooltip(id, document_.CurrentEdition()));
        action->setIcon(QIcon(ToolbarImage(id)));
        action->setToolTip(CommandTooltip(id, document_.CurrentEdition()));
        toolbar_->addAction(action);
        toolbarActions_[id] = action;
    }
    addToolBar(Qt::TopToolBarArea, toolbar_);
}

void CMainFrame::BuildAccelerators()
{
    for (const Accelerator& accelerator : Accelerators()) {
        // Accelerator actions have no text and belong to no menu; because they are added to the
        // window with Qt::WindowShortcut, their keys work anywhere in the window while it is
        // active.
        QAction* action = MakeAction(accelerator.id, QString());
        action->setShortcut(accelerator.keys);
        action->setShortcutContext(Qt::WindowShortcut);
        addAction(action);
        // This is a vector rather than a map, so several keys for one id each keep their own
        // action.
        acceleratorActions_.emplace_back(accelerator.id, action);
    }
}

bool CMainFrame::IsEnabled(int id) const
{
    FrameState state;
    // A document that can be saved counts as an open project.
    state.projectOpen = document_.CanSave();
    state.recentFiles = static_cast<int>(framework_.RecentFiles().size());
    // Without a view, the rules see no board.
    state.board = view_ != nullptr ? &view_->Logic() : nullptr;
    state.canUndo = document_.UndoStack().canUndo();
    state.canRedo = document_.UndoStack().canRedo();
    return CommandEnabled(id, state);
}

QAction* CMainFrame::Action(int id) const
{
    // For an id that has both a button and a menu item, the toolbar action is returned.
    if (const auto found = toolbarActions_.find(id); found != toolbarActions_.end()) {
        return found->second;
    }
    const auto found = menuActions_.find(id);
    return found == menuActions_.end() ? nullptr : found->second;
}

void CMainFrame::UpdateToolbar()
{
    for (const auto& [id, action] : toolbarActions_) {
        action->setEnabled(IsEnabled(id));
    }
    // Cut, copy, paste and the panes have no handler: their keys stay disabled and reach
    // nobody.
    for (const auto& [id, action] : acceleratorActions_) {
        action->setEnabled(IsEnabled(id));
    }
}

void CMainFrame::UpdateMenu(QMenu* menu)
{
    // Only the menu holding the placeholder gets its recent entries rebuilt, on every show, so it
    // lists the framework's current files.
    if (recentPlaceholder_ != nullptr && menu->actions().contains(recentPlaceholder_)) {
        RebuildRecentFiles(menu);
    }
    // Each action is matched against menuActions_ by pointer; recent-file entries are not in that
    // map and so keep the enabled state they were created with.
    for (QAction* action : menu->actions()) {
        for (const auto& [id, known] : menuActions_) {
            if (known == action) {
                action->setEnabled(IsEnabled(id));
            }
        }
    }
    // Undo and Redo name the step they would undo or redo.
    const Edition edition = document_.CurrentEdition();
    const QUndoStack& stack = document_.UndoStack();
    // operator[] adds a null entry when no menu defines Undo, and the null check then skips it.
    if (QAction* undo = menuActions_[command::kUndo]; undo != nullptr && menu->actions().contains(undo)) {
        // The part after the tab appears in the menu's shortcut column.
        undo->setText(UndoText(stack.canUndo() ? stack.undoText() : QString(), edition) + QStringLiteral("\tStrg+Z"));
    }
    if (QAction* redo = menuActions_[command::kRedo]; redo != nullptr && menu->actions().contains(redo)) {
        redo->setText(RedoText(stack.canRedo() ? stack.redoText() : QString(), edition) + QStringLiteral("\tStrg+Y"));
    }
}

void CMainFrame::RebuildRecentFiles(QMenu* menu)
{
    for (QAction* action : recentActions_) {
        menu->removeAction(action);
        // deleteLater defers destruction to the event loop, so no action is destroyed in the
        // middle of the aboutToShow handling that called this.
        action->deleteLater();
    }
    recentActions_.clear();
    const QStringList& files = framework_.RecentFiles();
    // The placeholder is visible only when there are no recent files.
    recentPlaceholder_->setVisible(files.isEmpty());
    // At most kRecentCount entries are shown: with ten files, only ids 57616 to 57623 are made,
    // for the first eight.
    for (int index = 0; index < files.size() && index < command::kRecentCount; ++index) {
        const int id = command::kRecentFirst + index;
        QString label = QDir::toNativeSeparators(files[index]);
        // Doubling each & keeps a path such as "a&b" from turning b into a mnemonic; the "&%1"
        // prefix makes the entry's number the mnemonic, so index 0 gives "&1 " followed by the
        // path.
        label.replace(u'&', QStringLiteral("&&"));
        QAction* action = MakeAction(id, QStringLiteral("&%1 %2").arg(index + 1).arg(label));
        menu->insertAction(recentPlaceholder_, action);
        recentActions_.push_back(action);
    }
}

void CMainFrame::OnCommand(int id)
{
    // A trigger can come from a menu shown before the state changed, so the rules are checked
    // again here, and a disabled command does nothing.
    if (!IsEnabled(id)) {
        return;
    }
    using namespace command;
    switch (id) {
    case kNewProject:
    case kFileNew:
        // New Project and File New share one handler.
        framework_.FileNew();
        break;
    case kFileOpen:
        framework_.FileOpen();
        break;
    case kFileSave:
        framework_.FileSave();
        break;
    case kFileSaveAs:
        framework_.FileSaveAs();
        break;
    case kExit:
        // Exit ends the program once the window has closed, also when a window that opens
        // after it (a Start Center posted earlier) would otherwise keep the program running
        // with no main window.
        if (close()) {
            QCoreApplication::quit();
        }
        break;
    case kAbout:
        if (about_) {
            about_();
        }
        break;
    case kHelp:
        if (help_) {
            help_();
        }
        break;
    case kExploreFolder:
        document_.ExploreProjectFolder();
        break;
    case kUndo:
        document_.Undo();
        break;
    case kRedo:
        document_.Redo();
        break;
    default:
        if (id >= kRecentFirst && id < kRecentFirst + kRecentCount) {
            // The index into the recent list follows the id: id 57618 opens entry 2, the third
            // file.
            framework_.OpenRecentFile(id - kRecentFirst);
        } else if (view_ != nullptr) {
            // Every other id goes to the board as a BoardCommand; without a view it is dropped.
            view_->RunCommand(static_cast<BoardCommand>(id));
        }
        break;
    }
    // After each command the toolbar and the keys take on the new state at once, without waiting
    // for the next idle moment.
    UpdateToolbar();
}

void CMainFrame::PlaceCentred()
{
    const QScreen* screen = QGuiApplication::primaryScreen();
    // Without a primary screen, an empty size is passed.
    const QRect place = CentredFrameRect(screen != nullptr ? screen->size() : QSize());
    resize(place.size());
    move(place.topLeft());
}

bool CMainFrame::event(QEvent* event)
{
    // A key is about to be matched against the accelerators: they follow the state of this
    // moment, not of the last idle time.
    if (event->type() == QEvent::ShortcutOverride) {
        UpdateToolbar();
    }
    return QMainWindow::event(event);
}

void CMainFrame::closeEvent(QCloseEvent* event)
{
    // The document offers to save once; Cancel, or a save that failed, keeps the window
    // open so the project is not lost.
    if (document_.AskToSaveOnClose()) {
        // Accepting lets the window close.
        event->accept();
    } else {
        event->ignore();
    }
}

}  // namespace zelba
