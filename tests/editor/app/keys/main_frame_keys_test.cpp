// Every key of the main window's accelerator table pressed on the real editor, offscreen:
// a key works exactly when its command's menu item would, in each state the rule knows.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDialog>
#include <QFileInfo>
#include <QMenu>
#include <QMenuBar>
#include <QTest>

#include "editor/help/help_viewer.h"
#include "editor/app/main_frame.h"
#include "editor/app/zelba_maker_app.h"
#include "editor/document/zelba_maker_doc.h"
#include "editor/board/zelba_maker_view.h"
#include "editor/app/keys/editor_project_fixture.h"
#include "editor/modal_answerer.h"

namespace zelba {
namespace {

struct Key {
    Qt::Key key;
    Qt::KeyboardModifiers modifiers;
    const char* name;
};

// Presses `key` on the main window and lets the editor fall idle, so a dialog it opened is
// answered and the enabling rules are applied again.
void Press(CMainFrame& frame, const Key& key)
{
    // The offscreen desktop gives the focus back to no window when a dialog has closed.
    QApplication::setActiveWindow(&frame);
    QTest::keyClick(&frame, key.key, key.modifiers);
    QTest::qWait(60);
}

// The modal dialogs a key opened, by title; each is closed with Cancel.
class DialogTitles {
public:
    DialogTitles()
        : answerer_([this](QWidget* modal) {
              titles << modal->windowTitle();
              if (auto* dialog = qobject_cast<QDialog*>(modal)) {
                  dialog->reject();
              }
          })
    {
    }
    QStringList All() const { return titles + answerer_.Texts(); }
    void Clear() { titles.clear(); }
    QStringList titles;

private:
    test::ModalAnswerer answerer_;
};

class MainFrameKeysTest : public ::testing::Test {
protected:
    test::EditorProjectFixture fixture_;
    DialogTitles dialogs_;
};

TEST_F(MainFrameKeysTest, WithoutAProjectSaveIsDeadAndNewOpenAndHelpWork)
{
    CZelbaMakerApp& app = fixture_.Start({});
    ASSERT_TRUE(fixture_.Started());
    CMainFrame& frame = *app.Frame();
    dialogs_.Clear();

    Press(frame, {Qt::Key_S, Qt::ControlModifier, "Ctrl+S"});
    EXPECT_TRUE(dialogs_.All().isEmpty()) << dialogs_.All().join(u'|').toStdString();

    Press(frame, {Qt::Key_N, Qt::ControlModifier, "Ctrl+N"});
    EXPECT_TRUE(dialogs_.titles.contains(QStringLiteral("Create New Project")))
        << dialogs_.All().join(u'|').toStdString();
    dialogs_.Clear();

    Press(frame, {Qt::Key_O, Qt::ControlModifier, "Ctrl+O"});
    EXPECT_EQ(dialogs_.titles, QStringList{QStringLiteral("Open")});
    dialogs_.Clear();

    const auto helpWindow = [&frame] {
        for (QWidget* window : QApplication::topLevelWidgets()) {
            if (window != &frame && window->isVisible() && window->windowTitle().contains(QStringLiteral("Help"))) {
                return window;
            }
        }
        return static_cast<QWidget*>(nullptr);
    };
    EXPECT_EQ(helpWindow(), nullptr);
    Press(frame, {Qt::Key_F1, Qt::NoModifier, "F1"});
    EXPECT_NE(helpWindow(), nullptr);
}

TEST_F(MainFrameKeysTest, WithAProjectSaveWritesAndTheKeysWithoutACommandDoNothing)
{
    fixture_.WriteProject(1);
    CZelbaMakerApp& app = fixture_.Start({fixture_.ArchivePath()});
    ASSERT_TRUE(fixture_.Started());
    CMainFrame& frame = *app.Frame();
    CZelbaMakerView& view = *frame.View();
    ASSERT_EQ(view.Logic().SlideCount(), 1);
    QTest::mouseClick(&view, Qt::LeftButton, {}, BoardCell(0).center());
    ASSERT_EQ(view.Logic().SelectedIndex(), 0);
    QTest::qWait(60);
    dialogs_.Clear();

    // Undo, cut, copy, paste and the panes have no command: the slide stays, nothing is
    // copied and the project stays unmodified.
    const Key idle[] = {{Qt::Key_C, Qt::ControlModifier, "Ctrl+C"},
                        {Qt::Key_Insert, Qt::ControlModifier, "Ctrl+Ins"},
                        {Qt::Key_V, Qt::ControlModifier, "Ctrl+V"},
                        {Qt::Key_Insert, Qt::ShiftModifier, "Shift+Ins"},
                        {Qt::Key_X, Qt::ControlModifier, "Ctrl+X"},
                        {Qt::Key_Delete, Qt::ShiftModifier, "Shift+Del"},
                        {Qt::Key_Z, Qt::ControlModifier, "Ctrl+Z"},
                        {Qt::Key_Backspace, Qt::AltModifier, "Alt+Backspace"},
                        {Qt::Key_F6, Qt::NoModifier, "F6"},
                        {Qt::Key_F6, Qt::ShiftModifier, "Shift+F6"}};
    for (const Key& key : idle) {
        Press(frame, key);
        EXPECT_EQ(view.Logic().SlideCount(), 1) << key.name;
        EXPECT_FALSE(view.Logic().ClipboardFull()) << key.name;
        EXPECT_FALSE(app.Document().IsModified()) << key.name;
        EXPECT_TRUE(dialogs_.All().isEmpty()) << key.name;
    }

    // Ctrl+S writes the open project without a dialog.
    QFile::remove(fixture_.ArchivePath());
    app.Document().SetModifiedFlag(true);
    Press(frame, {Qt::Key_S, Qt::ControlModifier, "Ctrl+S"});
    EXPECT_FALSE(app.Document().IsModified());
    EXPECT_TRUE(QFileInfo(fixture_.ArchivePath()).isFile());
    EXPECT_TRUE(dialogs_.All().isEmpty()) << dialogs_.All().join(u'|').toStdString();
}

TEST_F(MainFrameKeysTest, CtrlZUndoesAndCtrlYAndCtrlShiftZRedoUnderTheStepsName)
{
    fixture_.WriteProject(1);
    CZelbaMakerApp& app = fixture_.Start({fixture_.ArchivePath()});
    ASSERT_TRUE(fixture_.Started());
    CMainFrame& frame = *app.Frame();
    CZelbaMakerView& view = *frame.View();
    QTest::mouseClick(&view, Qt::LeftButton, {}, BoardCell(0).center());
    view.Logic().CopySelected();
    view.Logic().Paste();
    ASSERT_EQ(view.Logic().SlideCount(), 2);
    ASSERT_TRUE(app.Document().IsModified());
    dialogs_.Clear();

    QMenu* edit = frame.menuBar()->actions().at(1)->menu();
    ASSERT_NE(edit, nullptr);
    emit edit->aboutToShow();
    EXPECT_EQ(edit->actions().at(0)->text(), QStringLiteral("&Undo Paste Slide 2\tStrg+Z"));
    EXPECT_TRUE(edit->actions().at(0)->isEnabled());
    EXPECT_FALSE(edit->actions().at(1)->isEnabled());

    Press(frame, {Qt::Key_Z, Qt::ControlModifier, "Ctrl+Z"});
    EXPECT_EQ(view.Logic().SlideCount(), 1);
    EXPECT_FALSE(app.Document().IsModified());  // back at the saved state
    emit edit->aboutToShow();
    EXPECT_EQ(edit->actions().at(1)->text(), QStringLiteral("&Redo Paste Slide 2\tStrg+Y"));
    Press(frame, {Qt::Key_Y, Qt::ControlModifier, "Ctrl+Y"});
    EXPECT_EQ(view.Logic().SlideCount(), 2);
    EXPECT_TRUE(app.Document().IsModified());
    Press(frame, {Qt::Key_Backspace, Qt::AltModifier, "Alt+Backspace"});
    EXPECT_EQ(view.Logic().SlideCount(), 1);
    Press(frame, {Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier, "Ctrl+Shift+Z"});
    EXPECT_EQ(view.Logic().SlideCount(), 2);
    // Nothing left to redo: the key does nothing.
    Press(frame, {Qt::Key_Y, Qt::ControlModifier, "Ctrl+Y"});
    EXPECT_EQ(view.Logic().SlideCount(), 2);
    EXPECT_TRUE(dialogs_.All().isEmpty()) << dialogs_.All().join(u'|').toStdString();
}

}  // namespace
}  // namespace zelba
