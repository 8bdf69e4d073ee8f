/*
 * Keeps one text object's font, measured width and cached finished image in step with its record
 * and scale, and draws it either whole from that cache or as one frame of its animation. CopyFrom,
 * ForgetFont and SetScale drop the cached image, CreateFont builds the base font once and then the
 * scaled one, and DrawCached rebuilds the image lazily on the next draw. AnimateText works out
 * each frame from the elapsed time in the show's own pixels and sets the shown flag on the last
 * frame, from which point DrawShownText draws the text from the cache.
 */
#include "player/engine/playback_text.h"

#include <QFontMetrics>
#include <QPainter>

#include <algorithm>

#include "show/gui/show_text.h"

namespace zelba {
TextAnimationFrame ComputeTextAnimationFrame(int animation, int x, int y, int textWidth, int length,
                                             int elapsedMs)
{
    TextAnimationFrame frame{x, y, length, true};
    switch (static_cast<TextAnimation>(animation)) {
    case TextAnimation::ShiftFromLeft: {
        // The text starts a whole text width left of x and moves 30 px every 60 ms; for x 100 and
        // width 80, at 300 ms p is 5 * 30 - 80 = 70 and the frame is not finished, and at 360 ms p
        // is 100 and it is.
        const int p = (elapsedMs / 60) * 30 - textWidth;
        frame.x = std::min(p, x);
        frame.finished = p >= x;
        break;
    }
    case TextAnimation::ShiftFromTop: {
        // The text drops from y 0 by 20 px every 60 ms, so a text placed at y 0 is finished on its
        // first frame.
        const int p = (elapsedMs / 60) * 20;
        frame.y = std::min(p, y);
        frame.finished = p >= y;
        break;
    }
    case TextAnimation::Typewriter: {
        // One character shows at 0 ms and one more every 50 ms; finishing needs n above the
        // length, so a 3-character text shows whole at 100 ms and finishes at 150 ms.
        const int n = elapsedMs / 50 + 1;
        frame.characters = std::clamp(n, 0, length);
        frame.finished = n > length;
        break;
    }
    // The frame keeps its initial values: the text at its place, all characters, finished at once.
    case TextAnimation::None:
        break;
    }
    return frame;
}

void PlaybackText::CopyFrom(const TextRecord& record)
{
    record_.CopyFrom(record);
    text_ = ShowTextToQString(record_.text);
    cacheValid_ = false;
    cache_ = ShowTextImage{};
    if (font_) {
        // Without a font the width is measured later, by CreateFont.
        width_ = ShowTextExtent(*font_, text_).width();
    }
}

void PlaybackText::EnsureFont()
{
    shown_ = false;
    CreateFont();
}

bool PlaybackText::WarmUp()
{
    // Nothing to make for an empty text, or when both font and image already exist.
    if (record_.text.empty() || (font_ && cacheValid_)) {
        return false;
    }
    CreateFont();
    cacheValid_ = true;
    cache_ = MakeShowTextImage(text_, DrawingStyle());
    return true;
}

void PlaybackText::CreateFont()
{
    if (font_ || record_.text.empty()) {
        return;
    }
    font_ = MakeShowFont(record_.fontName, record_.fontWeight, record_.fontSize);
    const QFontMetrics metrics = ShowFontMetrics(*font_);
    ascent_ = metrics.ascent();
    width_ = metrics.horizontalAdvance(text_);
    // The image depends on the font, so any earlier one no longer matches.
    cacheValid_ = false;
    MakeScaledFont();
}

void PlaybackText::ForgetFont()
{
    font_.reset();
    scaledFont_.reset();
    cacheValid_ = false;
    cache_ = ShowTextImage{};
}

void PlaybackText::SetScale(const ShowScale& scale)
{
    if (scale == scale_) {
        return;
    }
    scale_ = scale;
    cacheValid_ = false;
    cache_ = ShowTextImage{};
    MakeScaledFont();
}

void PlaybackText::MakeScaledFont()
{
    scaledFont_.reset();
    // At the identity no scaled font exists and DrawingStyle falls back to Style.
    if (!font_ || scale_.Identity()) {
        return;
    }
    // A font size of 0 stands for the default cell height, which is then scaled by the
    // frame-to-area height ratio.
    const int cell = record_.fontSize == 0 ? kDefaultShowCellHeight : record_.fontSize;
    scaledFont_ = MakeShowFont(record_.fontName, record_.fontWeight, scale_.Length(cell));
    scaledAscent_ = ShowFontMetrics(*scaledFont_).ascent();
}

int PlaybackText::TextWidth() const
{
    return width_;
}

ShowTextStyle PlaybackText::Style() const
{
    return ShowTextStyle{font_ ? &*font_ : nullptr, ascent_, record_.colour, record_.effect != 0};
}

ShowTextStyle PlaybackText::DrawingStyle() const
{
    if (!scaledFont_) {
        return Style();
    }
    return ShowTextStyle{&*scaledFont_, scaledAscent_, record_.colour, record_.effect != 0,
                         scale_.Length(kShowTextOutlineOffset)};
}

void PlaybackText::DrawTextAt(QPainter& surface, int x, int y, int characters) const
{
    DrawShowText(surface, text_, DrawingStyle(), scale_.X(PlacedCoordinate(x)), scale_.Y(PlacedCoordinate(y)),
                 characters);
}

void PlaybackText::DrawCached(QPainter& surface, int x, int y)
{
    if (!cacheValid_) {
        cacheValid_ = true;
        // Marked valid even without a font, so the empty image is not rebuilt on every draw until
        // something clears the flag.
        cache_ = font_ ? MakeShowTextImage(text_, DrawingStyle()) : ShowTextImage{};
    }
    DrawFinishedShowText(surface, cache_, text_, DrawingStyle(), scale_.X(PlacedCoordinate(x)),
                         scale_.Y(PlacedCoordinate(y)));
}

void PlaybackText::DrawShownText(QPainter& surface)
{
    if (shown_) {
        DrawCached(surface, record_.x, record_.y);
    }
}

bool PlaybackText::AnimateText(QPainter* surface, int elapsedMs)
{
    const int animation = record_.animation.Index();
    const TextAnimationFrame frame =
        ComputeTextAnimationFrame(animation, record_.x, record_.y, width_, Length(), elapsedMs);
    if (surface != nullptr) {
        // The cache holds only the whole text, so a partial typewriter frame is drawn directly;
        // the other animations blit the cached image at a moving place.
        if (animation == static_cast<int>(TextAnimation::Typewriter)) {
            DrawTextAt(*surface, frame.x, frame.y, frame.characters);
        } else {
            DrawCached(*surface, frame.x, frame.y);
        }
    }
    if (frame.finished) {
        shown_ = true;
    }
    return frame.finished;
}

}  // namespace zelba
