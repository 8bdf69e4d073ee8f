// The scheduler half of the engine: configuration, sheet preparation and the tick.
#include "player/engine/playback_engine.h"

#include <algorithm>

#include "player/engine/engine_window.h"
#include "show/gui/show_text.h"
#include "show/path_rules.h"
#include "show/show_archive.h"

namespace zelba {
namespace {

// True when the sheet's picture field holds the finished decode of its origin, whether or not it
// succeeded: the sheet is not waiting for the source and has not been let go by PlanPictures or a
// size change.
bool HoldsPixels(const PlaybackSheet& sheet)
{
    return sheet.origin && !sheet.picturePending && !sheet.pictureDropped;
}

// Puts a decode result in place and clears both the pending and the dropped mark, so HoldsPixels
// becomes true for any sheet with an origin; ForgetShow uses it with an empty picture to clear a
// sheet.
void Install(PlaybackSheet& sheet, CPicture picture, bool loaded)
{
    sheet.picture = std::move(picture);
    sheet.pictureLoaded = loaded;
    sheet.picturePending = false;
    sheet.pictureDropped = false;
}

}  // namespace

PlaybackEngine::PlaybackEngine() = default;
PlaybackEngine::~PlaybackEngine() = default;

bool PlaybackEngine::Configure(const QRect& showArea, int offsetX, int offsetY, EngineWindow* window,
                               int tickPeriodMs)
{
    showArea_ = showArea;
    areaWidth_ = std::max(0, showArea.width());
    areaHeight_ = std::max(0, showArea.height());
    offsetX_ = offsetX;
    offsetY_ = offsetY;
    window_ = window;
    tickPeriod_ = tickPeriodMs;
    // configuration_ is part of the still image's key, so the cached still is composed again after
    // any reconfiguration, whose copied texts may differ.
    step_ = 0;
    textAnimationTicks_ = 0;
    ++configuration_;
    // The area may have a new size, so the scale, the texts and the size each held picture is
    // wanted at are updated first.
    UpdateScale();

    bool result = false;
    if (loaded_) {
        // sheetCount_ counts every record that names a picture file, over all kSheetCount records;
        // NextSheetIndex and the end of the show are measured against it.
        sheetCount_ = 0;
        for (int i = 0; i < kSheetCount; ++i) {
            const SheetRecord& from = show_.sheets[static_cast<std::size_t>(i)];
            PlaybackSheet& to = sheets_[static_cast<std::size_t>(i)];
            to.imageFile = from.imageFile;
            to.fadeIn.SetIndex(from.fadeIn.Index());
            to.fadeOut.SetIndex(from.fadeOut.Index());
            to.displayTime = from.delay;
            to.fadeSpeed = from.fadeSpeed;
            for (int m = 0; m < kTextsPerSheet; ++m) {
                to.texts[static_cast<std::size_t>(m)].CopyFrom(from.texts[static_cast<std::size_t>(m)]);
            }
            if (!to.imageFile.empty()) {
                ++sheetCount_;
            }
        }
        const Colour colour = show_.backgroundColour;
        background_ = QColor(ColourRed(colour), ColourGreen(colour), ColourBlue(colour));
        state_ = EngineState::Configured;
        // Only sheet 0 decides playability: a show whose first sheet names no picture is not
        // played, even if later sheets name one.
        playable_ = !sheets_[0].imageFile.empty();
        result = playable_;
    }
    // With no sound file the sound counts as over from the start, so a show that ends with its
    // sound (termination 1) stops as soon as it reaches End.
    soundOver_ = show_.soundFile.empty();
    return result;
}

void PlaybackEngine::Rewind()
{
    if (playable_) {
        currentSheet_ = 0;
        currentText_ = 0;
        step_ = 0;
        textAnimationTicks_ = 1;
        state_ = EngineState::Calibrate;
        PrepareSheet(0);
        // Clearing plannedSheet_ makes PlanPictures plan again even when the current sheet was
        // already 0.
        plannedSheet_ = -1;
        PlanPictures();
        HideAllTexts();
        // No tick time is at hand here; the first calibration tick sets the mark, so the
        // first text's delay counts from the start of playback.
        mark_ = now_;
    }
    calibrationCount_ = 0;
    calibrationStart_ = 0;
}

void PlaybackEngine::ForgetShow()
{
    // Every origin asked for after this carries the new showLoad, so a decode of the earlier show
    // that a source still holds never compares equal and is never installed.
    ++showLoad_;
    for (PlaybackSheet& sheet : sheets_) {
        Install(sheet, CPicture(), false);
        sheet.origin.reset();
        for (PlaybackText& text : sheet.texts) {
            text.ForgetFont();
        }
    }
    // Both sources are emptied: pictures_ may be an outside source, and the in-line one can still
    // hold decodes that no sheet took.
    pictures_->KeepOnly({});
    inlinePictures_.KeepOnly({});
    plannedSheet_ = -1;
    stillKey_ = StillKey{};
    still_ = QImage();
}

bool PlaybackEngine::PrepareSheet(int index)
{
    if (index < 0 || index >= kSheetCount) {
        return false;
    }
    PlaybackSheet& sheet = sheets_[static_cast<std::size_t>(index)];
    // Nothing is asked for when the archive lacks the entry or a disk picture is already loaded;
    // RequestPicture itself returns at once for an origin already held or on its way.
    if (const std::optional<PictureOrigin> origin = PictureOriginFor(sheet)) {
        RequestPicture(index, *origin);
    }
    for (PlaybackText& text : sheet.texts) {
        text.EnsureFont();
    }
    // With the in-line source the decode and its installation happen inside RequestPicture, so
    // this is the new result; with a source that decodes ahead it may still be the flag of an
    // earlier picture.
    return sheet.pictureLoaded;
}

std::optional<PictureOrigin> PlaybackEngine::PictureOriginFor(const PlaybackSheet& sheet) const
{
    PictureOrigin origin;
    origin.showLoad = showLoad_;
    origin.displaySize = areaWidth_ > 0 && areaHeight_ > 0 ? FrameSize() : QSize();
    if (archive_ != nullptr) {
        // An entry the archive lacks leaves the sheet's picture as it is.
        origin.entry = sheet.imageFile.empty() ? -1 : archive_->Find(sheet.imageFile);
        if (origin.entry < 0) {
            return std::nullopt;
        }
        return origin;
    }
    // Without an archive a disk picture that loaded once is not read again, and a sheet without a
    // file name asks for nothing.
    if (sheet.pictureLoaded || sheet.imageFile.empty()) {
        return std::nullopt;
    }
    return DiskFileOrigin(sheet);
}

PictureOrigin PlaybackEngine::DiskFileOrigin(const PlaybackSheet& sheet) const
{
    PictureOrigin origin;
    origin.kind = PictureOrigin::Kind::kDiskFile;
    origin.showLoad = showLoad_;
    origin.path = ShowTextToQString(ToNativeSeparators(sheet.imageFile));
    origin.displaySize = areaWidth_ > 0 && areaHeight_ > 0 ? FrameSize() : QSize();
    return origin;
}

void PlaybackEngine::RequestPicture(int index, const PictureOrigin& origin)
{
    PlaybackSheet& sheet = sheets_[static_cast<std::size_t>(index)];
    if (sheet.origin == origin && !sheet.pictureDropped) {
        return;  // decoded already, or on its way
    }
    sheet.origin = origin;
    sheet.pictureDropped = false;
    sheet.picturePending = true;
    if (origin.kind == PictureOrigin::Kind::kArchiveEntry) {
        // The archive does not change while a show plays: an entry already decoded at the
        // same size for another sheet is not decoded again (a failure neither); the sheets
        // share the decoded picture, which drawing only reads. One on its way arrives for
        // both.
        for (const PlaybackSheet& other : sheets_) {
            // CollectPictures installs one decode into every pending sheet with that origin, so
            // this sheet only waits alongside the other.
            if (&other != &sheet && other.origin == origin && other.picturePending) {
                return;
            }
            if (&other != &sheet && other.origin == origin && HoldsPixels(other)) {
                Install(sheet, other.picture.SharedCopy(), other.pictureLoaded);
                return;
            }
        }
    }
    pictures_->Request(origin);
    // Collecting at once installs an in-line decode, which Request has already finished, before
    // this returns.
    CollectPictures();
}

bool PlaybackEngine::CollectPictures()
{
    bool shown = false;
    for (std::size_t i = 0; i < sheets_.size(); ++i) {
        if (!sheets_[i].picturePending) {
            continue;
        }
        const PictureOrigin origin = *sheets_[i].origin;
        // Take removes the decode from the source, so one decode serves every sheet waiting for
        // that origin: the first gets the pixels, later ones shared copies. Example: sheets 2 and
        // 5 pending on entry 7 are both installed at i = 2; at i = 5 nothing is pending.
        std::optional<DecodedPicture> decoded = pictures_->Take(origin);
        if (!decoded) {
            continue;
        }
        for (std::size_t j = i; j < sheets_.size(); ++j) {
            PlaybackSheet& sheet = sheets_[j];
            if (sheet.picturePending && sheet.origin == origin) {
                Install(sheet, j == i ? std::move(decoded->picture) : sheets_[i].picture.SharedCopy(),
                        decoded->loaded);
                // The caller learns a repaint is worth doing only when the current sheet got its
                // picture.
                shown = shown || static_cast<int>(j) == currentSheet_;
            }
        }
    }
    return shown;
}

bool PlaybackEngine::FramePictureOutstanding() const
{
    if (!CurrentSheetDrawable()) {
        return false;
    }
    const PlaybackSheet& sheet = sheets_[static_cast<std::size_t>(currentSheet_)];
    // These states draw the current sheet; Gap, End and Configured need no picture here, so a tick
    // in them never waits.
    switch (state_) {
    case EngineState::Calibrate:
    case EngineState::FadeIn:
    case EngineState::Hold:
    case EngineState::TextWait:
    case EngineState::TextAnimate:
        return sheet.picturePending;
    case EngineState::FadeOut:
        // The rotate effects draw the next sheet too.
        return sheet.picturePending ||
               (IsRotation(sheet.fadeOut.Value()) &&
                sheets_[static_cast<std::size_t>(NextSheetIndex(currentSheet_))].picturePending);
    default:
        return false;
    }
}

void PlaybackEngine::PlanPictures()
{
    // The next sheet's decode starts once the current sheet has faded in, so that it never
    // competes with a transition for the processor. The plan follows the current sheet and
    // that alone, so a tick that keeps both costs nothing.
    const bool ahead = state_ != EngineState::FadeIn;
    // An in-line source decodes on request, so nothing is planned; the same sheet and phase as
    // last time repeat the last plan.
    if (!pictures_->DecodesAhead() || !playable_ ||
        (plannedSheet_ == currentSheet_ && plannedAhead_ == ahead)) {
        return;
    }
    plannedSheet_ = currentSheet_;
    plannedAhead_ = ahead;
    // The sheet shown now and the one after it (sheet 0 after the last when the show
    // loops); between the last sheet's gap and the loop, sheet 0 comes next.
    std::array<int, 2> wanted{-1, -1};
    // The else branch covers currentSheet_ equal to sheetCount_ after the last sheet's gap.
    // Example: with 3 sheets and no loop, sheet 2 wants {2, -1}; sheet 0 during its fade-in wants
    // {0, 1}, with sheet 1 only kept, not asked for.
    if (currentSheet_ >= 0 && currentSheet_ < sheetCount_) {
        wanted[0] = currentSheet_;
        if (currentSheet_ + 1 < sheetCount_ || show_.loop != 0) {
            wanted[1] = NextSheetIndex(currentSheet_);
        }
    } else if (show_.loop != 0) {
        wanted[0] = 0;
    }
    std::vector<PictureOrigin> keep;
    for (std::size_t slot = 0; slot < wanted.size(); ++slot) {
        const int index = wanted[slot];
        if (index < 0) {
            continue;
        }
        PlaybackSheet& sheet = sheets_[static_cast<std::size_t>(index)];
        if (slot == 1 && !ahead) {
            // Kept if it is already there or on its way, asked for later.
            if (sheet.origin && !sheet.pictureDropped) {
                keep.push_back(*sheet.origin);
            }
            continue;
        }
        // A sheet let go earlier asks again for the same origin; one never asked for builds its
        // origin now.
        if (sheet.origin && sheet.pictureDropped) {
            RequestPicture(index, *sheet.origin);
        } else if (!sheet.origin) {
            if (const std::optional<PictureOrigin> origin = PictureOriginFor(sheet)) {
                RequestPicture(index, *origin);
            }
        }
        if (sheet.origin) {
            keep.push_back(*sheet.origin);
        }
    }
    // Every other sheet whose origin is not kept loses its pixels and any pending decode; a sheet
    // sharing a kept origin keeps its pixels.
    for (int i = 0; i < kSheetCount; ++i) {
        PlaybackSheet& sheet = sheets_[static_cast<std::size_t>(i)];
        if (i == wanted[0] || i == wanted[1] || !sheet.origin ||
            std::find(keep.begin(), keep.end(), *sheet.origin) != keep.end()) {
            continue;
        }
        if (sheet.picturePending || !sheet.picture.Image().isNull()) {
            // The pixels go; whether the sheet counts as having a picture stays.
            sheet.picture = CPicture();
            sheet.picturePending = false;
            sheet.pictureDropped = true;
        }
    }
    // The source may then drop any decode or request not in keep.
    pictures_->KeepOnly(keep);
}

void PlaybackEngine::SetFrameSize(QSize size)
{
    // Any empty size, such as 0×600, is stored as the null size, so FrameSize falls back to the
    // show area.
    requestedFrame_ = size.isEmpty() ? QSize() : size;
    UpdateScale();
}

QSize PlaybackEngine::FrameSize() const
{
    return requestedFrame_.isEmpty() ? QSize(areaWidth_, areaHeight_) : requestedFrame_;
}

void PlaybackEngine::UpdateScale()
{
    const ShowScale scale(QSize(areaWidth_, areaHeight_), FrameSize());
    // An equal scale changes nothing, so repeated calls with the same size keep every picture.
    if (scale == scale_) {
        return;
    }
    scale_ = scale;
    for (PlaybackSheet& sheet : sheets_) {
        for (PlaybackText& text : sheet.texts) {
            text.SetScale(scale_);
        }
    }
    // Every picture is wanted at the new size: the pixels held are drawn stretched until
    // their replacement arrives.
    const QSize displaySize = areaWidth_ > 0 && areaHeight_ > 0 ? FrameSize() : QSize();
    bool resized = false;
    for (PlaybackSheet& sheet : sheets_) {
        if (sheet.origin && sheet.origin->displaySize != displaySize) {
            sheet.origin->displaySize = displaySize;
            // Clearing pending abandons a decode at the old size, which the source hands over only
            // for an origin no sheet now asks for; the dropped mark lets RequestPicture accept the
            // resized origin.
            sheet.picturePending = false;
            sheet.pictureDropped = true;
            resized = true;
        }
    }
    if (!resized) {
        return;
    }
    if (pictures_->DecodesAhead()) {
        // Replanning asks again for the current and next sheet; PlanPictures releases the other
        // sheets' pixels.
        plannedSheet_ = -1;
        PlanPictures();
    } else {
        // With the in-line source every resized sheet is decoded again at once; a later sheet on
        // the same entry finds the earlier one installed and shares it.
        for (int i = 0; i < kSheetCount; ++i) {
            PlaybackSheet& sheet = sheets_[static_cast<std::size_t>(i)];
            if (sheet.origin && sheet.pictureDropped) {
                RequestPicture(i, *sheet.origin);
            }
        }
    }
}

void PlaybackEngine::HideAllTexts()
{
    for (PlaybackSheet& sheet : sheets_) {
        for (PlaybackText& text : sheet.texts) {
            text.SetShown(false);
        }
    }
}

void PlaybackEngine::RequestRepaint()
{
    // Paint sets painted_, so after the call it tells whether the window drew during it.
    painted_ = false;
    if (window_ != nullptr) {
        window_->RepaintShowArea();
    }
    // A window that could not paint (a minimised one) must not stop the show: the
    // frame's outcome is worked out without drawing.
    if (!painted_) {
        ComposeInto(nullptr);
    }
    // After this repaint no frame made by ComposeChanges is left waiting to be drawn.
    frameFresh_ = false;
}

int PlaybackEngine::NextSheetIndex(int index) const
{
    // Example: with 3 sheets, 0 gives 1, 1 gives 2 and 2 wraps to 0.
    return index + 1 < sheetCount_ ? index + 1 : 0;
}

bool PlaybackEngine::Tick(int timeMs)
{
    if (!playable_) {
        return false;
    }
    // A picture the coming frame shows is still being decoded: this tick passes, and the
    // window stays free to repaint and answer.
    CollectPictures();
    // Returning true keeps ticks coming, so the wait is checked again on the next tick.
    waiting_ = FramePictureOutstanding();
    if (waiting_) {
        return true;
    }
    const int t = timeMs;
    // Measured from the mark as it stood before this tick's state work, which may move mark_.
    const int elapsed = ElapsedMs(t, mark_);
    now_ = t;
    bool repaint = false;
    bool result = true;
    EngineState next = state_;

    switch (state_) {
    case EngineState::Calibrate:
        if (calibrationCount_ == 0) {
            calibrationStart_ = t;
            mark_ = t;
        }
        // The fifth tick ends calibration with the mean tick length: ticks at 1000, 1040, 1080,
        // 1120 and 1160 give 160 / 4 = 40 ms; sheet 0 then goes straight to its texts, without a
        // fade-in.
        if (calibrationCount_ >= kCalibrationIntervals) {
            millisecondsPerTick_ = ElapsedMs(t, calibrationStart_) / kCalibrationIntervals;
            next = EngineState::TextWait;
        }
        ++calibrationCount_;
        repaint = true;
        break;
    case EngineState::FadeIn:
        TickFadeIn(t, next, repaint);
        break;
    case EngineState::Hold:
        // The hold counts from the mark set when the last text finished or an empty text ended the
        // texts.
        if (elapsed >= sheets_[static_cast<std::size_t>(currentSheet_)].displayTime) {
            step_ = 0;
            next = EngineState::FadeOut;
        }
        break;
    case EngineState::FadeOut:
        TickFadeOut(t, next, repaint);
        break;
    case EngineState::Gap:
        TickGap(t, next);
        break;
    case EngineState::TextWait:
        TickTextWait(t, elapsed, next, repaint);
        break;
    case EngineState::TextAnimate:
        TickTextAnimate(t, next);
        repaint = true;
        break;
    case EngineState::End:
        result = TickEnd(t, next);
        break;
    case EngineState::Configured:
    default:
        // A tick before any Rewind starts the show here.
        Rewind();
        next = EngineState::Calibrate;
        break;
    }

    if (next != state_) {
        state_ = next;
    }
    // Planning after the state change asks for the next sheet on the very tick the fade-in ends.
    PlanPictures();
    if (repaint) {
        RequestRepaint();
    } else if (state_ == EngineState::Hold || state_ == EngineState::TextWait) {
        WarmUpOneText();
    }
    return result;
}

void PlaybackEngine::WarmUpOneText()
{
    if (!CurrentSheetDrawable()) {
        return;
    }
    for (const int index : {currentSheet_, NextSheetIndex(currentSheet_)}) {
        for (PlaybackText& text : sheets_[static_cast<std::size_t>(index)].texts) {
            if (text.Record().text.empty()) {
                break;  // the texts after the first empty one are never shown
            }
            // Stopping at the first text for which WarmUp returns true limits each tick to at most
            // one such text.
            if (text.WarmUp()) {
                return;
            }
        }
    }
}

void PlaybackEngine::TickFadeIn(int t, EngineState& next, bool& repaint)
{
    // Frame composition sets effectDone_ after the effect's last frame; clearing it on the first
    // tick keeps the previous effect's flag from ending this one.
    if (step_ == 0) {
        effectDone_ = false;
    }
    // Fade-in index 0 means no effect: the texts start at once.
    if (sheets_[static_cast<std::size_t>(currentSheet_)].fadeIn.Index() == 0) {
        mark_ = t;
        next = EngineState::TextWait;
        return;
    }
    ++step_;
    // The flag comes from a frame composed after an earlier tick, so the sheet moves on the tick
    // after its last effect frame.
    if (effectDone_) {
        mark_ = t;
        next = EngineState::TextWait;
    }
    repaint = true;
}

void PlaybackEngine::TickFadeOut(int t, EngineState& next, bool& repaint)
{
    // The last sheet of a show that runs once is not faded out.
    if (currentSheet_ == sheetCount_ - 1 && show_.loop == 0) {
        next = EngineState::End;
        return;
    }
    if (step_ == 0) {
        effectDone_ = false;
    }
    const Transition fadeOut = sheets_[static_cast<std::size_t>(currentSheet_)].fadeOut.Value();
    if (fadeOut == Transition::None) {
        PrepareSheet(currentSheet_ + 1);
        fadeOutEnd_ = t;
        next = EngineState::Gap;
    } else if (step_ == 0) {
        // The sheet after this one is prepared on the effect's first tick, so its picture can
        // arrive while the effect runs.
        PrepareSheet(currentSheet_ + 1);
        step_ = 1;
        repaint = true;
    } else if (!effectDone_) {
        ++step_;
        repaint = true;
    } else if (IsRotation(fadeOut)) {
        // The rotate effects have drawn the next sheet whole: its texts follow at once.
        ++currentSheet_;
        if (currentSheet_ >= sheetCount_) {
            currentSheet_ = 0;
            HideAllTexts();
        }
        currentText_ = 0;
        mark_ = t;
        next = EngineState::TextWait;
        repaint = true;
    } else {
        fadeOutEnd_ = t;
        next = EngineState::Gap;
        repaint = true;
    }
}

void PlaybackEngine::TickGap(int t, EngineState& next)
{
    currentText_ = 0;
    textAnimationTicks_ = 0;
    // The gap is skipped when the current sheet's fade-in index is 0; otherwise kGapMs must pass,
    // e.g. a fade-out ending at 5000 leaves the gap on the first tick at or after 5200.
    if (sheets_[static_cast<std::size_t>(currentSheet_)].fadeIn.Index() == 0 ||
        ElapsedMs(t, fadeOutEnd_) >= kGapMs) {
        step_ = 0;
        ++currentSheet_;
        next = EngineState::FadeIn;
        // Advancing past the last sheet hands over to TickEnd, which loops or stops.
        if (currentSheet_ >= sheetCount_) {
            step_ = 0;
            next = EngineState::End;
        }
    }
}

void PlaybackEngine::TickTextWait(int t, int elapsed, EngineState& next, bool& repaint)
{
    const PlaybackText& text =
        sheets_[static_cast<std::size_t>(currentSheet_)].texts[static_cast<std::size_t>(currentText_)];
    // The first empty text ends the sheet's texts, and the hold counts from now.
    if (text.Record().text.empty()) {
        mark_ = t;
        next = EngineState::Hold;
        repaint = true;
    } else if (elapsed > text.Record().delay) {
        textAnimationTicks_ = 0;
        step_ = 0;
        next = EngineState::TextAnimate;
    }
}

void PlaybackEngine::TickTextAnimate(int t, EngineState& next)
{
    PlaybackText& text =
        sheets_[static_cast<std::size_t>(currentSheet_)].texts[static_cast<std::size_t>(currentText_)];
    // Frame composition sets textAnimationDone_ when the animation has finished; it is cleared on
    // the animation's first tick.
    if (textAnimationTicks_ == 0) {
        textAnimationStart_ = t;
        textAnimationDone_ = false;
    }
    // Animation index 0 shows the text whole in this one tick.
    if (text.Record().animation.Index() == 0) {
        text.SetShown(true);
        FinishText(t, next);
        return;
    }
    ++textAnimationTicks_;
    if (textAnimationDone_) {
        FinishText(t, next);
    }
}

void PlaybackEngine::FinishText(int t, EngineState& next)
{
    ++currentText_;
    // currentText_ stays below kTextsPerSheet, which TickTextWait and TickTextAnimate index with.
    if (currentText_ >= kTextsPerSheet) {
        currentText_ = 0;
        next = EngineState::Hold;
    } else {
        next = EngineState::TextWait;
    }
    mark_ = t;
}

bool PlaybackEngine::TickEnd(int t, EngineState& next)
{
    // A looping show restarts at sheet 0 with a fade-in and no calibration; its texts are hidden
    // so they animate again.
    if (show_.loop != 0) {
        currentSheet_ = 0;
        currentText_ = 0;
        HideAllTexts();
        PlaybackSheet& first = sheets_[0];
        // Sheet 0's disk picture is asked for again when it did not load and is not on its way.
        if (!first.pictureLoaded && !first.imageFile.empty() && !first.picturePending) {
            RequestPicture(0, DiskFileOrigin(first));
        }
        mark_ = t;
        fadeOutEnd_ = t;
        next = EngineState::FadeIn;
        return true;
    }
    switch (show_.termination) {
    // Ticks continue until SoundEnded is called, or stop at once when there was no sound file.
    case 1:  // ends when the sound is over
        return !soundOver_;
    // No further tick is wanted; the last frame stays until the user ends the show.
    case 2:  // ends by the user
        return false;
    default:  // ends after the last picture
        if (window_ != nullptr) {
            window_->PostCancel();
        }
        return false;
    }
}

}  // namespace zelba
