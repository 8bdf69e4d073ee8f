// The player window's decisions apart from the widget: ticks, the cancel command, the
// deferred open and sound commands and the status request, on flags a test can drive.
#pragma once

#include <cstdint>

#include "player/engine/tick_time.h"

namespace zelba {

// Window commands (the identifiers other parts of the player post).
enum PlayerCommand : int {
    kCommandCancel = 2,
    kCommandOpenShow = 101,
    kCommandStartSound = 102,
    kCommandContactInformation = 103,
    kCommandPlayerInformation = 104,
    kCommandFullScreen = 105,  // full screen on or off
};

inline constexpr int kProvisionalTickPeriodMs = 1;
inline constexpr int kPlayingTickPeriodMs = 40;

// What the decisions act on: the window, its tick timer and the engine.
class PlayerHost {
public:
    virtual ~PlayerHost() = default;
    // Arms the one-shot tick; true when a tick is pending.
    virtual bool StartTickTimer(int periodMs) = 0;
    // "Cannot start timer !" in a message box.
    virtual void ShowTimerError() = 0;
    // The engine's Tick; false when no further tick is wanted.
    virtual bool TickEngine(int timeMs) = 0;
    // The show's [TERMINATION] AUTOEXIT.
    virtual int AutoExit() const = 0;
    // Queues the cancel command on the UI thread.
    virtual void PostCancel() = 0;
    // Sends the open information dialog its cancel.
    virtual void CloseInfoDialog() = 0;
    // Announces "Zelba-Exit" and ends the window (the program ends with it).
    virtual void ExitPlayer() = 0;
};

class PlayerController {
public:
    enum class CancelOutcome { kIgnored, kDeferred, kExited };
    struct PaintCommands {
        bool openShow = false;
        bool startSound = false;
    };

    explicit PlayerController(PlayerHost& host) : host_(host) {}

    // Arms the next tick with the tick period; reports a timer that cannot start.
    void StartTimer();
    // A tick from the timer, stamped `stampMs`.
    void OnTick(int stampMs);
    // The cancel command, from any source.
    CancelOutcome OnCancel();
    // A paint of the window: which deferred commands to post now (each once only).
    PaintCommands OnPaint(bool minimised, bool showLoaded);
    // A status request: true the first time only (the window is raised and kept on top).
    bool OnStatusRequest();

    void SetTickPeriod(int periodMs)
    {
        tickPeriod_ = periodMs;
        tickTime_.SetPeriod(periodMs);
    }
    int TickPeriod() const { return tickPeriod_; }
    // Playback starts: the next tick re-arms the timer.
    void SetRearm(bool rearm) { rearm_ = rearm; }
    void SetInfoDialogOpen(bool open) { infoDialogOpen_ = open; }
    void SetMenuOpen(bool open) { menuOpen_ = open; }

    bool TimerArmed() const { return timerArmed_; }
    bool StopRequested() const { return stopRequested_; }
    bool Rearm() const { return rearm_; }
    bool Exited() const { return exited_; }
    int AccumulatedTickTime() const { return accumulatedTickTime_; }

private:
    PlayerHost& host_;
    int tickPeriod_ = kProvisionalTickPeriodMs;
    bool timerArmed_ = false;
    bool stopRequested_ = false;
    bool rearm_ = false;
    TickTime tickTime_{kProvisionalTickPeriodMs};
    int accumulatedTickTime_ = 0;
    bool openRequested_ = false;
    bool soundRequested_ = false;
    bool infoDialogOpen_ = false;
    bool menuOpen_ = false;
    bool statusAnswered_ = false;
    bool exited_ = false;
};

}  // namespace zelba
