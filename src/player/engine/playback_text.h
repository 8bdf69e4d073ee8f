// PlaybackText: one text object of a playing sheet, with its font and its text animations.
// A finished text is drawn once into a cached image and blitted; drawing itself is the
// shared DrawShowText.
#pragma once

#include <QFont>
#include <QImage>
#include <QPoint>
#include <QString>

#include <optional>

#include "player/engine/show_scale.h"
#include "show/gui/show_font.h"
#include "show/show_model.h"

class QPainter;

namespace zelba {

// One frame of a text animation: where the text is drawn, how many of its characters,
// and whether this frame is the last one.
struct TextAnimationFrame {
    int x = 0;
    int y = 0;
    int characters = 0;
    bool finished = false;
    bool operator==(const TextAnimationFrame&) const = default;
};

// The frame of animation `animation` at `elapsedMs` after its start for a text at (x, y)
// that is `textWidth` pixels wide and `length` characters long.
TextAnimationFrame ComputeTextAnimationFrame(int animation, int x, int y, int textWidth, int length,
                                             int elapsedMs);

class PlaybackText {
public:
    // Takes the fields of a text object; font and shown flag are left as they are.
    void CopyFrom(const TextRecord& record);
    const TextRecord& Record() const { return record_; }

    bool Shown() const { return shown_; }
    void SetShown(bool shown) { shown_ = shown; }

    // Clears the shown flag and creates the font once, when the text is not empty.
    void EnsureFont();
    // Lets go of the font, for a show loaded in place of this one.
    void ForgetFont();
    // Creates the font (when not yet) and the finished text's image before the text is
    // first drawn, so that its first frames find both ready; the shown flag stays. True
    // when there was anything to make.
    bool WarmUp();
    // The text is drawn through `scale`: at the mapped place, with its font and outline
    // enlarged, from a font of its own for that size (animations still step in the show's
    // own pixels). The identity draws as the show's own size does.
    void SetScale(const ShowScale& scale);
    bool FontCreated() const { return font_.has_value(); }
    const QFont* Font() const { return font_ ? &*font_ : nullptr; }

    // Draws the text (or its first `characters` characters, -1 for all) with its font,
    // colour and outline, reference point top-left at (x, y) of the show area.
    void DrawTextAt(QPainter& surface, int x, int y, int characters = -1) const;
    // Draws the finished text at its own position when it is shown, from the cache.
    void DrawShownText(QPainter& surface);
    // Draws the animation frame at `elapsedMs` after the animation's start; marks the text
    // shown and returns true on the last frame. Without a surface only the frame's outcome
    // is computed.
    bool AnimateText(QPainter* surface, int elapsedMs);

    // Width of the whole text in its font, in pixels.
    int TextWidth() const;
    // Ascent of the text's font: the baseline lies this far below the reference point.
    int Ascent() const { return ascent_; }
    int Length() const { return static_cast<int>(text_.size()); }

private:
    ShowTextStyle Style() const;
    // The style the text is drawn with at the current scale.
    ShowTextStyle DrawingStyle() const;
    void MakeScaledFont();
    void CreateFont();
    void DrawCached(QPainter& surface, int x, int y);

    TextRecord record_;
    QString text_;
    bool shown_ = false;
    std::optional<QFont> font_;
    int ascent_ = 0;
    int width_ = 0;
    ShowTextImage cache_;  // the finished text with its outline, at the current scale
    bool cacheValid_ = false;
    ShowScale scale_;
    std::optional<QFont> scaledFont_;  // the font at the scaled size (not at the identity)
    int scaledAscent_ = 0;
};

}  // namespace zelba
