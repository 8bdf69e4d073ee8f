// The player window on a real show (offscreen): it loads, sizes itself and plays, ends by
// the show's rule, and no tick ever reaches it once it has closed.
#include <gtest/gtest.h>

#include <QTemporaryDir>
#include <QTest>

#include <memory>
#include <string>

#include "player/close_button.h"
#include "player/player_dialog.h"
#include "show/show_archive.h"
#include "support/test_show.h"

namespace zelba {
namespace {

// Writes a one-sheet show of a 32 x 24 picture into `folder`/ZELBA.ZLB.
QString WriteShow(const QTemporaryDir& folder, int autoExit, int delayMs)
{
    test::TestShowOptions options;
    options.pictureSize = QSize(32, 24);
    options.windowWidth = 300;
    options.windowHeight = 200;
    options.termination = autoExit;
    options.delayMs = delayMs;
    ShowModel show;
    ShowArchive archive;
    test::BuildTestShow(options, show, archive);
    const QString path = folder.filePath(QStringLiteral("ZELBA.ZLB"));
    EXPECT_TRUE(test::WriteShowArchive(show, archive, path.toStdString()));
    return path;
}

// A clock that moves on `stepMs` every time a tick reads it, so a show's seconds pass in a
// few real ticks.
TickTimer::Clock SteppingClock(int stepMs)
{
    return [now = 0, stepMs]() mutable { return now += stepMs; };
}

TEST(PlayerDialogTest, LoadsSizesAndPlaysThenEndsByItself)
{
    QTemporaryDir folder;
    auto dialog = std::make_unique<PlayerDialog>(WriteShow(folder, 0, 3000), SteppingClock(500));
    dialog->show();
    ASSERT_TRUE(QTest::qWaitFor([&] { return dialog->Engine().Loaded(); }, 5000));
    EXPECT_EQ(dialog->size(), QSize(300, 200));
    EXPECT_EQ(dialog->ClientRect(), QRect(0, 0, 298, 198));
    EXPECT_EQ(dialog->ArchiveFolder(), folder.path());
    EXPECT_TRUE(dialog->Engine().Playable());
    EXPECT_EQ(dialog->Engine().AreaSize(), QSize(298, 186));
    // AUTOEXIT 0: the show ends and the window closes without help.
    ASSERT_TRUE(QTest::qWaitFor([&] { return dialog->Controller().Exited(); }, 5000));
    EXPECT_FALSE(dialog->isVisible());
    dialog.reset();
    QTest::qWait(100);  // a tick armed before the end must not arrive now
}

TEST(PlayerDialogTest, CloseWhileATickIsPendingWaitsForItAndLeavesNoTick)
{
    QTemporaryDir folder;
    auto dialog = std::make_unique<PlayerDialog>(WriteShow(folder, 2, 5000));
    dialog->show();
    ASSERT_TRUE(QTest::qWaitFor([&] { return dialog->Controller().TimerArmed(); }, 5000));
    dialog->OnCommand(kCommandCancel);
    EXPECT_TRUE(dialog->Controller().StopRequested());
    EXPECT_TRUE(dialog->isVisible());
    ASSERT_TRUE(QTest::qWaitFor([&] { return dialog->Controller().Exited(); }, 2000));
    dialog.reset();
    QTest::qWait(100);
}

TEST(PlayerDialogTest, TwoCancelsInARowCloseAtOnceAndDropThePendingTick)
{
    // As at the end of an AUTOEXIT 0 show: the second cancel finds no tick armed.
    QTemporaryDir folder;
    auto dialog = std::make_unique<PlayerDialog>(WriteShow(folder, 2, 5000));
    dialog->show();
    ASSERT_TRUE(QTest::qWaitFor([&] { return dialog->Controller().TimerArmed(); }, 5000));
    dialog->OnCommand(kCommandCancel);
    dialog->OnCommand(kCommandCancel);
    EXPECT_TRUE(dialog->Controller().Exited());
    dialog.reset();
    QTest::qWait(100);  // under AddressSanitizer a late tick would be a use after free
}

TEST(PlayerDialogTest, CloseButtonSitsInTheStripBeforeAndAfterLoading)
{
    // Before loading: client width - 30; once sized for the show: window width - 30.
    // Positions are client coordinates, one pixel inside the window's border.
    QTemporaryDir folder;
    PlayerDialog dialog(WriteShow(folder, 2, 5000));
    const CloseButton* button = dialog.findChild<CloseButton*>();
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(button->geometry().translated(-1, -1),
              QRect(dialog.ClientRect().width() - 30, 0, 16, 12));
    dialog.show();
    ASSERT_TRUE(QTest::qWaitFor([&] { return dialog.Engine().Loaded(); }, 5000));
    EXPECT_EQ(button->geometry().translated(-1, -1), QRect(300 - 30, 0, 16, 12));
}

TEST(PlayerDialogTest, EnterDoesNothingAndEscapeCancels)
{
    QTemporaryDir folder;
    PlayerDialog dialog(WriteShow(folder, 2, 100));
    dialog.show();
    ASSERT_TRUE(QTest::qWaitFor([&] { return dialog.Engine().Loaded(); }, 5000));
    QTest::keyClick(&dialog, Qt::Key_Return);
    QTest::keyClick(&dialog, Qt::Key_Enter);
    QTest::qWait(50);
    EXPECT_FALSE(dialog.Controller().Exited());
    EXPECT_TRUE(dialog.isVisible());
    QTest::keyClick(&dialog, Qt::Key_Escape);
    ASSERT_TRUE(QTest::qWaitFor([&] { return dialog.Controller().Exited(); }, 2000));
}

}  // namespace
}  // namespace zelba
