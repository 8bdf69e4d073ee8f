// A Windows metafile (WMF, with or without its 22-byte placeable header) or enhanced
// metafile (EMF), recognised by content and decoded into a list of validated drawing
// commands that a player replays onto a canvas.
//
// Bounds on hostile input (every file, however crafted, stays within them):
// - at most kMaxCommands commands are kept, and a work budget of kWorkBudget units is spent
//   at one unit per record plus one per point, count, text character and 64 bitmap pixels;
//   decoding stops cleanly when either runs out;
// - every record's length, counts and offsets are checked against the record and the file
//   before use; a record that fails is skipped (a broken record frame ends the file);
// - the object table has at most min(header count, kMaxObjects) slots;
// - a bitmap is at most kMaxBitmapSide pixels a side, its bytes are checked against the
//   record, and all bitmaps of one file hold at most kMaxBitmapPixels pixels (128 MiB);
// - a text has at most kMaxTextLength characters, a region at most kMaxRegionRects
//   rectangles, a poly-polygon at most kMaxPolygons parts;
// - memory: the commands (at most about 16 MiB for kMaxCommands), the points (8 bytes each,
//   within the work budget: 32 MiB), and the bitmaps (128 MiB).
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace zelba::metafile {

inline constexpr std::size_t kMaxCommands = 100000;
inline constexpr std::uint64_t kWorkBudget = 4000000;
inline constexpr std::uint32_t kMaxObjects = 4096;
inline constexpr std::int32_t kMaxBitmapSide = 16384;
inline constexpr std::uint64_t kMaxBitmapPixels = 32ull * 1024 * 1024;
inline constexpr std::uint32_t kMaxTextLength = 8192;
inline constexpr std::uint32_t kMaxRegionRects = 1024;
inline constexpr std::uint32_t kMaxPolygons = 65536;

enum class Kind { Wmf, PlaceableWmf, Emf };

struct Point {
    std::int32_t x = 0;
    std::int32_t y = 0;
    bool operator==(const Point&) const = default;
};

struct Rect {
    std::int32_t left = 0;
    std::int32_t top = 0;
    std::int32_t right = 0;
    std::int32_t bottom = 0;
    bool operator==(const Rect&) const = default;
};

// A colour as red, green, blue bytes.
struct Colour {
    std::uint8_t red = 0;
    std::uint8_t green = 0;
    std::uint8_t blue = 0;
    bool operator==(const Colour&) const = default;
};

// Decoded device-independent bitmap: rows top to bottom, each pixel 0xAARRGGBB opaque.
struct Bitmap {
    std::int32_t width = 0;
    std::int32_t height = 0;
    bool bottomUp = true;  // how the file stored the rows (source rectangles count from there)
    std::vector<std::uint32_t> pixels;
};

struct Pen {
    static constexpr std::size_t kMaxDashes = 16;  // as many as a user style may hold

    std::uint32_t style = 0;  // line style, end cap and join bits as stored
    std::int32_t width = 0;   // logical units; 0 is one device pixel
    Colour colour;
    // A user style's lengths, dash and gap in turn: logical units for a geometric pen,
    // device pixels for a cosmetic one.
    std::vector<std::uint32_t> dashes;
};

enum class BrushStyle { Solid, Null, Hatched, Pattern };

struct Brush {
    BrushStyle style = BrushStyle::Solid;
    Colour colour;
    std::uint32_t hatch = 0;
    std::shared_ptr<const Bitmap> pattern;  // Pattern only
};

struct Font {
    std::int32_t height = 0;  // < 0: character height, > 0: cell height, 0: default
    std::int32_t width = 0;
    std::int32_t escapement = 0;  // tenths of a degree, counter-clockwise
    std::int32_t weight = 400;
    bool italic = false;
    bool underline = false;
    bool strikeOut = false;
    std::uint8_t charSet = 0;
    std::string face;  // UTF-8
};

// Rectangles with right and bottom exclusive; WMF regions in logical units, EMF regions in
// the reference device's pixels.
struct Region {
    std::vector<Rect> rects;
};

enum class ObjectKind { Pen, Brush, Font, Palette, Region, Other };

struct Object {
    ObjectKind kind = ObjectKind::Other;
    Pen pen;
    Brush brush;
    Font font;
    Region region;
};

// Indices at or above this name a stock object (kStockObject + number).
inline constexpr std::uint32_t kStockObject = 0x80000000u;

enum class Op : std::uint8_t {
    // state
    SaveDc, RestoreDc,           // a: relative (< 0) or absolute level
    SetMapMode,                  // a
    SetWindowOrg, SetWindowExt, SetViewportOrg, SetViewportExt,  // point
    OffsetWindowOrg, OffsetViewportOrg,                          // point
    ScaleWindowExt, ScaleViewportExt,  // a/b horizontal, c/d vertical
    SetWorldTransform, ModifyWorldTransform,  // transform, a mode
    SetBkMode, SetBkColor, SetTextColor, SetPolyFillMode, SetTextAlign, SetArcDirection,
    SetRop2,
    CreateObject, SelectObject, DeleteObject,  // index (+ object)
    // clipping
    IntersectClipRect, ExcludeClipRect,  // rect
    SelectClipRegion,                    // index (WMF object), or region + a mode (EMF)
    OffsetClipRegion,                    // point
    SelectClipPath,                      // a mode
    // drawing
    MoveTo, LineTo,  // point
    Polyline, Polygon, PolyBezier, PolyBezierTo, PolylineTo,  // points
    PolyPolygon, PolyPolyline,                                // points, counts
    Rectangle, Ellipse,                                       // rect
    RoundRect,                                                // rect, a/b corner
    Arc, Chord, Pie, ArcTo,                                   // rect, point = start, point2 = end
    SetPixel,                                                 // point, colour
    FillRegion, PaintRegion, FrameRegion,  // region (or index a for WMF), brush index b
    Text,        // point, text, advances (counts), a options, rect
    Bitmap,      // rect = destination (left, top, width, height as right/bottom), source rect,
                 // bitmap (may be null: a pattern/rop fill), a = raster operation
    // paths
    BeginPath, EndPath, CloseFigure, AbortPath, FillPath, StrokePath, StrokeAndFillPath,
};

struct Transform {
    float m11 = 1, m12 = 0, m21 = 0, m22 = 1, dx = 0, dy = 0;
};

struct Command {
    Op op = Op::SaveDc;
    std::int32_t a = 0;
    std::int32_t b = 0;
    std::int32_t c = 0;
    std::int32_t d = 0;
    std::uint32_t index = 0;
    Point point;
    Point point2;
    Rect rect;
    Rect source;
    Colour colour;
    Transform transform;
    std::vector<Point> points;
    std::vector<std::int32_t> counts;  // poly-polygon sizes, or text advances
    std::string text;  // UTF-8; one advance per UTF-16 unit
    std::shared_ptr<const Object> object;
    std::shared_ptr<const Bitmap> bitmap;
};

// The decoded file: its kind, natural size and commands; shared, never changed after parsing.
struct Metafile {
    Kind kind = Kind::Wmf;
    // Natural size in pixels at 96 per inch.
    std::int32_t width = 0;
    std::int32_t height = 0;
    // WMF: the logical rectangle that fills the picture until the file sets its window
    // (the placeable bounding box, or the origin and the first window extent).
    Rect bounds;
    // EMF: the picture frame in hundredths of a millimetre and the reference device.
    Rect frame;
    std::int32_t deviceWidth = 0;
    std::int32_t deviceHeight = 0;
    std::int32_t millimetresWidth = 0;
    std::int32_t millimetresHeight = 0;
    bool checksumMatches = true;  // placeable header only: readers accept a wrong one
    bool truncated = false;       // a record frame was broken, a record read past its end, or a bound was reached
    std::uint32_t objectSlots = 0;
    std::vector<Command> commands;
};

// The kind of metafile the bytes begin with, if any; looks only at the header.
std::optional<Kind> RecogniseMetafile(const std::uint8_t* data, std::size_t size);

// Decodes the whole file; null when it is no metafile or its header fails a check, or it
// gives no natural size of at least 1 x 1 pixel.
std::shared_ptr<const Metafile> ParseMetafile(const std::uint8_t* data, std::size_t size);

}  // namespace zelba::metafile
