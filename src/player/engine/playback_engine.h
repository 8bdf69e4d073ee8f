// PlaybackEngine: plays a loaded show as a timed sequence of frames. It never reads a
// clock: the caller passes every tick's time, and the engine asks its EngineWindow for
// repaints, during which Paint composes the frame of the current state.
#pragma once

#include <QColor>
#include <QImage>
#include <QRect>
#include <QRegion>
#include <QSize>

#include <array>
#include <cstdint>
#include <optional>
#include <string>

#include "player/engine/engine_state.h"
#include "player/engine/offscreen_surface.h"
#include "player/engine/picture_source.h"
#include "player/engine/playback_sheet.h"
#include "player/engine/show_scale.h"
#include "show/show_limits.h"
#include "show/show_model.h"

class QPainter;

namespace zelba {

class EngineWindow;
class ShowArchive;

// Milliseconds from `earlier` to `later`, also across a wrap of the tick counter.
constexpr int ElapsedMs(int later, int earlier)
{
    return static_cast<int>(static_cast<unsigned>(later) - static_cast<unsigned>(earlier));
}

class PlaybackEngine {
public:
    static constexpr int kFadeUnitMs = 500;
    static constexpr int kGapMs = 200;
    static constexpr int kCalibrationIntervals = 4;  // five ticks

    PlaybackEngine();
    ~PlaybackEngine();
    PlaybackEngine(const PlaybackEngine&) = delete;
    PlaybackEngine& operator=(const PlaybackEngine&) = delete;

    // The loaded show, filled by the player's loader.
    ShowModel& Show() { return show_; }
    const ShowModel& Show() const { return show_; }
    // Where pictures come from; without an archive they are read from disk files.
    void SetArchive(const ShowArchive* archive)
    {
        archive_ = archive;
        inlinePictures_.SetArchive(archive);
    }
    // Who decodes the pictures (not owned); none: they are decoded in line, as asked for.
    // A source that decodes ahead makes the engine ask for the next sheet's picture while
    // the current one plays, keep only those two, and let a tick whose frame needs a
    // picture still on its way pass without doing anything.
    void SetPictureSource(PictureSource* source) { pictures_ = source != nullptr ? source : &inlinePictures_; }
    // Takes the pictures that have arrived; true when one that the current frame shows
    // was among them (the window may repaint at once).
    bool CollectPictures();
    // The last tick passed waiting for a picture.
    bool WaitingForPicture() const { return waiting_; }
    void SetLoaded(bool loaded) { loaded_ = loaded; }
    // A show is about to be loaded in place of the one played: every sheet forgets its
    // picture, what it was decoded from, and its texts' fonts.
    void ForgetShow();
    bool Loaded() const { return loaded_; }

    // Takes the show area (its size is every frame's size), the drawing offset in the
    // window, the window and the tick period. When a show is loaded, copies its sheets
    // into the working records. Returns whether the show is playable (loaded, and sheet 0
    // names a picture).
    bool Configure(const QRect& showArea, int offsetX, int offsetY, EngineWindow* window,
                   int tickPeriodMs);
    // Starts the show from sheet 0 (calibration first).
    void Rewind();
    // Advances by one tick at `timeMs`; false when no further tick is wanted.
    bool Tick(int timeMs);
    // Draws the current frame at the drawing offset, in one call; white when not playable.
    // A frame composed by ComposeChanges and not drawn yet is drawn as it is.
    void Paint(QPainter& target);
    // Composes the current frame off-screen and returns it (what Paint draws).
    const QImage& ComposeFrame();
    // Composes the current frame and returns the part of it that differs from the frame
    // composed before (all of it when the size changed), in frame coordinates, as one
    // rectangle per run of changed rows, so that the window repaints only that; the next Paint draws this frame without composing it again.
    QRegion ComposeChanges();

    // Frames are composed at `size` (the show area drawn larger, for a full screen); an
    // empty size: at the show area's own size. Transitions and texts keep the show's own
    // geometry and timing, drawn through the scale; pictures are decoded anew at the size
    // (the current and next sheet's at once), and a tick whose frame needs one still on its
    // way passes.
    void SetFrameSize(QSize size);
    // The size frames are composed at.
    QSize FrameSize() const;

    // Loads a sheet's picture (at the show area's size) and creates its fonts; returns
    // whether its picture counts as loaded. Indexes outside 0..19 give false.
    bool PrepareSheet(int index);
    // Clears the shown flag of every text of every sheet.
    void HideAllTexts();
    // Has the window repaint the show area now.
    void RequestRepaint();
    // index + 1 while that is below the sheet count, otherwise 0.
    int NextSheetIndex(int index) const;
    // The background sound has stopped after playing.
    void SoundEnded() { soundOver_ = true; }
    const std::string& SoundFileName() const { return show_.soundFile; }

