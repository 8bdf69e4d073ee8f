// CMainFrame: the editor's main window: the menus, the toolbar, the accelerators and the
// slide board; it routes every command to its one handler and keeps the enabling rules.
#pragma once

#include <QMainWindow>

#include <functional>
#include <map>
#include <vector>

#include "editor/app/frame_commands.h"

class QAction;
class QMenu;
class QToolBar;

namespace zelba {

class CZelbaMakerDoc;
class CZelbaMakerView;
class SdiFramework;

class CMainFrame : public QMainWindow {
    Q_OBJECT
public:
    // `view` becomes the central widget; `about` shows the About box, `help` the help's
    // contents.
    CMainFrame(CZelbaMakerDoc& document, SdiFramework& framework, CZelbaMakerView* view,
               std::function<void()> about, std::function<void()> help = {},
               QWidget* parent = nullptr);

    // Carries out command `id` when it is enabled.
    void OnCommand(int id);
    bool IsEnabled(int id) const;
    // The enabling rules applied to the toolbar and the accelerators, as the framework does
    // while idle: a key works exactly when its command's menu item or button would.
    void UpdateToolbar();
    // Places the window at 770 x 565, centred on the screen.
    void PlaceCentred();

    QToolBar* ToolBar() const { return toolbar_; }
    QAction* Action(int id) const;
    CZelbaMakerView* View() const { return view_; }

protected:
    bool event(QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void BuildMenus();
    void BuildToolbar();
    void BuildAccelerators();
    void UpdateMenu(QMenu* menu);
    void RebuildRecentFiles(QMenu* menu);
    QAction* MakeAction(int id, const QString& text);

    CZelbaMakerDoc& document_;
    SdiFramework& framework_;
    CZelbaMakerView* view_;
    std::function<void()> about_;
    std::function<void()> help_;
    QToolBar* toolbar_ = nullptr;
    std::map<int, QAction*> menuActions_;
    std::map<int, QAction*> toolbarActions_;
    // Several keys may stand for one command.
    std::vector<std::pair<int, QAction*>> acceleratorActions_;
    QAction* recentPlaceholder_ = nullptr;
    std::vector<QAction*> recentActions_;
};

}  // namespace zelba
