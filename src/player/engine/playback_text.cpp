#include "player/engine/playback_text.h"

#include <QFontMetrics>
#include <QPainter>

#include <algorithm>
#include <cmath>

#include "show/colour.h"
#include "show/gui/show_text.h"

namespace zelba {
namespace {

// Cell heights beyond this are taken as this: no show area is anywhere near as tall.
constexpr int kMaxCellHeight = 2048;
// The cell height used when a text asks for the default size (FONTSIZE 0).
constexpr int kDefaultCellHeight = 16;
// A finished text larger than this many pixels is drawn directly instead of cached.
constexpr qint64 kMaxCachePixels = 8 * 1024 * 1024;

// Texts may be placed anywhere; positions this far out are drawn as far out as this,
// which shows the same (nothing) and keeps the arithmetic of drawing in range.
constexpr int kFarOutside = 1 << 20;

int Placed(int coordinate)
{
    return std::clamp(coordinate, -kFarOutside, kFarOutside);
}

QColor ToQColor(Colour colour)
{
    return QColor(ColourRed(colour), ColourGreen(colour), ColourBlue(colour));
}

// Text is only ever drawn on images, whose resolution is 96 dots per inch whatever the
// screen's: sizes and metrics are taken for such an image.
QImage MetricsDevice()
{
    return QImage(1, 1, QImage::Format_RGB32);
}

int CellHeightOf(const QFont& font)
{
    QImage device = MetricsDevice();
    const QFontMetrics metrics(font, &device);
    return metrics.ascent() + metrics.descent();
}

}  // namespace

TextAnimationFrame ComputeTextAnimationFrame(int animation, int x, int y, int textWidth, int length,
                                             int elapsedMs)
{
    TextAnimationFrame frame{x, y, length, true};
    switch (static_cast<TextAnimation>(animation)) {
    case TextAnimation::ShiftFromLeft: {
        const int p = (elapsedMs / 60) * 30 - textWidth;
        frame.x = std::min(p, x);
        frame.finished = p >= x;
        break;
    }
    case TextAnimation::ShiftFromTop: {
        const int p = (elapsedMs / 60) * 20;
        frame.y = std::min(p, y);
        frame.finished = p >= y;
        break;
    }
    case TextAnimation::Typewriter: {
        const int n = elapsedMs / 50 + 1;
        frame.characters = std::clamp(n, 0, length);
        frame.finished = n > length;
        break;
    }
    case TextAnimation::None:
        break;
    }
    return frame;
}

QFont MakeShowFont(const std::string& faceName, const std::string& weightName, int cellHeight)
{
    QFont font(ShowTextToQString(faceName));
    font.setWeight(weightName.find("BOLD") != std::string::npos ? QFont::Bold : QFont::Normal);
    font.setStyleStrategy(QFont::StyleStrategy(QFont::PreferAntialias | QFont::NoSubpixelAntialias));
    font.setKerning(false);
    if (cellHeight < 0) {
        // A negative height is the character (em) height.
        font.setPixelSize(static_cast<int>(std::min(-static_cast<long long>(cellHeight),
                                                    static_cast<long long>(kMaxCellHeight))));
        return font;
    }
    const int wanted = cellHeight == 0 ? kDefaultCellHeight : std::min(cellHeight, kMaxCellHeight);
    // Fonts come in whole pixel sizes and ascent and descent are each rounded, so a few
    // cell heights fall between two sizes. Take the largest size whose cell is the wanted
    // height, else the nearest one, the smaller when two are as near.
    QFont probe = font;
    probe.setPixelSize(100);
    const double ratio = std::max(0.1, CellHeightOf(probe) / 100.0);
    const int guess = std::max(1, static_cast<int>(std::lround(wanted / ratio)));
    int best = 0;
    int bestDistance = 0;
    for (int size = std::max(1, guess - 3); size <= guess + 3; ++size) {
        font.setPixelSize(size);
        const int height = CellHeightOf(font);
        // Exact first, then nearer, then smaller; among exact sizes the largest.
        const int distance = height == wanted ? 0 : 2 * std::abs(height - wanted) + (height > wanted ? 1 : 0);
        if (best == 0 || distance < bestDistance || (distance == 0 && bestDistance == 0)) {
            best = size;
            bestDistance = distance;
        }
    }
    font.setPixelSize(best);
    return font;
}

QFontMetrics ShowFontMetrics(const QFont& font)
{
    QImage device = MetricsDevice();
    return QFontMetrics(font, &device);
}

void PlaybackText::CopyFrom(const TextRecord& record)
{
    record_.CopyFrom(record);
    text_ = ShowTextToQString(record_.text);
    cacheValid_ = false;
    cache_ = QImage();
    if (font_) {
        width_ = ShowFontMetrics(*font_).horizontalAdvance(text_);
    }
}

void PlaybackText::EnsureFont()
{
    shown_ = false;
    if (font_ || record_.text.empty()) {
        return;
    }
    font_ = MakeShowFont(record_.fontName, record_.fontWeight, record_.fontSize);
    const QFontMetrics metrics = ShowFontMetrics(*font_);
    ascent_ = metrics.ascent();
    width_ = metrics.horizontalAdvance(text_);
    cacheValid_ = false;
}

int PlaybackText::TextWidth() const
{
    return width_;
}

void PlaybackText::DrawTextAt(QPainter& surface, int x, int y, int characters) const
{
    x = Placed(x);
    y = Placed(y);
    const QString text = characters < 0 ? text_ : text_.left(characters);
    if (text.isEmpty()) {
        return;
    }
    const QFont previous = surface.font();
    if (font_) {
        surface.setFont(*font_);
    }
    // The reference point is the top-left corner of the text's cell.
    const int baseline = y + (font_ ? ascent_ : surface.fontMetrics().ascent());
    if (record_.effect != 0) {
        surface.setPen(Qt::white);
        surface.drawText(QPoint(x - kOutlineOffset, baseline - kOutlineOffset), text);
        surface.setPen(Qt::black);
        surface.drawText(QPoint(x + kOutlineOffset, baseline + kOutlineOffset), text);
    }
    surface.setPen(ToQColor(record_.colour));
    surface.drawText(QPoint(x, baseline), text);
    if (font_) {
        surface.setFont(previous);
    }
}

void PlaybackText::BuildCache()
{
    cacheValid_ = true;
    cache_ = QImage();
    if (text_.isEmpty() || !font_) {
        return;
    }
    const QFontMetrics metrics = ShowFontMetrics(*font_);
    // Ink and cell of the text around its reference point, with room for the outline
    // and for anti-aliased edges.
    QRect box = metrics.boundingRect(text_).translated(0, ascent_);
    box = box.united(QRect(0, 0, std::max(1, width_), metrics.ascent() + metrics.descent()));
    box.adjust(-kOutlineOffset - 2, -kOutlineOffset - 2, kOutlineOffset + 2, kOutlineOffset + 2);
    if (static_cast<qint64>(box.width()) * box.height() > kMaxCachePixels) {
        return;
    }
    cache_ = QImage(box.size(), QImage::Format_ARGB32_Premultiplied);
    cache_.fill(Qt::transparent);
    cacheOrigin_ = -box.topLeft();
    QPainter painter(&cache_);
    DrawTextAt(painter, cacheOrigin_.x(), cacheOrigin_.y());
}

void PlaybackText::DrawCached(QPainter& surface, int x, int y)
{
    if (!cacheValid_) {
        BuildCache();
    }
    if (cache_.isNull()) {
        DrawTextAt(surface, x, y);
        return;
    }
    surface.drawImage(QPoint(Placed(x) - cacheOrigin_.x(), Placed(y) - cacheOrigin_.y()), cache_);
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
