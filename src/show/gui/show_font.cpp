#include "show/gui/show_font.h"

#include <QImage>
#include <QPainter>

#include <algorithm>
#include <cmath>

#include "show/gui/qt_colour.h"
#include "show/gui/show_text.h"

namespace zelba {
namespace {

// Cell heights beyond this are taken as this: no show area is anywhere near as tall.
constexpr int kMaxCellHeight = 2048;

constexpr int kFarOutside = 1 << 20;

// Text is only ever drawn on images, whose resolution is 96 dots per inch whatever the
// screen's: sizes and metrics are taken for such an image.
QImage MetricsDevice()
{
    return QImage(1, 1, QImage::Format_RGB32);
}

int CellHeightOf(const QFont& font)
{
    const QFontMetrics metrics = ShowFontMetrics(font);
    return metrics.ascent() + metrics.descent();
}

}  // namespace

int PlacedCoordinate(int coordinate)
{
    return std::clamp(coordinate, -kFarOutside, kFarOutside);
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
    const int wanted = cellHeight == 0 ? kDefaultShowCellHeight : std::min(cellHeight, kMaxCellHeight);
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

QSize ShowTextExtent(const QFont& font, const QString& text)
{
    const QFontMetrics metrics = ShowFontMetrics(font);
    return QSize(metrics.horizontalAdvance(text), metrics.ascent() + metrics.descent());
}

void DrawShowText(QPainter& surface, const QString& text, const ShowTextStyle& style, int x, int y,
                  int characters)
{
    x = PlacedCoordinate(x);
    y = PlacedCoordinate(y);
    const QString shown = characters < 0 ? text : text.left(characters);
    if (shown.isEmpty()) {
        return;
    }
    const QFont previous = surface.font();
    if (style.font != nullptr) {
        surface.setFont(*style.font);
    }
    // The reference point is the top-left corner of the text's cell.
    const int baseline = y + (style.font != nullptr ? style.ascent : surface.fontMetrics().ascent());
    if (style.outlined) {
        surface.setPen(Qt::white);
        surface.drawText(QPoint(x - style.outline, baseline - style.outline), shown);
        surface.setPen(Qt::black);
        surface.drawText(QPoint(x + style.outline, baseline + style.outline), shown);
    }
    surface.setPen(ShowColourToQColor(style.colour));
    surface.drawText(QPoint(x, baseline), shown);
    if (style.font != nullptr) {
        surface.setFont(previous);
    }
}

ShowTextImage MakeShowTextImage(const QString& text, const ShowTextStyle& style)
{
    ShowTextImage made;
    if (text.isEmpty() || style.font == nullptr) {
        return made;
    }
    const QFontMetrics metrics = ShowFontMetrics(*style.font);
    const int width = metrics.horizontalAdvance(text);
    // Ink and cell of the text around its reference point, with room for the outline and
    // for anti-aliased edges.
    QRect box = metrics.boundingRect(text).translated(0, style.ascent);
    box = box.united(QRect(0, 0, std::max(1, width), metrics.ascent() + metrics.descent()));
    box.adjust(-style.outline - 2, -style.outline - 2, style.outline + 2, style.outline + 2);
    if (static_cast<qint64>(box.width()) * box.height() > kMaxShowTextImagePixels) {
        return made;
    }
    made.image = QImage(box.size(), QImage::Format_ARGB32_Premultiplied);
    made.image.fill(Qt::transparent);
    made.origin = -box.topLeft();
    QPainter painter(&made.image);
    DrawShowText(painter, text, style, made.origin.x(), made.origin.y());
    return made;
}

void DrawFinishedShowText(QPainter& surface, const ShowTextImage& image, const QString& text,
                          const ShowTextStyle& style, int x, int y)
{
    if (image.image.isNull()) {
        DrawShowText(surface, text, style, x, y);
        return;
    }
    surface.drawImage(QPoint(PlacedCoordinate(x) - image.origin.x(), PlacedCoordinate(y) - image.origin.y()),
                      image.image);
}

}  // namespace zelba
