/*
 * Paints the engine's show area into one kept image on each repaint request, and counts the
 * repaints and cancels.
 */
#include "player/engine/frame_recorder.h"

#include <QPainter>

#include "player/engine/playback_engine.h"

namespace zelba {

FrameRecorder::FrameRecorder(PlaybackEngine& engine, QSize size, QColor ground)
    : engine_(engine), frame_(size, QImage::Format_RGB32)
{
    frame_.fill(ground);
}

void FrameRecorder::RepaintShowArea()
{
    ++repaints_;
    // A null image, from an empty size, only counts the repaint.
    if (canPaint_ && !frame_.isNull()) {
        QPainter painter(&frame_);
        engine_.Paint(painter);
    }
}

}  // namespace zelba
