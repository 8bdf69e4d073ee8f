// The player window's decisions: tick order, cancel, deferred commands, status requests.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "player/player_controller.h"

namespace zelba {
namespace {

// Each host call is logged as a string, so tests can compare the exact order of calls. timerWorks,
// engineWantsMore and autoExit steer the answers the controller gets.
class FakeHost : public PlayerHost {
public:
    bool StartTickTimer(int periodMs) override
    {
        log.push_back("arm " + std::to_string(periodMs));
        return timerWorks;
    }
    void ShowTimerError() override { log.push_back("timer error"); }
    bool TickEngine(int timeMs) override
    {
        log.push_back("tick " + std::to_string(timeMs));
        return engineWantsMore;
    }
    int AutoExit() const override { return autoExit; }
    void PostCancel() override { log.push_back("post cancel"); }
    void CloseInfoDialog() override { log.push_back("close dialog"); }
    void ExitPlayer() override { log.push_back("exit"); }

    std::vector<std::string> log;
    bool timerWorks = true;
    bool engineWantsMore = true;
    int autoExit = 0;
};

using Log = std::vector<std::string>;

class PlayerControllerTest : public ::testing::Test {
protected:
    // The log is cleared after starting, so each test sees only the calls its own steps cause.
    void StartPlaying()
    {
        controller.SetTickPeriod(kPlayingTickPeriodMs);
        controller.SetRearm(true);
        controller.StartTimer();
        host.log.clear();
    }

