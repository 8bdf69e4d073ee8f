// FrameRecorder: a window for the engine without a screen. Each repaint the engine asks for
// paints the show area into one image, as the player window does, so a tick without a
// repaint leaves the previous frame. `zlb render` writes these frames out; tests compare
// their pixels.
#pragma once

#include <QColor>
#include <QImage>
#include <QSize>

#include "player/engine/engine_window.h"

namespace zelba {

class PlaybackEngine;

class FrameRecorder : public EngineWindow {
public:
    // The frame starts filled with `ground`, which shows where nothing was painted yet.
    FrameRecorder(PlaybackEngine& engine, QSize size, QColor ground);

    void RepaintShowArea() override;
    void PostCancel() override { ++cancels_; }

    const QImage& Frame() const { return frame_; }
    // Repaints asked for, and cancel commands posted, so far.
    int Repaints() const { return repaints_; }
    int Cancels() const { return cancels_; }
    // A window that cannot paint (a minimised one) only counts the repaints.
    void SetCanPaint(bool canPaint) { canPaint_ = canPaint; }

private:
    PlaybackEngine& engine_;
    QImage frame_;
    int repaints_ = 0;
    int cancels_ = 0;
    bool canPaint_ = true;
};

}  // namespace zelba
