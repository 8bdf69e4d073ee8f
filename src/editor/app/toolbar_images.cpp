/*
 * Paints each toolbar image with QPainter onto a transparent pixmap of the toolbar button size.
 * Draw picks the picture by command id and uses shared helpers for pages, folders, slides and
 * closed outlines. Coordinates are pixels of that 42 x 35 canvas. Every call paints a new pixmap.
 */
#include "editor/app/toolbar_images.h"

#include <QPainter>
#include <QPainterPath>

#include <initializer_list>

#include "editor/app/frame_commands.h"

namespace zelba {

namespace {

constexpr QColor kInk{40, 40, 40};
constexpr QColor kPaper{250, 250, 245};
constexpr QColor kFolder{232, 186, 72};
constexpr QColor kAccent{40, 110, 200};
constexpr QColor kGo{40, 160, 70};
constexpr QColor kStop{200, 40, 40};

void Page(QPainter& p, QRectF r)
{
    // Pen and brush stay set after the call, so callers that draw in other colours set their own
    // pen and brush.
    p.setPen(QPen(kInk, 1.2));
    p.setBrush(kPaper);
    p.drawRect(r);
}

// Draws the closed outline through `corners` with the current pen and brush.
void DrawOutline(QPainter& p, std::initializer_list<QPointF> corners)
{
    QPainterPath path;
    // At least one corner is needed, since the first is read unchecked; every caller passes three
    // or more.
    path.moveTo(*corners.begin());
    for (auto corner = corners.begin() + 1; corner != corners.end(); ++corner) {
        path.lineTo(*corner);
    }
    // closeSubpath joins the last corner to the first, so the brush fills a closed shape.
    path.closeSubpath();
    p.drawPath(path);
}

void Folder(QPainter& p)
{
    p.setPen(QPen(kInk, 1.2));
    p.setBrush(kFolder);
    // The outline runs along the top with a raised tab between x 9 and 19, then down to a flat
    // body from y 13 to 27.
    DrawOutline(p, {{9, 10}, {17, 10}, {19, 13}, {33, 13}, {33, 27}, {9, 27}});
}

// A small slide (a framed picture) left of centre.
void Slide(QPainter& p)
{
    p.setPen(QPen(kInk, 1.2));
    p.setBrush(QColor(150, 200, 240));
    p.drawRect(QRectF(7, 9, 20, 16));
    p.setBrush(kGo);
    p.drawEllipse(QRectF(10, 17, 6, 6));
}

void Draw(QPainter& p, int id)
{
    using namespace command;
    switch (id) {
    case kNewProject:
        Page(p, {12, 5, 18, 25});
        p.setPen(QPen(kAccent, 2));
        // A plus sign at the top right: both strokes cross at (31, 5).
        p.drawLine(QPointF(28, 5), QPointF(34, 5));
        p.drawLine(QPointF(31, 2), QPointF(31, 8));
        break;
    case kFileOpen:
        Folder(p);
        p.setPen(QPen(kGo, 2.5));
        // An upward arrow over the folder: the shaft runs from y 24 to 16, and the two heads meet
        // at (21, 15).
        p.drawLine(QPointF(21, 24), QPointF(21, 16));
        p.drawLine(QPointF(17, 19), QPointF(21, 15));
        p.drawLine(QPointF(25, 19), QPointF(21, 15));
        break;
    case kFileSave:
        p.setPen(QPen(kInk, 1.2));
        p.setBrush(kAccent);
        p.drawRect(QRectF(11, 6, 20, 22));
        p.setBrush(kPaper);
        p.drawRect(QRectF(14, 6, 14, 8));
        p.drawRect(QRectF(15, 19, 12, 9));
        break;
    case kProjectProperties:
        Page(p, {11, 5, 20, 25});
        p.setPen(QPen(kInk, 1.5));
        for (int line = 0; line < 4; ++line) {
            p.drawLine(QPointF(15, 11 + 5 * line), QPointF(27, 11 + 5 * line));
        }
        break;
    case kTestProject:
        p.setPen(QPen(kInk, 1.2));
        p.setBrush(kGo);
        // A triangle pointing right; its tip at y 17.5 is halfway between 7 and 28.
        DrawOutline(p, {{14, 7}, {31, 17.5}, {14, 28}});
        break;
    case kAddSlide:
        Slide(p);
        p.setPen(QPen(kGo, 3));
        p.drawLine(QPointF(32, 15), QPointF(32, 27));
        p.drawLine(QPointF(26, 21), QPointF(38, 21));
        break;
    case kEditSlide:
        Slide(p);
        p.setPen(QPen(kInk, 1));
        p.setBrush(kFolder);
        // A slanted pencil-like shape drawn over the slide's lower right.
        DrawOutline(p, {{25, 29}, {26, 24}, {35, 13}, {38, 16}, {29, 27}});
        break;
    case kDeleteSlide:
        Slide(p);
        p.setPen(QPen(kStop, 3));
        // A red cross to the right of the slide.
        p.drawLine(QPointF(27, 16), QPointF(37, 27));
        p.drawLine(QPointF(37, 16), QPointF(27, 27));
        break;
    case kSlideOrder:
        p.setPen(QPen(kInk, 1));
        for (int n = 0; n < 3; ++n) {
            p.setBrush(QColor(150, 200, 240));
            p.drawRect(QRectF(6 + 11 * n, 11, 9, 9));
            // The numbers run 3, 2, 1 from left to right: n = 0 puts "3" at x 6, and n = 2 puts
            // "1" at x 28. The arrow below points right.
            p.drawText(QRectF(6 + 11 * n, 11, 9, 9), Qt::AlignCenter, QString::number(3 - n));
        }
        p.setPen(QPen(kAccent, 2));
        p.drawLine(QPointF(8, 26), QPointF(34, 26));
        p.drawLine(QPointF(30, 23), QPointF(34, 26));
        p.drawLine(QPointF(30, 29), QPointF(34, 26));
        break;
    case kExploreFolder:
        Folder(p);
        p.setPen(QPen(kInk, 2));
        p.setBrush(kPaper);
        // A magnifying glass drawn over the folder: a lens and a handle toward the lower right.
        p.drawEllipse(QRectF(21, 15, 9, 9));
        p.drawLine(QPointF(29, 23), QPointF(34, 29));
        break;
    case kAbout:
        p.setPen(QPen(kInk, 1.2));
        p.setBrush(kAccent);
        p.drawEllipse(QRectF(11, 4, 20, 27));
        p.setPen(Qt::white);
        {
            // The painter belongs to this one image, so the bold 18-pixel font affects nothing
            // else.
            QFont font = p.font();
            font.setBold(true);
            font.setPixelSize(18);
            p.setFont(font);
        }
        p.drawText(QRectF(11, 4, 20, 27), Qt::AlignCenter, QStringLiteral("?"));
        break;
    default:
        p.setPen(kInk);
        // Any id without a picture of its own gets a plain frame.
        p.drawRect(QRectF(4, 4, 33, 26));
        break;
    }
}

}  // namespace

QPixmap ToolbarImage(int id)
{
    QPixmap image(kToolbarButtonSize);
    // A new pixmap's contents are undefined, so it is cleared to transparent before painting.
    image.fill(Qt::transparent);
    QPainter painter(&image);
    // Antialiasing smooths the slanted lines and the ellipses.
    painter.setRenderHint(QPainter::Antialiasing);
    Draw(painter, id);
    return image;
}

}  // namespace zelba