    FakeHost host;
    PlayerController controller{host};
};

TEST_F(PlayerControllerTest, TickArmsTheNextTickBeforeTheEngineRuns)
{
    StartPlaying();
    ASSERT_TRUE(controller.TimerArmed());
    // The log shows the next tick armed before the engine runs, so a tick is queued even while the
    // engine works.
    controller.OnTick(1000);
    EXPECT_EQ(host.log, (Log{"arm 40", "tick 1000"}));
    EXPECT_TRUE(controller.TimerArmed());
    EXPECT_TRUE(controller.Rearm());
}

// A stamp that does not move on is replaced by the last time plus the period: 10000, then 10040
// and 10080. The fourth stamp, 10120, equals the next computed time and passes through unchanged.
TEST_F(PlayerControllerTest, TicksWithOneStampAdvanceByThePeriod)
{
    StartPlaying();
    controller.OnTick(10000);
    controller.OnTick(10000);
    controller.OnTick(10000);
    controller.OnTick(10120);
    EXPECT_EQ(host.log, (Log{"arm 40", "tick 10000", "arm 40", "tick 10040", "arm 40",
                             "tick 10080", "arm 40", "tick 10120"}));
}

TEST_F(PlayerControllerTest, EngineThatWantsNoMoreTicksEndsTheShowByItsAutoExit)
{
    struct Case {
        int autoExit;
        bool cancelPosted;
    };
    // AUTOEXIT 0 and 1 post a cancel when the engine is done; 2 and 7 leave the window open.
    for (const Case c : {Case{0, true}, Case{1, true}, Case{2, false}, Case{7, false}}) {
        FakeHost fake;
        fake.autoExit = c.autoExit;
        PlayerController player(fake);
        player.SetRearm(true);
        player.SetTickPeriod(40);
        // The engine declines more ticks, yet the log still starts with "arm 40" because arming
        // happens before the engine runs.
        fake.engineWantsMore = false;
        player.OnTick(500);
        Log expected{"arm 40", "tick 500"};
        if (c.cancelPosted) {
            expected.push_back("post cancel");
        }
        EXPECT_EQ(fake.log, expected) << "AUTOEXIT " << c.autoExit;
        // The engine asked for no more: the next tick does not arm another.
        fake.log.clear();
        // Setting AUTOEXIT to 2 keeps a posted cancel out of this log, so only the missing arm is
        // checked.
        fake.autoExit = 2;
        player.OnTick(540);
        EXPECT_EQ(fake.log, (Log{"tick 540"}));
    }
}

TEST_F(PlayerControllerTest, CancelWhileATickIsPendingWaitsForThatTick)
{
    StartPlaying();
    // While a tick is pending the cancel is deferred: a stop is flagged, the timer no longer
    // counts as armed, and the host is not called.
    EXPECT_EQ(controller.OnCancel(), PlayerController::CancelOutcome::kDeferred);
    EXPECT_TRUE(controller.StopRequested());
    EXPECT_FALSE(controller.TimerArmed());
    EXPECT_TRUE(host.log.empty());

    // The pending tick re-posts the cancel instead of running the engine or re-arming.
    controller.OnTick(2000);
    EXPECT_EQ(host.log, (Log{"post cancel"}));
    host.log.clear();
    // Once the pending tick has passed, the re-posted cancel finds nothing armed and exits.
    EXPECT_EQ(controller.OnCancel(), PlayerController::CancelOutcome::kExited);
    EXPECT_EQ(host.log, (Log{"exit"}));
    // Nothing runs after the exit, not even a stray tick.
    controller.OnTick(2040);
    // After the exit the stray tick adds nothing to the log and a further cancel is ignored.
    EXPECT_EQ(controller.OnCancel(), PlayerController::CancelOutcome::kIgnored);
    EXPECT_EQ(host.log, (Log{"exit"}));
}

TEST_F(PlayerControllerTest, CancelDecisionsInOrder)
{
    struct Case {
        bool dialogOpen, menuOpen, tickPending;
        PlayerController::CancelOutcome outcome;
        Log log;
    };
    using O = PlayerController::CancelOutcome;
    // An open dialog is always closed first. An open menu then blocks the exit, a pending tick
    // defers it, and otherwise the player exits.
    const Case cases[] = {
        {false, false, false, O::kExited, {"exit"}},
        {true, false, false, O::kExited, {"close dialog", "exit"}},
        {false, true, false, O::kIgnored, {}},
        {true, true, true, O::kIgnored, {"close dialog"}},
        {false, false, true, O::kDeferred, {}},
        {true, false, true, O::kDeferred, {"close dialog"}},
    };
    for (const Case& c : cases) {
        FakeHost fake;
        PlayerController player(fake);
        if (c.tickPending) {
            // StartTimer is called only to leave a tick pending; its arm entry is cleared from the
            // log.
            player.StartTimer();
            fake.log.clear();
        }
        player.SetInfoDialogOpen(c.dialogOpen);
        player.SetMenuOpen(c.menuOpen);
        EXPECT_EQ(player.OnCancel(), c.outcome)
            << c.dialogOpen << c.menuOpen << c.tickPending;
        EXPECT_EQ(fake.log, c.log) << c.dialogOpen << c.menuOpen << c.tickPending;
    }
}

TEST_F(PlayerControllerTest, EndOfShowWithAutoExitZeroClosesOnTheSecondCancel)
{
    // The engine's own cancel and the tick handler's: the first defers, the second exits.
    StartPlaying();
    host.engineWantsMore = false;
    controller.OnTick(3000);
    // The engine's cancel was posted by the tick, but that tick had already armed the next one, so
    // the first cancel defers. It also clears the armed flag, which lets the second cancel exit.
    ASSERT_TRUE(controller.TimerArmed());
    EXPECT_EQ(controller.OnCancel(), PlayerController::CancelOutcome::kDeferred);
    EXPECT_EQ(controller.OnCancel(), PlayerController::CancelOutcome::kExited);
}

TEST_F(PlayerControllerTest, TimerThatCannotStartIsReportedAndLeavesNoTickArmed)
{
    host.timerWorks = false;
    controller.StartTimer();
    // The host is asked to arm with period 1; when that fails the error is shown and nothing
    // counts as armed, so a cancel exits at once.
    EXPECT_EQ(host.log, (Log{"arm 1", "timer error"}));
    EXPECT_FALSE(controller.TimerArmed());
    EXPECT_EQ(controller.OnCancel(), PlayerController::CancelOutcome::kExited);
}

TEST_F(PlayerControllerTest, PaintsPostOpenOnceThenSoundOnceAfterLoading)
{
    // The show opens on the first paint that is not minimised. Sound starts on the first paint
    // after loading, and neither happens twice.
    EXPECT_FALSE(controller.OnPaint(true, false).openShow);  // minimised: nothing yet
    auto first = controller.OnPaint(false, false);
    EXPECT_TRUE(first.openShow);
    EXPECT_FALSE(first.startSound);
    auto beforeLoad = controller.OnPaint(false, false);
    EXPECT_FALSE(beforeLoad.openShow || beforeLoad.startSound);
    auto loaded = controller.OnPaint(false, true);
    EXPECT_FALSE(loaded.openShow);
    EXPECT_TRUE(loaded.startSound);
    auto later = controller.OnPaint(false, true);
    EXPECT_FALSE(later.openShow || later.startSound);
}

TEST_F(PlayerControllerTest, OnlyTheFirstStatusRequestRaisesTheWindow)
{
    // Only the first status request returns true; later ones do not raise the window again.
    EXPECT_TRUE(controller.OnStatusRequest());
    EXPECT_FALSE(controller.OnStatusRequest());
    EXPECT_FALSE(controller.OnStatusRequest());
}

}  // namespace
}  // namespace zelba
