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

#include <memory>

#include "editor/app/main_frame.h"
#include "editor/document/settings_store.h"
#include "editor/app/start_center_dlg.h"
#include "editor/app/zelba_maker_app.h"
#include "editor/document/zelba_maker_doc.h"
#include "editor/board/zelba_maker_view.h"
#include "editor/shared/edition.h"

namespace zelba {
namespace {

// Closes every modal window that opens; remembers their titles and texts.
class ModalCloser {
public:
    // Polls every 5 ms instead of waiting for a signal. A modal dialog's exec() runs a nested
    // event loop that blocks the code that opened it, but a timer still fires inside that loop, so
    // the dialog can be answered from here.
    ModalCloser()
    {
        timer_.setInterval(5);
        QObject::connect(&timer_, &QTimer::timeout, [this] {
            // Between dialogs nothing is modal, so that tick does nothing.
            QWidget* modal = QApplication::activeModalWidget();
            if (modal == nullptr) {
                return;
            }
            seen << modal->windowTitle();
            // A message box is answered No where it has that button, so a save question closes
            // without saving. A box without No is ended with Ok. Its text is recorded as well as
            // its title, so a test can look for either.
            if (auto* box = qobject_cast<QMessageBox*>(modal)) {
                seen << box->text();
                if (QAbstractButton* no = box->button(QMessageBox::No)) {
                    no->click();
                } else {
                    box->done(QMessageBox::Ok);
                }
            } else if (auto* center = qobject_cast<CStartCenterDlg*>(modal)) {
                // The Start Center is left through its push button named button2 rather than
                // rejected, so the editor goes on along the path that button leads to.
                center->findChild<QPushButton*>(QStringLiteral("button2"))->click();
            } else if (auto* dialog = qobject_cast<QDialog*>(modal)) {
                // Any other dialog is rejected, as Cancel would.
                dialog->reject();
            }
        });
        timer_.start();
    }
    QStringList seen;

private:
    QTimer timer_;
};

// Puts the editor folder and the settings file inside the temporary folder, so each test starts
// from empty settings and writes nothing outside it. The English edition fixes the texts the tests
// compare.
AppEnvironment TestEnvironment(const QTemporaryDir& dir)
{
    AppEnvironment environment;
    environment.editorFolder = dir.path();
    environment.settingsPath = dir.filePath(QStringLiteral("settings.ini"));
    environment.edition = Edition::kEnglish;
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
    // The Start Center is posted, so it shows only once events run after InitInstance has
    // returned. This waits up to 200 × 10 ms = 2 s for the closer to report it.
    for (int wait = 0; wait < 200 && !closer.seen.contains(QStringLiteral("ZelbaMaker Start Center")); ++wait) {
        QTest::qWait(10);
    }
    EXPECT_TRUE(closer.seen.contains(QStringLiteral("ZelbaMaker Start Center")));

    CMainFrame* frame = app.Frame();
    EXPECT_EQ(frame->size(), QSize(770, 565));
    EXPECT_EQ(frame->windowTitle(), QStringLiteral("Untitled[*] - ZelbaMaker"));
    EXPECT_FALSE(frame->isWindowModified());
    QToolBar* toolbar = frame->ToolBar();
    EXPECT_EQ(toolbar->actions().size(), 11);
    EXPECT_EQ(toolbar->iconSize(), QSize(42, 35));
    EXPECT_FALSE(toolbar->isMovable());
    // Applies the enabling rules at once, so the checks below do not depend on an idle pass having
    // already run.
    frame->UpdateToolbar();
    EXPECT_TRUE(frame->Action(32775)->isEnabled());
    EXPECT_TRUE(frame->Action(32783)->isEnabled());
    EXPECT_FALSE(frame->Action(32776)->isEnabled());
    EXPECT_FALSE(frame->Action(32782)->isEnabled());
    EXPECT_FALSE(frame->IsEnabled(57603));
    EXPECT_EQ(frame->menuBar()->actions().size(), 4);

    // Not modified: the window closes without a question.
    closer.seen.clear();
    // seen was cleared just before, so only a question asked by this close would show up in it.
    EXPECT_TRUE(frame->close());
    EXPECT_TRUE(closer.seen.isEmpty());
}

TEST(ZelbaMakerApp, ClosingAModifiedProjectAsksOnceAndCloses)
{
    QTemporaryDir dir;
    ModalCloser closer;
    CZelbaMakerApp app(TestEnvironment(dir));
    ASSERT_TRUE(app.InitInstance({}));
    // Lets the posted Start Center show and be closed before the test goes on.
    QTest::qWait(50);
    closer.seen.clear();
    // With the flag set, closing asks whether to save. The closer answers No, so close() succeeds
    // after exactly one question.
    app.Document().SetModifiedFlag(true);
    EXPECT_TRUE(app.Frame()->close());  // answered No: closes without saving
    EXPECT_EQ(closer.seen.filter(QStringLiteral("Save changes")).size(), 1) << closer.seen.join(u'|').toStdString();
    EXPECT_FALSE(app.Document().IsModified());
}

TEST(ZelbaMakerApp, CancelOnTheCloseQuestionKeepsTheEditorOpenAndTheTitleMarksChanges)
{
    QTemporaryDir dir;
    auto closer = std::make_unique<ModalCloser>();  // closes the Start Center
    CZelbaMakerApp app(TestEnvironment(dir));
    ASSERT_TRUE(app.InitInstance({}));
    QTest::qWait(50);
    // Destroying the closer stops its timer, so its No answer cannot race the Cancel timer below
    // for the save question.
    closer.reset();
    CMainFrame* frame = app.Frame();
    app.Document().SetModifiedFlag(true);
    EXPECT_TRUE(frame->isWindowModified());

    QStringList asked;
    QTimer cancel;
    cancel.setInterval(5);
    // Clicks Cancel where the box has it. A box without Cancel is ended with No, which lets the
    // count of questions still show how often one was asked.
    QObject::connect(&cancel, &QTimer::timeout, [&asked] {
        if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
            asked << box->text();
            if (QAbstractButton* button = box->button(QMessageBox::Cancel)) {
                button->click();
            } else {
                box->done(QMessageBox::No);
            }
        }
    });
    cancel.start();
    // Cancel vetoes the close: close() returns false, and the window and the modified flag stay.
    EXPECT_FALSE(frame->close());
    EXPECT_EQ(asked.size(), 1);
    EXPECT_TRUE(frame->isVisible());
    EXPECT_TRUE(app.Document().IsModified());
    EXPECT_TRUE(frame->isWindowModified());
    // Clearing the flag also clears the window's modified mark, so the title follows the
    // document's flag both ways.
    app.Document().SetModifiedFlag(false);
    EXPECT_FALSE(frame->isWindowModified());
}

TEST(ZelbaMakerApp, AnArchiveThatDoesNotOpenEndsStartUp)
{
    QTemporaryDir dir;
    ModalCloser closer;
    CZelbaMakerApp app(TestEnvironment(dir));
    // A missing archive as the argument makes start-up fail. The closer ends any message shown
    // about it, so the test cannot hang.
    EXPECT_FALSE(app.InitInstance({dir.filePath(QStringLiteral("missing.zlb"))}));
}

TEST(ZelbaMakerApp, ScreenTooSmallAsksToExit)
{
    QTemporaryDir dir;
    ModalCloser closer;
    CZelbaMakerApp app(TestEnvironment(dir));
    ASSERT_TRUE(app.InitInstance({}));
    closer.seen.clear();
    // 640 × 480 is below 800 × 600, so the question is asked. The closer answers No, and the true
    // result means the editor goes on.
    EXPECT_TRUE(app.CheckScreenSize({640, 480}));  // answered No: the editor goes on
    EXPECT_TRUE(closer.seen.join(u'|').contains(QStringLiteral("800 x 600")));
    closer.seen.clear();
    // 800 × 600 itself is enough: no question is asked.
    EXPECT_TRUE(app.CheckScreenSize({800, 600}));
    EXPECT_TRUE(closer.seen.isEmpty());
}

TEST(ZelbaMakerApp, YesToTheScreenQuestionEndsTheEditor)
{
    QTemporaryDir dir;
    AppEnvironment environment = TestEnvironment(dir);
    // A small desktop size makes start-up ask the screen question itself.
    environment.desktopSize = QSize(640, 480);
    CZelbaMakerApp app(std::move(environment));
    // Yes to the screen question, asked at start-up before the window shows; the Start
    // Center, posted at start-up after the Exit, is closed when it shows.
    QStringList asked;
    QTimer answerer;
    answerer.setInterval(5);
    QObject::connect(&answerer, &QTimer::timeout, [&asked] {
        QWidget* modal = QApplication::activeModalWidget();
        if (auto* box = qobject_cast<QMessageBox*>(modal)) {
            asked << box->text();
            // Yes is taken for granted here: the screen question is the only message box this test
            // expects.
            box->button(QMessageBox::Yes)->click();
        } else if (auto* dialog = qobject_cast<QDialog*>(modal)) {
            dialog->reject();
        }
    });
    answerer.start();
    // InitInstance still succeeds after Yes. The exit is carried out by the event loop afterwards,
    // which is why exec() is run below.
    ASSERT_TRUE(app.InitInstance({}));
    ASSERT_EQ(asked.size(), 1);
    EXPECT_TRUE(asked[0].contains(QStringLiteral("Exit program ?")));

    // The editor's own event loop ends; 2 would mean it was still running after 5 s.
    QTimer stillRunning;
    stillRunning.setSingleShot(true);
    // If the queued exit never comes, this single-shot timer ends the loop with 2 after 5 s. A
    // hang then fails the check instead of blocking the test run.
    QObject::connect(&stillRunning, &QTimer::timeout, [] { QCoreApplication::exit(2); });
    stillRunning.start(5000);
    EXPECT_EQ(QApplication::exec(), 0);
    EXPECT_FALSE(app.Frame()->isVisible());
}

}  // namespace
}  // namespace zelba