    EngineState State() const { return state_; }
    // Whether the frame of the current state shows a sheet's decoded picture.
    bool FrameShowsPicture() const;
    bool Playable() const { return playable_; }
    int SheetCount() const { return sheetCount_; }
    int CurrentSheet() const { return currentSheet_; }
    int CurrentText() const { return currentText_; }
    int Step() const { return step_; }
    int FadeSteps() const { return fadeSteps_; }
    int MillisecondsPerTick() const { return millisecondsPerTick_; }
    bool SoundOver() const { return soundOver_; }
    QSize AreaSize() const { return QSize(areaWidth_, areaHeight_); }
    // Where Paint puts the frame's top-left corner on its target.
    QPoint DrawingOffset() const { return QPoint(offsetX_, offsetY_); }
    QColor BackgroundColour() const { return background_; }
    const PlaybackSheet& Sheet(int index) const { return sheets_.at(static_cast<std::size_t>(index)); }
    PlaybackSheet& Sheet(int index) { return sheets_.at(static_cast<std::size_t>(index)); }

private:
    void TickFadeIn(int t, EngineState& next, bool& repaint);
    void TickFadeOut(int t, EngineState& next, bool& repaint);
    void TickGap(int t, EngineState& next);
    void TickTextWait(int t, int elapsed, EngineState& next, bool& repaint);
    void TickTextAnimate(int t, EngineState& next);
    bool TickEnd(int t, EngineState& next);
    void FinishText(int t, EngineState& next);
    // On a tick that draws nothing: makes one text image of the current or next sheet
    // ahead of its first frame (a large font's glyphs take a while the first time).
    void WarmUpOneText();

    // Draws the frame of the current state onto `surface`; without a surface only the
    // frame's outcome (effect done, animation done, shown texts) is worked out.
    void ComposeInto(QPainter* surface);
    void DrawSheetStill(QPainter& surface, int sheetIndex);
    // The sheet's picture with its shown texts, composed once for as long as neither
    // changes, so frames of a finished sheet cost one copy whatever its texts.
    const QImage& StillImage(int sheetIndex);
    bool CurrentSheetDrawable() const;
    // The frame of the current state is drawn over every pixel: no background first.
    bool FrameCoveredWhole() const;
    // The picture a sheet's preparation asks for, if any.
    std::optional<PictureOrigin> PictureOriginFor(const PlaybackSheet& sheet) const;
    // The sheet's picture file on disk, at the show area's size.
    PictureOrigin DiskFileOrigin(const PlaybackSheet& sheet) const;
    void RequestPicture(int index, const PictureOrigin& origin);
    // The frame of the current state needs a picture that has not arrived.
    bool FramePictureOutstanding() const;
    // With a source that decodes ahead: asks for the current and next sheet's pictures
    // and lets go of the others.
    void PlanPictures();
    // Takes a new frame size into the scale, the texts and the pictures.
    void UpdateScale();

    ShowModel show_;
    std::array<PlaybackSheet, kSheetCount> sheets_;
    QRect showArea_;
    int areaWidth_ = 0;
    int areaHeight_ = 0;
    EngineWindow* window_ = nullptr;
    int tickPeriod_ = 0;
    bool playable_ = false;
    bool loaded_ = false;
    const ShowArchive* archive_ = nullptr;
    InlinePictureSource inlinePictures_;
    PictureSource* pictures_ = &inlinePictures_;
    bool waiting_ = false;
    int showLoad_ = 0;  // counts ForgetShow calls; stamped on every picture asked for
    int plannedSheet_ = -1;  // the current sheet PlanPictures last planned for
    bool plannedAhead_ = false;  // and whether the next sheet was asked for then
    EngineState state_ = EngineState::Configured;
    QColor background_{Qt::black};
    int sheetCount_ = 0;
    int currentSheet_ = 0;
    int mark_ = 0;
    int now_ = 0;
    int textAnimationStart_ = 0;
    int currentText_ = 0;
    int fadeDuration_ = 0;
    int fadeSteps_ = 0;
    int step_ = 0;
    int fadeOutEnd_ = 0;
    int textAnimationTicks_ = 0;
    bool textAnimationDone_ = false;
    bool effectDone_ = false;
    int offsetX_ = 0;
    int offsetY_ = 0;
    bool soundOver_ = false;
    int calibrationCount_ = 0;
    int calibrationStart_ = 0;
    int millisecondsPerTick_ = 0;
    bool painted_ = false;  // set by Paint, so a repaint the window skipped is noticed
    QSize requestedFrame_;  // SetFrameSize's size; empty for the show area's own
    ShowScale scale_;       // from the show area onto the frame
    bool frameFresh_ = false;  // ComposeChanges composed a frame Paint has not drawn yet
    OffscreenSurface surface_;

    struct StillKey {
        int sheet = -1;
        std::uint32_t shownTexts = 0;
        qint64 pictureKey = 0;  // the cache key of the picture's decoded pixels
        QRgb background = 0;
        int configuration = 0;
        bool operator==(const StillKey&) const = default;
    };
    StillKey stillKey_;
    QImage still_;
    int configuration_ = 0;  // counts Configure calls, which may change the texts
};

}  // namespace zelba
