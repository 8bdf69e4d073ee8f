// How a show text looks: its font chosen by cell height, its metrics on an image, and its
// drawing with or without outline at a top-left reference point. The player and the slide
// editor's canvas both draw texts with these, so the two cannot drift apart.
#pragma once

#include <QFont>
#include <QFontMetrics>
#include <QImage>
#include <QPoint>
#include <QSize>
#include <QString>

#include <string>

#include "show/colour.h"

class QPainter;

namespace zelba {

// The outline is a white copy one pixel up-left and a black copy one pixel down-right,
// under the text itself.
inline constexpr int kShowTextOutlineOffset = 1;
// The cell height of a text that asks for the default size (FONTSIZE 0).
inline constexpr int kDefaultShowCellHeight = 16;

// The font a show text is drawn with: the face through fontconfig, weight 700 when the
// weight name contains "BOLD", and a pixel size whose ascent plus descent is `cellHeight`
// (a negative value is the character height, 0 the default size).
QFont MakeShowFont(const std::string& faceName, const std::string& weightName, int cellHeight);
// Metrics of a show font as it is drawn: on an image of 96 dots per inch.
QFontMetrics ShowFontMetrics(const QFont& font);

// A text's extent in its font: the advance width of the whole text and the cell height
// (ascent plus descent).
QSize ShowTextExtent(const QFont& font, const QString& text);

// Texts may be placed anywhere; a coordinate further out than a million pixels is taken as
// that far out, which shows the same (nothing) and keeps the arithmetic of drawing in range.
int PlacedCoordinate(int coordinate);

// What DrawShowText needs of a text beyond its characters.
struct ShowTextStyle {
    const QFont* font = nullptr;  // nullptr: the painter's current font
    int ascent = 0;               // the font's ascent, measured once (ignored without a font)
    Colour colour = 0;
    bool outlined = false;
    int outline = kShowTextOutlineOffset;  // the outline copies' offset, larger when shown enlarged
};

// Draws `text`, or its first `characters` characters (-1 for all), with its reference
// point, the top-left corner of its cell, at (x, y) (each a PlacedCoordinate).
void DrawShowText(QPainter& surface, const QString& text, const ShowTextStyle& style, int x, int y,
                  int characters = -1);

// A finished text drawn once onto transparent pixels, with room for its outline and its
// anti-aliased edges, to be blitted wherever it is shown: the player shows finished texts
// so, and what shows the same text must blit the same image to give the same pixels.
struct ShowTextImage {
    QImage image;   // premultiplied alpha; null for an empty text or one too large
    QPoint origin;  // where the text's reference point lies in the image
};
// Texts larger than this many pixels get no image: they are drawn directly.
inline constexpr qint64 kMaxShowTextImagePixels = 8 * 1024 * 1024;
// The image of `text` in `style`, which must name its font.
ShowTextImage MakeShowTextImage(const QString& text, const ShowTextStyle& style);
// Shows a finished text with its reference point at (x, y): its image when it has one,
// else drawn directly.
void DrawFinishedShowText(QPainter& surface, const ShowTextImage& image, const QString& text,
                          const ShowTextStyle& style, int x, int y);

}  // namespace zelba
