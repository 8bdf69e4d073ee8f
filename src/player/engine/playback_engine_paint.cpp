// The drawing half of the engine: composing the frame of the current state.
#include <QPainter>

#include "player/engine/playback_engine.h"
#include "player/engine/transition_renderer.h"

namespace zelba {
namespace {

CPicture* LoadedPicture(PlaybackSheet& sheet)
{
    return sheet.pictureLoaded ? &sheet.picture : nullptr;
}

}  // namespace

void PlaybackEngine::Paint(QPainter& target)
{
    painted_ = true;
    if (!playable_) {
        target.fillRect(QRect(QPoint(offsetX_, offsetY_), FrameSize()), Qt::white);
        return;
    }
    if (!frameFresh_) {
        ComposeFrame();
    }
    frameFresh_ = false;
    surface_.DrawTo(target, offsetX_, offsetY_);
}

QRegion PlaybackEngine::ComposeChanges()
{
    ComposeFrame();
    frameFresh_ = true;
    return surface_.ChangedSincePrevious();
}

const QImage& PlaybackEngine::ComposeFrame()
{
    const QSize size = FrameSize();
    if (!playable_) {
        surface_.Begin(size, Qt::white);
        return surface_.Image();
    }
    surface_.Begin(size, background_, !FrameCoveredWhole());
    if (!surface_.Image().isNull()) {
        QPainter painter(&surface_.Image());
        ComposeInto(&painter);
    } else {
        ComposeInto(nullptr);
    }
    return surface_.Image();
}

bool PlaybackEngine::FrameCoveredWhole() const
{
    if (!CurrentSheetDrawable()) {
        return false;
    }
    const PlaybackSheet& sheet = sheets_[static_cast<std::size_t>(currentSheet_)];
    // An opaque picture at the frame's size hides the background wherever it is drawn.
    const QImage& pixels = sheet.picture.Image();
    const bool pictureCoversFrame = sheet.pictureLoaded && !pixels.isNull() && !pixels.hasAlphaChannel() &&
                                    pixels.size() == FrameSize();
    switch (state_) {
    case EngineState::Gap:
        return false;
    case EngineState::FadeIn:
    case EngineState::FadeOut: {
        // Most effects draw the picture whole and then background over parts of it: the
        // background filled first would be drawn over at once.
        const QSize size = FrameSize();
        if (scale_.X(0) != 0 || scale_.Y(0) != 0 || scale_.X(areaWidth_) != size.width() ||
            scale_.Y(areaHeight_) != size.height()) {
            return false;
        }
        const bool fadeIn = state_ == EngineState::FadeIn;
        const int effect = fadeIn ? sheet.fadeIn.Index() : sheet.fadeOut.Index();
        TransitionFrame frame;
        frame.width = areaWidth_;
        frame.height = areaHeight_;
        // The step count is worked out anew on a fade's first frame (ComposeInto).
        frame.steps = step_ == 1 ? FadeStepCount(sheet.fadeSpeed, millisecondsPerTick_, effect, fadeIn)
                                 : fadeSteps_;
        frame.step = step_;
        return FadeFrameCoversArea(effect, fadeIn, frame, pictureCoversFrame);
    }
    case EngineState::TextAnimate:
        return pictureCoversFrame;  // the picture comes first
    default:
        return true;  // the sheet's still, composed on the background, is drawn whole
    }
}

bool PlaybackEngine::FrameShowsPicture() const
{
    if (!playable_ || !CurrentSheetDrawable() || state_ == EngineState::Gap) {
        return false;
    }
    const PlaybackSheet& sheet = sheets_[static_cast<std::size_t>(currentSheet_)];
    return sheet.pictureLoaded && !sheet.picture.Image().isNull();
}

bool PlaybackEngine::CurrentSheetDrawable() const
{
    // Between the last sheet's gap and the next tick the index can equal the sheet count
    // (even 20): such a frame shows only the background.
    return currentSheet_ >= 0 && currentSheet_ < sheetCount_ && currentSheet_ < kSheetCount;
}

const QImage& PlaybackEngine::StillImage(int sheetIndex)
{
    PlaybackSheet& sheet = sheets_[static_cast<std::size_t>(sheetIndex)];
    StillKey key;
    key.sheet = sheetIndex;
    for (int m = 0; m < kTextsPerSheet; ++m) {
        if (sheet.texts[static_cast<std::size_t>(m)].Shown()) {
            key.shownTexts |= 1u << m;
        }
    }
    key.pictureKey = sheet.pictureLoaded ? sheet.picture.Image().cacheKey() : 0;
    key.background = background_.rgb();
    key.configuration = configuration_;
    const QSize size = FrameSize();
    if (key == stillKey_ && still_.size() == size) {
        return still_;
    }
    if (still_.size() != size) {
        still_ = QImage(size, QImage::Format_RGB32);  // else its pixels are reused
    }
    still_.fill(background_);
    QPainter painter(&still_);
    if (sheet.pictureLoaded) {
        sheet.picture.Render(&painter, 0, 0, size.width(), size.height());
    }
    for (PlaybackText& text : sheet.texts) {
        text.DrawShownText(painter);
    }
    stillKey_ = key;
    return still_;
}

void PlaybackEngine::DrawSheetStill(QPainter& surface, int sheetIndex)
{
    surface.drawImage(QPoint(0, 0), StillImage(sheetIndex));
}

void PlaybackEngine::ComposeInto(QPainter* surface)
{
    if (!CurrentSheetDrawable()) {
        return;
    }
    PlaybackSheet& sheet = sheets_[static_cast<std::size_t>(currentSheet_)];
    switch (state_) {
    case EngineState::Gap:
        return;  // the surface already holds the background
    case EngineState::FadeIn:
    case EngineState::FadeOut: {
        const bool fadeIn = state_ == EngineState::FadeIn;
        const int effect = fadeIn ? sheet.fadeIn.Index() : sheet.fadeOut.Index();
        if (step_ == 1) {
            fadeDuration_ = FadeDurationMs(sheet.fadeSpeed);
            fadeSteps_ = FadeStepCount(sheet.fadeSpeed, millisecondsPerTick_, effect, fadeIn);
        }
        TransitionFrame frame;
        frame.surface = surface;
        frame.width = areaWidth_;
        frame.height = areaHeight_;
        frame.steps = fadeSteps_;
        frame.step = step_;
        frame.background = background_;
        frame.picture = LoadedPicture(sheet);
        frame.scale = scale_;
        if (!fadeIn && step_ >= 1 && IsRotation(static_cast<Transition>(effect))) {
            // The next sheet is drawn whole by the squeeze, so it is never faded in.
            PlaybackSheet& next = sheets_[static_cast<std::size_t>(NextSheetIndex(currentSheet_))];
            next.fadeIn.SetIndex(0);
            frame.nextPicture = LoadedPicture(next);
        }
        const bool done = fadeIn ? DrawFadeIn(effect, frame) : DrawFadeOut(effect, frame);
        if (step_ >= 1) {
            effectDone_ = done;
        }
        return;
    }
    case EngineState::TextAnimate: {
        if (surface != nullptr && sheet.pictureLoaded) {
            const QSize size = FrameSize();
            sheet.picture.Render(surface, 0, 0, size.width(), size.height());
        }
        // Before the animation's first tick there is no frame of it to draw yet.
        if (textAnimationTicks_ > 0) {
            PlaybackText& text = sheet.texts[static_cast<std::size_t>(currentText_)];
            textAnimationDone_ = text.AnimateText(surface, ElapsedMs(now_, textAnimationStart_));
        }
        if (surface != nullptr) {
            for (PlaybackText& text : sheet.texts) {
                text.DrawShownText(*surface);
            }
        }
        return;
    }
    default:
        if (surface != nullptr) {
            DrawSheetStill(*surface, currentSheet_);
        }
        return;
    }
}

}  // namespace zelba
