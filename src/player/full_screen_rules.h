// The rules of full-screen playback apart from the window: the command-line switch, what
// Escape does, and when the mouse pointer hides.
#pragma once

#include <QStringList>

#include <cstdint>

namespace zelba {

// The switch that starts the player full screen.
inline constexpr const char* kFullScreenSwitch = "--fullscreen";

// Whether the command line (the program's name first) holds the full-screen switch; every
// other switch stays ignored.
bool FullScreenFromArguments(const QStringList& arguments);

// Whether the window is full screen, and what Escape does: the first Escape leaves full
// screen, one in the window ends the show.
class FullScreenState {
public:
    enum class EscapeOutcome { kLeaveFullScreen, kEndShow };

    bool Active() const { return active_; }
    void Enter() { active_ = true; }
    void Leave() { active_ = false; }
    // The menu item: full screen when windowed, windowed when full screen; the new state.
    bool Toggle()
    {
        active_ = !active_;
        return active_;
    }
    EscapeOutcome OnEscape()
    {
        if (active_) {
            active_ = false;
            return EscapeOutcome::kLeaveFullScreen;
        }
        return EscapeOutcome::kEndShow;
    }

private:
    bool active_ = false;
};

// The pointer hides when it has stood still for two seconds in full screen and shows again
// when it moves; in a window it always shows. Times are milliseconds of a monotonic clock.
class PointerHiding {
public:
    static constexpr std::int64_t kStillMs = 2000;

    // Full screen began or ended at `nowMs`: the pointer shows, and in full screen the two
    // seconds count from now.
    void SetFullScreen(bool fullScreen, std::int64_t nowMs);
    // The pointer moved at `nowMs`: it shows, and the two seconds start again.
    void Moved(std::int64_t nowMs) { lastMoveMs_ = nowMs; }
    // Whether the pointer is hidden at `nowMs`.
    bool HiddenAt(std::int64_t nowMs) const;
    // Milliseconds from `nowMs` until the pointer hides (0 when hidden already); -1 when it
    // does not hide (in a window).
    std::int64_t MsUntilHidden(std::int64_t nowMs) const;

private:
    bool fullScreen_ = false;
    std::int64_t lastMoveMs_ = 0;
};

}  // namespace zelba
