// The window a PlaybackEngine plays in: the engine asks it to repaint and to end the show.
#pragma once

namespace zelba {

class EngineWindow {
public:
    virtual ~EngineWindow() = default;

    // Repaint the show area now: the engine's Paint runs before this returns (a window
    // that cannot paint, for example a minimised one, may return without painting).
    virtual void RepaintShowArea() = 0;
    // Queue the cancel command, which ends the show; it runs after the current tick.
    virtual void PostCancel() = 0;
};

}  // namespace zelba
