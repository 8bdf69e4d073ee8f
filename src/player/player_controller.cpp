#include "player/player_controller.h"

namespace zelba {

void PlayerController::StartTimer()
{
    if (host_.StartTickTimer(tickPeriod_)) {
        timerArmed_ = true;
    } else {
        host_.ShowTimerError();
    }
}

void PlayerController::OnTick(int stampMs)
{
    if (exited_) {
        return;
    }
    timerArmed_ = false;
    // Two ticks with one stamp still move the engine's time on.
    accumulatedTickTime_ = tickTime_.Next(stampMs);
    if (stopRequested_) {
        host_.PostCancel();
        return;
    }
    if (rearm_) {
        // Armed before the engine runs, so the engine's work overlaps the next period.
        StartTimer();
    }
    const bool more = host_.TickEngine(accumulatedTickTime_);
    rearm_ = more;
    if (!more) {
        const int autoExit = host_.AutoExit();
        if (autoExit == 0 || autoExit == 1) {
            host_.PostCancel();
        }
    }
}

PlayerController::CancelOutcome PlayerController::OnCancel()
{
    if (exited_) {
        return CancelOutcome::kIgnored;
    }
    if (infoDialogOpen_) {
        host_.CloseInfoDialog();
    }
    if (menuOpen_) {
        return CancelOutcome::kIgnored;
    }
    if (timerArmed_) {
        // The pending tick sees the request and posts the cancel again.
        stopRequested_ = true;
        timerArmed_ = false;
        return CancelOutcome::kDeferred;
    }
    exited_ = true;
    host_.ExitPlayer();
    return CancelOutcome::kExited;
}

PlayerController::PaintCommands PlayerController::OnPaint(bool minimised, bool showLoaded)
{
    PaintCommands commands;
    if (minimised) {
        return commands;
    }
    if (!openRequested_) {
        openRequested_ = true;
        commands.openShow = true;
    } else if (showLoaded && !soundRequested_) {
        soundRequested_ = true;
        commands.startSound = true;
    }
    return commands;
}

bool PlayerController::OnStatusRequest()
{
    if (statusAnswered_) {
        return false;
    }
    statusAnswered_ = true;
    return true;
}

}  // namespace zelba
