// The editor started for real, offscreen: start-up, the main window, the Start Center and
// the enabling of menus and toolbar right after start-up.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QMenuBar>
#include <QMessageBox>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QToolBar>

#include "editor/main_frame.h"
#include "editor/settings_store.h"
#include "editor/start_center_dlg.h"
#include "editor/zelba_maker_app.h"
#include "editor/zelba_maker_doc.h"
#include "editor/zelba_maker_view.h"

namespace zelba {
namespace {

// Closes every modal window that opens; remembers their titles and texts.
class ModalCloser {
public:
    // A 5 ms timer polls for the active modal widget, so modals opened inside a blocking exec()
    // are still answered. It fires only while some event loop runs, such as qWait, processEvents
    // or the modal's own loop.
    ModalCloser()
    {
        timer_.setInterval(5);
        QObject::connect(&timer_, &QTimer::timeout, [this] {
            QWidget* modal = QApplication::activeModalWidget();
            if (modal == nullptr) {
                return;
            }
            // The title of every modal is recorded, and a message box also adds its text after it,
            // so `seen` interleaves titles and texts.
            seen << modal->windowTitle();
            if (auto* box = qobject_cast<QMessageBox*>(modal)) {
                seen << box->text();
                // Every message box is answered No, and the tests rely on that. A save question
                // then closes without saving, and the screen-size question lets the editor go on.
                box->done(QMessageBox::No);
            } else if (auto* center = qobject_cast<CStartCenterDlg*>(modal)) {
                // The Start Center is left by clicking its child button named "button2" rather
                // than by reject().
                center->findChild<QPushButton*>(QStringLiteral("button2"))->click();
            } else if (auto* dialog = qobject_cast<QDialog*>(modal)) {
                // Any other QDialog is rejected. A modal that is not a dialog stays open and is
                // recorded again on each timeout.
                dialog->reject();
            }
        });
        timer_.start();
    }
    QStringList seen;

private:
    QTimer timer_;
};

// The editor folder and the settings file both point into the temporary folder, which is removed
// together with `dir`. The edition letter is passed as it stands.
AppEnvironment TestEnvironment(const QTemporaryDir& dir)
{
    AppEnvironment environment;
    environment.editorFolder = dir.path();
    environment.settingsPath = dir.filePath(QStringLiteral("settings.ini"));
    environment.edition = 'E';
    return environment;
}

TEST(ZelbaMakerApp, StartsWithTheWindowAndPostsTheStartCenter)
{
    QTemporaryDir dir;
    ModalCloser closer;
    CZelbaMakerApp app(TestEnvironment(dir));
    ASSERT_TRUE(app.InitInstance({}));
    EXPECT_TRUE(app.StartupComplete());
    EXPECT_EQ(app.VersionTextValue(), QStringLiteral("010007"));
    EXPECT_EQ(app.Settings().GetText(QStringLiteral("SETTINGS"), QStringLiteral("APP_PATH"), {}),
              dir.path());
    EXPECT_EQ(app.Settings().GetText(QStringLiteral("SETTINGS"), QStringLiteral("CREATOR_PATHNAME"), {}),
              dir.filePath(QStringLiteral("zelbamaker")));
    // The Start Center comes after InitInstance has returned, so events are pumped for at most 200
    // × 10 ms = 2 s until its title has been seen.
    for (int wait = 0; wait < 200 && !closer.seen.contains(QStringLiteral("ZelbaMaker Start Center")); ++wait) {
        QTest::qWait(10);
    }
    EXPECT_TRUE(closer.seen.contains(QStringLiteral("ZelbaMaker Start Center")));

    CMainFrame* frame = app.Frame();
    EXPECT_EQ(frame->size(), QSize(770, 565));
    EXPECT_EQ(frame->windowTitle(), QStringLiteral("Untitled - ZelbaMaker"));
    QToolBar* toolbar = frame->ToolBar();
    EXPECT_EQ(toolbar->actions().size(), 11);
    EXPECT_EQ(toolbar->iconSize(), QSize(42, 35));
    EXPECT_FALSE(toolbar->isMovable());
    // The enabling is refreshed explicitly before the actions and the command id below are
    // checked.
    frame->UpdateToolbar();
    EXPECT_TRUE(frame->Action(32775)->isEnabled());
    EXPECT_TRUE(frame->Action(32783)->isEnabled());
    EXPECT_FALSE(frame->Action(32776)->isEnabled());
    EXPECT_FALSE(frame->Action(32782)->isEnabled());
    EXPECT_FALSE(frame->IsEnabled(57603));
    EXPECT_EQ(frame->menuBar()->actions().size(), 3);

    // Not modified: the window closes without a question.
    closer.seen.clear();
    // close() returns true when the window accepted closing. The list must stay empty because an
    // unmodified document asks nothing.
    EXPECT_TRUE(frame->close());
    EXPECT_TRUE(closer.seen.isEmpty());
}

TEST(ZelbaMakerApp, ClosingAModifiedProjectAsksOnceAndCloses)
{
    QTemporaryDir dir;
    ModalCloser closer;
    CZelbaMakerApp app(TestEnvironment(dir));
    ASSERT_TRUE(app.InitInstance({}));
    // Lets the Start Center open and be closed before the list is cleared, so that only the save
    // question is counted.
    QTest::qWait(50);
    closer.seen.clear();
    app.Document().SetModifiedFlag(true);
    EXPECT_TRUE(app.Frame()->close());  // answered No: closes without saving
    // On failure, prints everything seen, joined with '|'.
    EXPECT_EQ(closer.seen.filter(QStringLiteral("Save changes")).size(), 1) << closer.seen.join(u'|').toStdString();
    EXPECT_FALSE(app.Document().IsModified());
}

TEST(ZelbaMakerApp, AnArchiveThatDoesNotOpenEndsStartUp)
{
    QTemporaryDir dir;
    ModalCloser closer;
    CZelbaMakerApp app(TestEnvironment(dir));
    // A path to an archive that does not exist makes InitInstance return false. Any message box it
    // shows on the way is answered by the closer, so the call does not block.
    EXPECT_FALSE(app.InitInstance({dir.filePath(QStringLiteral("missing.zlb"))}));
}

TEST(ZelbaMakerApp, ScreenTooSmallAsksToExit)
{
    QTemporaryDir dir;
    ModalCloser closer;
    CZelbaMakerApp app(TestEnvironment(dir));
    ASSERT_TRUE(app.InitInstance({}));
    closer.seen.clear();
    // 640 × 480 gives a question that names "800 x 600". Because it is answered No,
    // CheckScreenSize still returns true.
    EXPECT_TRUE(app.CheckScreenSize({640, 480}));  // answered No: the editor goes on
    EXPECT_TRUE(closer.seen.join(u'|').contains(QStringLiteral("800 x 600")));
    closer.seen.clear();
    // Exactly 800 × 600 passes without any question.
    EXPECT_TRUE(app.CheckScreenSize({800, 600}));
    EXPECT_TRUE(closer.seen.isEmpty());
}

}  // namespace
}  // namespace zelba
