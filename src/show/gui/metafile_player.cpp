/*
 * Plays a parsed metafile's commands onto a QPainter so that the picture fills a target rectangle.
 * PlayMetafile builds a Player, and its Run feeds the commands in order to Execute. Execute
 * updates a device-context state (DcState), which SaveDc and RestoreDc stack, and drawing commands
 * map logical coordinates through toDevice_ into the painter's coordinates; UpdateTransform
 * rebuilds toDevice_ after each mapping change. Clip changes collect in a QRegion that ApplyClip
 * hands to the painter lazily, just before the next paint. Each command and paint is charged
 * against a work budget sized from the target's area, and coordinates, pen widths, font sizes,
 * saved states and font faces are capped.
 */
#include "show/gui/metafile_player.h"

#include <QFont>
#include <QFontMetricsF>
#include <QImage>
#include <QPaintEngine>
#include <QPainter>
#include <QPainterPath>
#include <QPen>
#include <QPolygonF>
#include <QRegion>
#include <QString>
#include <QTransform>

#include <algorithm>
#include <cmath>
#include <map>
#include <memory>
#include <optional>
#include <vector>

namespace zelba {
namespace {

using namespace metafile;

// Paths, text origins, bitmap bounds and region rectangles are clamped to ±kCoordinateLimit or
// dropped past it, so painter coordinates stay within a range the raster engine handles.
constexpr double kCoordinateLimit = 1048576.0;  // 2^20 target pixels
constexpr double kMaxPenWidth = 4096.0;
constexpr double kMaxFontPixels = 4096.0;
// SaveDc pushes past this depth are dropped, and a later RestoreDc then counts only the states
// that were kept.
constexpr std::size_t kMaxSavedStates = 256;
constexpr std::size_t kMaxFontFaces = 16;
// A region of more rectangles than this (overlapping pieces can multiply) is replaced by its
// bounding rectangle.
constexpr int kMaxRegionComplexity = 4096;

// Pen style bits: the low nibble is the line style (7 user dashes, 5 no stroke), 0x0F00 the cap,
// 0xF000 the join, and this bit marks dash lengths given in logical units.
constexpr std::uint32_t kUserStylePen = 7;
constexpr std::uint32_t kGeometricPen = 0x10000;

// A user style's dash and gap lengths, which Qt counts in pen widths. An odd count runs
// twice, so that dashes and gaps swap on the second round; lengths of 0 only, or a pen too
// thin to matter, leave the line solid.
void SetUserDashes(QPen& q, const Pen& pen, double scale)
{
    // No dash list, or a zero width, leaves the pen as MakePen built it. Qt counts dash lengths in
    // pen widths, so a zero width would divide by zero.
    if (pen.dashes.empty() || q.widthF() <= 0) {
        return;
    }
    // A geometric pen's lengths are logical units scaled like the pen width. Other pens take
    // lengths in device pixels.
    const double unit = (pen.style & kGeometricPen) != 0 ? scale : 1.0;
    QList<qreal> pattern;
    double total = 0;
    // Example: dashes {4, 2, 1} on a pen 1 pixel wide give {4, 2, 1, 4, 2, 1}, so the 2 that was a
    // gap in the first round is a dash in the second.
    for (int round = 0; round < (pen.dashes.size() % 2 == 1 ? 2 : 1); ++round) {
        for (const std::uint32_t length : pen.dashes) {
            // Each piece is capped at 10000 widths, so a huge length over a thin pen cannot make
            // one dash that dwarfs everything else.
            const double inWidths = std::min(static_cast<double>(length) * unit / q.widthF(), 1e4);
            pattern.append(inWidths);
            total += inWidths;
        }
    }
    // A list of zeros only leaves total at 0, and the pen keeps its solid style.
    if (total > 0) {
        q.setDashPattern(pattern);
    }
}

// Appends the figure `piece` that carries on from the end of `path`: its first point is the
// current position, so only the elements after it are added. A piece that starts elsewhere
// (after a figure was closed) begins a figure of its own there.
void ContinuePath(QPainterPath& path, const QPainterPath& piece)
{
    if (piece.elementCount() == 0) {
        return;
    }
    // The piece was mapped from a figure starting at the current logical position, so its first
    // point normally equals the path's current position and adds nothing.
    const QPointF start = piece.elementAt(0);
    if (path.currentPosition() != start) {
        path.moveTo(start);
    }
    for (int i = 1; i < piece.elementCount(); ++i) {
        const QPainterPath::Element e = piece.elementAt(i);
        if (e.isMoveTo()) {
            path.moveTo(e);
        } else if (e.isLineTo()) {
            path.lineTo(e);
        } else if (e.isCurveTo() && i + 2 < piece.elementCount()) {
            path.cubicTo(e, piece.elementAt(i + 1), piece.elementAt(i + 2));
            i += 2;
        }
    }
}

// Keeps a region whose rectangle count stays within kMaxRegionComplexity. Otherwise it returns the
// region's bounding rectangle, which can cover more than the region did.
QRegion Simplified(QRegion region)
{
    return region.rectCount() > kMaxRegionComplexity ? QRegion(region.boundingRect()) : region;
}

// Stock objects, numbered from kStockObject.
enum Stock : std::uint32_t {
    kWhiteBrush = 0, kLightGreyBrush = 1, kGreyBrush = 2, kDarkGreyBrush = 3, kBlackBrush = 4,
    kNullBrush = 5, kWhitePen = 6, kBlackPen = 7, kNullPen = 8, kDcBrush = 18, kDcPen = 19,
};

enum MapMode { kText = 1, kLoMetric = 2, kHiMetric = 3, kLoEnglish = 4, kHiEnglish = 5,
               kTwips = 6, kIsotropic = 7, kAnisotropic = 8 };

constexpr std::int32_t kTransparent = 1;
constexpr std::int32_t kOpaque = 2;
constexpr std::uint32_t kTaUpdateCp = 1;
constexpr std::uint32_t kTaRight = 2;
constexpr std::uint32_t kTaCenter = 6;
constexpr std::uint32_t kTaBottom = 8;
constexpr std::uint32_t kTaBaseline = 24;
constexpr std::int32_t kEtoOpaque = 2;
constexpr std::int32_t kEtoClipped = 4;
constexpr std::int32_t kClockwise = 2;
constexpr std::int32_t kRop2Black = 1, kRop2Not = 6, kRop2Xor = 7, kRop2Nop = 11, kRop2White = 16;

// Colour channels go over unchanged, and the result is always opaque.
QColor ToQColor(Colour c) { return QColor(c.red, c.green, c.blue); }

// Builds a stock object from its number relative to kStockObject. The caller keeps the result, so
// every lookup makes a fresh copy.
Object StockObject(std::uint32_t number)
{
    Object object;
    switch (number) {
    case kWhiteBrush: case kLightGreyBrush: case kGreyBrush: case kDarkGreyBrush: case kBlackBrush:
    case kDcBrush: {
        // Brush numbers 0 to 4 index this table: white, light grey, grey, dark grey, black.
        static constexpr std::uint8_t kGreys[] = {255, 192, 128, 64, 0};
        const std::uint8_t grey = number == kDcBrush ? 255 : kGreys[number];
        object.kind = ObjectKind::Brush;
        object.brush.colour = Colour{grey, grey, grey};
        break;
    }
    case kNullBrush:
        object.kind = ObjectKind::Brush;
        object.brush.style = BrushStyle::Null;
        break;
    case kWhitePen: case kBlackPen: case kNullPen: case kDcPen:
        object.kind = ObjectKind::Pen;
        // The null pen gets style 5, which DrawDevice reads as no stroke. The other stock pens
        // draw solid.
        object.pen.style = number == kNullPen ? 5 : 0;
        object.pen.colour = number == kWhitePen ? Colour{255, 255, 255} : Colour{};
        break;
    default:
        // Numbers 10 to 17 other than 15 give a font object with default Font fields. Any other
        // number leaves the Object default-constructed.
        if (number >= 10 && number <= 17 && number != 15) {
            object.kind = ObjectKind::Font;
        }
        break;
    }
    return object;
}

// Wraps the bitmap's pixel buffer without copying it, with 4 bytes per pixel on each row. The
// image is only valid while the bitmap lives, which is why the pattern brush and drawImage use it
// immediately.
QImage ImageOf(const Bitmap& bitmap)
{
    return QImage(reinterpret_cast<const uchar*>(bitmap.pixels.data()), bitmap.width,
                  bitmap.height, bitmap.width * 4, QImage::Format_RGB32);
}

// Replaces NaN or infinite coordinates with 0 and clamps the rest to ±kCoordinateLimit, one
// element at a time. Curve control points are included.
void ClampPath(QPainterPath& path)
{
    for (int i = 0; i < path.elementCount(); ++i) {
        const QPainterPath::Element e = path.elementAt(i);
        const double x = std::isfinite(e.x) ? std::clamp(e.x, -kCoordinateLimit, kCoordinateLimit) : 0.0;
        const double y = std::isfinite(e.y) ? std::clamp(e.y, -kCoordinateLimit, kCoordinateLimit) : 0.0;
        if (x != e.x || y != e.y) {
            path.setElementPositionAt(i, x, y);
        }
    }
}

// The part of a polygon inside a rectangle, edge by edge against each side; the fill of
// what remains is the fill of the polygon there, whatever its winding.
QPolygonF ClipPolygon(const QPolygonF& polygon, const QRectF& rect)
{
    // Cuts against the left, right, top and bottom sides in turn. An empty result stops the loop
    // early and is returned empty.
    QPolygonF current = polygon;
    for (int side = 0; side < 4 && !current.isEmpty(); ++side) {
        auto inside = [&](const QPointF& p) {
            switch (side) {
            case 0: return p.x() >= rect.left();
            case 1: return p.x() <= rect.right();
            case 2: return p.y() >= rect.top();
            default: return p.y() <= rect.bottom();
            }
        };
        auto crossing = [&](const QPointF& a, const QPointF& b) {
            const double edge = side == 0 ? rect.left() : side == 1 ? rect.right() : side == 2 ? rect.top() : rect.bottom();
            // crossing is only called when a and b lie on opposite sides of the edge, so the
            // divisor along the tested axis is never zero there.
            const double t = side < 2 ? (edge - a.x()) / (b.x() - a.x()) : (edge - a.y()) / (b.y() - a.y());
            return a + (b - a) * t;
        };
        QPolygonF next;
        for (qsizetype i = 0; i < current.size(); ++i) {
            const QPointF& a = current[i];
            // The index wraps to 0, so the closing edge from the last point back to the first is
            // cut too.
            const QPointF& b = current[(i + 1) % current.size()];
            if (inside(a)) {
                next << a;
                if (!inside(b)) next << crossing(a, b);
            } else if (inside(b)) {
                next << crossing(a, b);
            }
        }
        current.swap(next);
    }
    return current;
}

// Everything SaveDc keeps and RestoreDc puts back. Selected pen, brush and font are copies, so
// deleting their objects does not change them.
struct DcState {
    // World transform, applied before window-to-viewport mapping; EMF only.
    QTransform world;
    int mapMode = kText;
    QPointF windowOrg;
    // Extents start at 1 so that the first divisions in UpdateTransform are not by zero before any
    // extent is set.
    QPointF windowExt{1, 1};
    QPointF viewportOrg;
    QPointF viewportExt{1, 1};
    // Current position in logical units, used by LineTo, the "To" commands and text with
    // kTaUpdateCp.
    QPointF current;
    Pen pen;
    Brush brush;
    Font font;
    QColor textColour = Qt::black;
    QColor backColour = Qt::white;
    std::int32_t backMode = kOpaque;
    Qt::FillRule fillRule = Qt::OddEvenFill;
    std::uint32_t textAlign = 0;
    std::int32_t arcDirection = 1;
    std::int32_t rop2 = 13;
    std::optional<QRegion> clip;  // target pixels, in the painter's coordinates
};

// Plays one metafile onto one painter. It is built, run once and discarded.
class Player {
public:
    Player(const Metafile& file, QPainter& painter, const QRectF& target);
    void Run();

private:
    void Execute(const Command& c);
    // Transforms from logical units to the painter's coordinates, and from the reference
    // device (EMF regions) to them; false when degenerate.
    bool UpdateTransform();
    bool Charge(const QRectF& deviceBounds, double extra);
    void ApplyClip();
    void CombineClip(const QRegion& region, std::int32_t mode);
    QRegion DeviceRegion(const QPolygonF& logical) const;
    // Where clip regions matter: the target with a margin. Polygons are cut to it before
    // they become regions, which keeps the regions small.
    QRectF RegionWindow() const { return target_.adjusted(-2, -2, 2, 2); }
    QRegion RegionOf(const Region& region, bool logical);

    void Draw(const QPainterPath& logical, bool fill, bool stroke, bool continues = false);
    void DrawDevice(QPainterPath device, bool fill, bool stroke, const Brush* brushOverride = nullptr);
    QPen MakePen(const QRectF& deviceBounds) const;
    std::optional<QBrush> MakeBrush(const Brush& brush) const;
    void DrawText(const Command& c);
    void DrawBitmap(const Command& c);
    void Select(std::uint32_t index);
    // Resolves an object index. Stock numbers are built into the caller's stockSlot and the result
    // points there; table slots point into objects_. Returns null for an empty or out-of-range
    // slot.
    const Object* Lookup(std::uint32_t index, Object& stockSlot) const;
    QPainterPath ArcPath(const Command& c, Op op) const;

    const Metafile& file_;
    QPainter& painter_;
    QRectF target_;
    // The painter's transform at the start. All device coordinates are relative to it, and it is
    // reset before every paint.
    QTransform base_;
    // The painter's clip at the start, if any. Every clip the file sets is intersected with it.
    std::optional<QPainterPath> outerClip_;
    DcState s_;
    std::vector<DcState> saved_;
    // A copy of the file's object table, which CreateObject and DeleteObject change as playback
    // goes on. The file itself is never modified.
    std::vector<std::shared_ptr<const Object>> objects_;
    QTransform toDevice_;
    QTransform referenceToDevice_;
    // How much wider than tall an EMF is stretched to fill the target (1: in proportion).
    double stretchRatio_ = 1;
    bool mappingValid_ = true;
    bool clipDirty_ = true;
    bool inPath_ = false;
    QPainterPath path_;  // in the painter's coordinates
    // Remaining work, in roughly pixels touched. Each command costs 1, each paint its visible area
    // plus extras, and every drawing path returns early at zero or below.
    double budget_ = 0;
    // Faces set on a font so far; only the keys are used, to count distinct names.
    std::map<std::string, bool> faces_;
};

Player::Player(const Metafile& file, QPainter& painter, const QRectF& target)
    : file_(file), painter_(painter), target_(target), base_(painter.transform()),
      objects_(file.objectSlots)
{
    if (painter.hasClipping()) {
        outerClip_ = painter.clipPath();
    }
    // Small targets are treated as at least 640×480. Example: an 800×600 target gets 48 × 480000 +
    // 4000000 = 27040000 units.
    const double area = std::max(target.width() * target.height(), 640.0 * 480.0);
    budget_ = 48.0 * area + 4.0e6;
    // A non-EMF file's window starts as its bounds, so the picture fills the target before any
    // SetWindowOrg or SetWindowExt.
    if (file.kind != Kind::Emf) {
        s_.windowOrg = QPointF(file.bounds.left, file.bounds.top);
        s_.windowExt = QPointF(double(file.bounds.right) - file.bounds.left,
                               double(file.bounds.bottom) - file.bounds.top);
    }
}

// Rebuilds toDevice_, and for EMF referenceToDevice_ and stretchRatio_, from the current state.
// mappingValid_ is false when the result is degenerate, and drawing commands then do nothing.
bool Player::UpdateTransform()
{
    const double tw = target_.width();
    const double th = target_.height();
    if (file_.kind != Kind::Emf) {
        // The window is the picture: it fills the target whatever the mapping mode.
        const QPointF ext = s_.windowExt;
        if (ext.x() == 0 || ext.y() == 0) {
            return mappingValid_ = false;
        }
        // Example: bounds 0,0 to 1000,500 on a 200×100 target at (10, 20) give scale 0.2 on both
        // axes, so logical (500, 250) maps to (110, 70).
        toDevice_ = QTransform::fromTranslate(-s_.windowOrg.x(), -s_.windowOrg.y()) *
                    QTransform::fromScale(tw / ext.x(), th / ext.y()) *
                    QTransform::fromTranslate(target_.left(), target_.top());
    } else {
        // Reference device pixels to the target: the frame (hundredths of a millimetre)
        // fills the target rectangle.
        const double pxPerMmX = double(file_.deviceWidth) / file_.millimetresWidth;
        const double pxPerMmY = double(file_.deviceHeight) / file_.millimetresHeight;
        const double fl = file_.frame.left * pxPerMmX / 100.0;
        const double ft = file_.frame.top * pxPerMmY / 100.0;
        const double fw = (double(file_.frame.right) - file_.frame.left) * pxPerMmX / 100.0;
        const double fh = (double(file_.frame.bottom) - file_.frame.top) * pxPerMmY / 100.0;
        if (fw == 0 || fh == 0) {
            return mappingValid_ = false;
        }
        referenceToDevice_ = QTransform::fromTranslate(-fl, -ft) * QTransform::fromScale(tw / fw, th / fh) *
                             QTransform::fromTranslate(target_.left(), target_.top());
        // Horizontal scale over vertical. Example: a frame of 400×200 reference pixels on a
        // 400×400 target gives 1 / 2 = 0.5. Values that are not finite or lie outside 1e-6 to 1e6
        // fall back to 1.
        const double ratio = std::abs((tw / fw) / (th / fh));
        stretchRatio_ = std::isfinite(ratio) && ratio > 1e-6 && ratio < 1e6 ? ratio : 1;
        double sx = 1;
        double sy = 1;
        // Metric and English modes have y growing upward, hence the negative y scale. kText and
        // unknown modes keep one logical unit per reference pixel.
        switch (s_.mapMode) {
        case kLoMetric: sx = pxPerMmX / 10; sy = -pxPerMmY / 10; break;
        case kHiMetric: sx = pxPerMmX / 100; sy = -pxPerMmY / 100; break;
        case kLoEnglish: sx = pxPerMmX * 0.254; sy = -pxPerMmY * 0.254; break;
        case kHiEnglish: sx = pxPerMmX * 0.0254; sy = -pxPerMmY * 0.0254; break;
        case kTwips: sx = pxPerMmX * 25.4 / 1440; sy = -pxPerMmY * 25.4 / 1440; break;
        case kIsotropic: case kAnisotropic:
            if (s_.windowExt.x() == 0 || s_.windowExt.y() == 0) {
                return mappingValid_ = false;
            }
            sx = s_.viewportExt.x() / s_.windowExt.x();
            sy = s_.viewportExt.y() / s_.windowExt.y();
            // Isotropic keeps each sign and uses the smaller magnitude on both axes. Example:
            // viewport (100, −100) over window (50, 200) gives 2 and −0.5, which become 0.5 and
            // −0.5.
            if (s_.mapMode == kIsotropic) {
                const double m = std::min(std::abs(sx), std::abs(sy));
                sx = std::copysign(m, sx);
                sy = std::copysign(m, sy);
            }
            break;
        default: break;
        }
        const QTransform page = QTransform::fromTranslate(-s_.windowOrg.x(), -s_.windowOrg.y()) *
                                QTransform::fromScale(sx, sy) *
                                QTransform::fromTranslate(s_.viewportOrg.x(), s_.viewportOrg.y());
        // QTransform maps row vectors, so the world transform applies first, then page, then
        // reference-to-target.
        toDevice_ = s_.world * page * referenceToDevice_;
    }
    // A near-zero determinant or any non-finite entry marks the mapping invalid. Later maps and
    // inversions of toDevice_ then have well-defined numbers to work with.
    const double det = toDevice_.determinant();
    mappingValid_ = std::isfinite(det) && std::abs(det) > 1e-12 && std::isfinite(toDevice_.dx()) &&
                    std::isfinite(toDevice_.dy()) && std::isfinite(toDevice_.m11()) &&
                    std::isfinite(toDevice_.m12()) && std::isfinite(toDevice_.m21()) &&
                    std::isfinite(toDevice_.m22());
    return mappingValid_;
}

// Subtracts the part of the bounds inside the target, plus extra and a fixed 16, from the budget.
// Returns whether budget is left, so the paint that overspends is still refused.
bool Player::Charge(const QRectF& deviceBounds, double extra)
{
    const QRectF visible = deviceBounds.intersected(target_);
    budget_ -= std::max(0.0, visible.width()) * std::max(0.0, visible.height()) + extra + 16;
    return budget_ > 0;
}

// Only rebuilds the painter's clip after CombineClip, RestoreDc, a clip reset or clipped text have
// marked it dirty.
void Player::ApplyClip()
{
    if (!clipDirty_) {
        return;
    }
    clipDirty_ = false;
    // Regions are in the painter's base coordinates, so the file's transforms must not apply while
    // the clip is set.
    painter_.setTransform(base_);
    // The target itself always clips, even when the file sets no clip.
    QRegion region(target_.toAlignedRect());
    if (s_.clip) {
        region &= *s_.clip;
    }
    // The outer clip is reinstated first, so the file's region can only narrow it.
    if (outerClip_) {
        painter_.setClipPath(*outerClip_);
        painter_.setClipRegion(region, Qt::IntersectClip);
    } else {
        painter_.setClipRegion(region);
    }
}

// Maps a logical rectangle to a clip region. Without rotation or shear its bounding rectangle is
// exact; with them the polygon is cut to RegionWindow first, since QRegion takes integer points.
QRegion Player::DeviceRegion(const QPolygonF& logical) const
{
    const QPolygonF mapped = toDevice_.map(logical);
    const QRectF bounds = mapped.boundingRect();
    if (toDevice_.type() <= QTransform::TxScale) {
        const QRectF clamped = bounds.intersected(QRectF(-kCoordinateLimit, -kCoordinateLimit,
                                                          2 * kCoordinateLimit, 2 * kCoordinateLimit));
        return QRegion(clamped.toAlignedRect());
    }
    return QRegion(ClipPolygon(mapped, RegionWindow()).toPolygon());
}

// Turns a region's rectangles into a painter-space QRegion, charging 16 per rectangle. logical
// picks toDevice_ for regions in logical units and referenceToDevice_ for EMF regions, which are
// in reference-device pixels.
QRegion Player::RegionOf(const Region& region, bool logical)
{
    std::vector<QRegion> parts;
    const QTransform& t = logical ? toDevice_ : referenceToDevice_;
    budget_ -= 16.0 * static_cast<double>(region.rects.size());
    for (const Rect& r : region.rects) {
        QRectF mapped = t.mapRect(QRectF(QPointF(r.left, r.top), QPointF(r.right, r.bottom)).normalized());
        mapped = mapped.intersected(QRectF(-kCoordinateLimit, -kCoordinateLimit, 2 * kCoordinateLimit,
                                           2 * kCoordinateLimit));
        if (!mapped.isEmpty()) {
            parts.emplace_back(mapped.toAlignedRect());
        }
    }
    // United pairwise, so many rectangles do not cost the square of their number.
    while (parts.size() > 1) {
        std::vector<QRegion> merged;
        for (std::size_t i = 0; i + 1 < parts.size(); i += 2) {
            merged.push_back(Simplified(parts[i] | parts[i + 1]));
        }
        if (parts.size() % 2 != 0) {
            merged.push_back(parts.back());
        }
        parts.swap(merged);
    }
    // A region with no non-empty rectangle gives an empty QRegion.
    return parts.empty() ? QRegion() : parts.front();
}

// mode 1 intersects, 2 unites, 3 takes the symmetric difference, 4 subtracts, and any other value
// replaces the clip with region. The result is simplified and marked for ApplyClip.
void Player::CombineClip(const QRegion& region, std::int32_t mode)
{
    // With no clip set, the current clip counts as the target grown by one pixel on each side, so
    // that excluding or xoring works against a full area.
    const QRegion whole(target_.toAlignedRect().adjusted(-1, -1, 1, 1));
    const QRegion current = s_.clip.value_or(whole);
    // Combining costs about the rectangles of both regions.
    budget_ -= 16.0 * (current.rectCount() + region.rectCount());
    switch (mode) {
    case 1: s_.clip = current & region; break;
    case 2: s_.clip = current | region; break;
    case 3: s_.clip = current ^ region; break;
    case 4: s_.clip = current - region; break;
    default: s_.clip = region; break;
    }
    s_.clip = Simplified(*s_.clip);
    clipDirty_ = true;
}

// Builds the Qt pen for the state's pen at device scale. deviceBounds only decides whether dashes
// are kept.
QPen Player::MakePen(const QRectF& deviceBounds) const
{
    const Pen& pen = s_.pen;
    QColor colour = ToQColor(pen.colour);
    if (s_.rop2 == kRop2Black) colour = Qt::black;
    if (s_.rop2 == kRop2White) colour = Qt::white;
    // The geometric mean of the two axis scales. Example: x scaled by 2 and y by 0.5 gives a
    // determinant of 1 and a scale of 1.
    const double scale = std::sqrt(std::abs(toDevice_.determinant()));
    // A pen 0 wide or less is 1 pixel wide. Others are at least 1 and at most kMaxPenWidth pixels.
    const double width = std::clamp(pen.width * scale, 1.0, kMaxPenWidth);
    QPen q(colour, pen.width <= 0 ? 1.0 : width);
    // Styles 1 to 4 map to Qt's stock dashes and 7 to the user list. Other values draw solid here,
    // and DrawDevice skips style 5 altogether.
    switch (pen.style & 0x0F) {
    case 1: q.setStyle(Qt::DashLine); break;
    case 2: q.setStyle(Qt::DotLine); break;
    case 3: q.setStyle(Qt::DashDotLine); break;
    case 4: q.setStyle(Qt::DashDotDotLine); break;
    case kUserStylePen: SetUserDashes(q, pen, scale); break;
    default: break;
    }
    // Dashes along a path much larger than the target would be counted out one by one.
    if (q.style() != Qt::SolidLine &&
        (deviceBounds.width() > 8 * target_.width() + 4096 || deviceBounds.height() > 8 * target_.height() + 4096)) {
        q.setStyle(Qt::SolidLine);
    }
    // An unknown cap or join value gets round caps or round joins.
    const std::uint32_t cap = pen.style & 0x0F00;
    q.setCapStyle(cap == 0x100 ? Qt::SquareCap : cap == 0x200 ? Qt::FlatCap : Qt::RoundCap);
    const std::uint32_t join = pen.style & 0xF000;
    q.setJoinStyle(join == 0x1000 ? Qt::BevelJoin : join == 0x2000 ? Qt::MiterJoin : Qt::RoundJoin);
    return q;
}

// nullopt means the brush paints nothing.
std::optional<QBrush> Player::MakeBrush(const Brush& brush) const
{
    switch (brush.style) {
    case BrushStyle::Null:
        return std::nullopt;
    case BrushStyle::Hatched: {
        static constexpr Qt::BrushStyle kHatches[] = {Qt::HorPattern, Qt::VerPattern, Qt::FDiagPattern,
                                                      Qt::BDiagPattern, Qt::CrossPattern, Qt::DiagCrossPattern};
        // Hatch numbers 0 to 5 pick a pattern; any other number fills solid in the brush colour.
        return QBrush(ToQColor(brush.colour), brush.hatch < 6 ? kHatches[brush.hatch] : Qt::SolidPattern);
    }
    case BrushStyle::Pattern:
        if (brush.pattern) {
            return QBrush(ImageOf(*brush.pattern));
        }
        // A pattern brush without bitmap data paints grey.
        return QBrush(Qt::gray);
    default:
        return QBrush(ToQColor(brush.colour));
    }
}

// Maps a logical path to device space. Between BeginPath and EndPath it is added to path_ instead
// of painted, and continues joins it onto the current figure.
void Player::Draw(const QPainterPath& logical, bool fill, bool stroke, bool continues)
{
    if (!mappingValid_) {
        return;
    }
    QPainterPath device = toDevice_.map(logical);
    if (inPath_) {
        if (continues && path_.elementCount() > 0) {
            ContinuePath(path_, device);
        } else {
            path_.addPath(device);
        }
        return;
    }
    DrawDevice(std::move(device), fill, stroke);
}

// Paints a path already in the painter's coordinates. brushOverride replaces the selected brush
// for fills, as used by region fills.
void Player::DrawDevice(QPainterPath device, bool fill, bool stroke, const Brush* brushOverride)
{
    if (s_.rop2 == kRop2Nop || budget_ <= 0) {
        return;
    }
    ClampPath(device);
    const QRectF bounds = device.controlPointRect();
    // Filling costs about the pixels covered plus the scanlines each edge crosses; a
    // stroke about its length times its width, and a dash pattern a piece per dash.
    double length = 0;
    // Length is measured per axis (|dx| + |dy|) over every consecutive pair of elements, curve
    // control points included, so it is an overestimate of the drawn length.
    for (int i = 1; i < device.elementCount(); ++i) {
        const QPainterPath::Element a = device.elementAt(i - 1);
        const QPainterPath::Element b = device.elementAt(i);
        length += std::abs(b.x - a.x) + std::abs(b.y - a.y);
    }
    // Pen style 5 never strokes.
    const bool strokes = stroke && (s_.pen.style & 0x0F) != 5;
    const QPen pen = strokes ? MakePen(bounds) : QPen();
    // Example: a filled 100×100 square has 5 elements and a length of 400, so the cost is 20 + 400
    // = 420, and Charge adds the visible 10000 + 16.
    double cost = 4.0 * device.elementCount() + (fill ? length : 0.0);
    if (strokes) {
        cost += length * std::max(1.0, pen.widthF()) + (pen.style() != Qt::SolidLine ? length : 0.0);
    }
    if (!Charge(bounds, cost)) {
        return;
    }
    ApplyClip();
    painter_.setTransform(base_);
    // Qt has no general raster-op model. Inverting modes paint white with XOR on the raster
    // engine, which inverts what is there; on other engines they simply paint white.
    const bool invert = s_.rop2 == kRop2Not || s_.rop2 == kRop2Xor;
    const bool raster = painter_.paintEngine() != nullptr && painter_.paintEngine()->type() == QPaintEngine::Raster;
    if (invert && raster) {
        painter_.setCompositionMode(QPainter::RasterOp_SourceXorDestination);
    }
    if (fill) {
        const Brush& brush = brushOverride != nullptr ? *brushOverride : s_.brush;
        device.setFillRule(s_.fillRule);
        // An opaque background fills under the hatch lines, with the background colour.
        if (brush.style == BrushStyle::Hatched && s_.backMode == kOpaque) {
            painter_.fillPath(device, s_.backColour);
        }
        if (auto q = MakeBrush(brush)) {
            if (invert) q->setColor(Qt::white);
            painter_.fillPath(device, *q);
        }
    }
    if (strokes) {
        QPen drawn = pen;
        if (invert) drawn.setColor(Qt::white);
        painter_.strokePath(device, drawn);
    }
    if (invert && raster) {
        painter_.setCompositionMode(QPainter::CompositionMode_SourceOver);
    }
}

QPainterPath Player::ArcPath(const Command& c, Op op) const
{
    QPainterPath path;
    const QRectF r = QRectF(QPointF(c.rect.left, c.rect.top), QPointF(c.rect.right, c.rect.bottom)).normalized();
    if (r.width() <= 0 || r.height() <= 0) {
        return path;
    }
    const QPointF centre = r.center();
    // Angles on the ellipse of the radials through the two points, counter-clockwise as
    // seen, y growing downward.
    auto angle = [&](Point p) {
        const double dx = (p.x - centre.x()) / (r.width() / 2);
        const double dy = (p.y - centre.y()) / (r.height() / 2);
        // The point is first normalised by the radii, so the angle is the ellipse's parametric
        // angle, which arcTo expects. Example: rect 0,0 to 100,50 with point (100, 25) gives 0°,
        // and point (50, 0) gives 90°.
        return (dx == 0 && dy == 0) ? 0.0 : std::atan2(-dy, dx) * 180.0 / M_PI;
    };
    const double start = angle(c.point);
    const double end = angle(c.point2);
    // A mapping with a negative determinant mirrors the picture, so the direction as seen on the
    // target flips.
    bool clockwise = s_.arcDirection == kClockwise;
    if (toDevice_.determinant() < 0) {
        clockwise = !clockwise;
    }
    // Counter-clockwise sweeps land in (0, 360] and clockwise in [−360, 0). Equal start and end
    // angles therefore draw a full ellipse; from 0° to 90° clockwise sweeps −270.
    double sweep = end - start;
    if (clockwise) {
        while (sweep >= 0) sweep -= 360;
    } else {
        while (sweep <= 0) sweep += 360;
    }
    if (op == Op::Pie) {
        path.moveTo(centre);
        path.arcTo(r, start, sweep);
        path.closeSubpath();
    } else {
        path.arcMoveTo(r, start);
        // ArcTo starts at the current position and draws a line to the arc's start before the arc.
        // Execute then moves the current position to the arc's end.
        if (op == Op::ArcTo) {
            const QPointF first = path.currentPosition();
            path = QPainterPath(s_.current);
            path.lineTo(first);
        }
        path.arcTo(r, start, sweep);
        if (op == Op::Chord) {
            path.closeSubpath();
        }
    }
    return path;
}

const Object* Player::Lookup(std::uint32_t index, Object& stockSlot) const
{
    // Indices from kStockObject upward are stock objects, whatever the size of the object table.
    if (index >= kStockObject) {
        stockSlot = StockObject(index - kStockObject);
        return &stockSlot;
    }
    if (index < objects_.size() && objects_[index]) {
        return objects_[index].get();
    }
    return nullptr;
}

// Selecting a missing object is ignored. Pens, brushes and fonts are copied into the state, a
// region replaces the clip, and other kinds change nothing.
void Player::Select(std::uint32_t index)
{
    Object stock;
    const Object* object = Lookup(index, stock);
    if (object == nullptr) {
        return;
    }
    switch (object->kind) {
    case ObjectKind::Pen: s_.pen = object->pen; break;
    case ObjectKind::Brush: s_.brush = object->brush; break;
    case ObjectKind::Font: s_.font = object->font; break;
    case ObjectKind::Region:
        CombineClip(RegionOf(object->region, true), 5);
        break;
    default: break;
    }
}

// Draws one text run at c.point, or at the current position when kTaUpdateCp is set. The text is
// aligned, rotated by the font's escapement, optionally boxed and clipped, and placed character by
// character when per-character advances are given.
void Player::DrawText(const Command& c)
{
    if (!mappingValid_ || budget_ <= 0) {
        return;
    }
    const QString text = QString::fromUtf8(c.text.data(), static_cast<qsizetype>(c.text.size()));
    const bool updateCp = (s_.textAlign & kTaUpdateCp) != 0;
    const QPointF reference = updateCp ? s_.current : QPointF(c.point.x, c.point.y);
    // An EMF stretched out of proportion stretches its texts like the rest of the picture:
    // the text is laid out as if the picture kept its proportions, then squeezed with it.
    // (A WMF's mapping sizes its fonts by height alone, so its texts are not squeezed.)
    QTransform squeeze;
    // Example: stretchRatio_ 2 halves x in layout, so the text is measured unstretched; the final
    // painter transform doubles it back about the target's top-left corner.
    if (file_.kind == Kind::Emf && stretchRatio_ != 1) {
        squeeze = QTransform::fromTranslate(-target_.left(), -target_.top()) *
                  QTransform::fromScale(stretchRatio_, 1) *
                  QTransform::fromTranslate(target_.left(), target_.top());
    }
    // layout maps logical units to unsqueezed device space. Only its origin and unit vectors are
    // used below.
    const QTransform layout = toDevice_ * squeeze.inverted();
    const QPointF origin = layout.map(reference);
    // unitX and unitY are the device images of one logical unit. Their lengths scale font height
    // and advances, and the direction of unitX gives the rotation.
    const QPointF unitX = layout.map(QPointF(1, 0)) - layout.map(QPointF(0, 0));
    const QPointF unitY = layout.map(QPointF(0, 1)) - layout.map(QPointF(0, 0));
    const double scaleX = std::hypot(unitX.x(), unitX.y());
    const double scaleY = std::hypot(unitY.x(), unitY.y());
    if (std::abs(origin.x()) > kCoordinateLimit || std::abs(origin.y()) > kCoordinateLimit) {
        return;
    }
    QFont font;
    const Font& f = s_.font;
    // A few distinct faces are looked up; past that the default family serves, so a file
    // cannot make the font system match names without end.
    if (!f.face.empty() && (faces_.count(f.face) != 0 || faces_.size() < kMaxFontFaces)) {
        faces_[f.face] = true;
        font.setFamily(QString::fromUtf8(f.face.data(), static_cast<qsizetype>(f.face.size())));
    }
    // Height 0 uses 16 pixels; a negative height is taken as is, at its magnitude. A size over
    // kMaxFontPixels drops the text altogether.
    double pixels = f.height == 0 ? 16.0 : std::abs(double(f.height)) * scaleY;
    if (!std::isfinite(pixels) || pixels > kMaxFontPixels) {
        return;
    }
    pixels = std::max(pixels, 1.0);
    font.setPixelSize(std::max(1, int(std::lround(pixels))));
    if (f.height > 0) {
        // A positive height is the cell's height, ascent plus descent.
        const double cell = QFontMetricsF(font).height();
        if (cell > 0) {
            // Scales the size so the cell comes out at the requested height. Example: 20 pixels
            // with a cell of 23 becomes 20 × 20 / 23 ≈ 17.4, rounded to 17.
            font.setPixelSize(std::max(1, int(std::lround(pixels * pixels / cell))));
        }
    }
    font.setWeight(static_cast<QFont::Weight>(std::clamp(f.weight == 0 ? 400 : f.weight, 100, 900)));
    font.setItalic(f.italic);
    font.setUnderline(f.underline);
    font.setStrikeOut(f.strikeOut);
    const QFontMetricsF metrics(font);

    std::vector<double> positions;
    double width = 0;
    // Advances are used only when there is one per UTF-16 unit of the text. Each is a logical
    // width, scaled, and positions holds the running sum before each unit.
    if (!c.counts.empty() && static_cast<qsizetype>(c.counts.size()) == text.size()) {
        for (std::int32_t dx : c.counts) {
            positions.push_back(width);
            width += dx * scaleX;
        }
    } else {
        width = metrics.horizontalAdvance(text);
    }
    if (!std::isfinite(width) || std::abs(width) > 2 * kCoordinateLimit) {
        return;
    }
    double x = 0;
    // kTaCenter includes the kTaRight bit, so the masked value 6 centres, 2 right-aligns, and 0
    // leaves the text starting at the reference point.
    const std::uint32_t horizontal = s_.textAlign & kTaCenter;
    if (horizontal == kTaCenter) x = -width / 2;
    else if (horizontal == kTaRight) x = -width;
    double y = metrics.ascent();
    // The masked value 24 puts the baseline at the reference point and 8 the descent line;
    // anything else puts the top there, so y is moved down by the ascent.
    const std::uint32_t vertical = s_.textAlign & kTaBaseline;
    if (vertical == kTaBaseline) y = 0;
    else if (vertical == kTaBottom) y = -metrics.descent();

    // Escapement is in tenths of a degree counter-clockwise. Device y grows downward, so it is
    // subtracted from the angle of the mapped x axis.
    const double angle = std::atan2(unitX.y(), unitX.x()) * 180.0 / M_PI - f.escapement / 10.0;
    // A box twice the width and twice the height around the origin covers the text whatever its
    // alignment and rotation. It is what Charge counts as visible.
    const QRectF textBounds(origin.x() - std::abs(width), origin.y() - pixels, 2 * std::abs(width), 2 * pixels);
    if (!Charge(squeeze.mapRect(textBounds), (positions.empty() ? 128.0 : 1024.0) * text.size() + 8192)) {
        return;
    }
    ApplyClip();
    // The opaque box is filled, and the clip narrowed, in the painter's base coordinates from the
    // command's rect, before the text transform is set.
    const bool clipped = (c.a & kEtoClipped) != 0;
    if ((c.a & (kEtoOpaque | kEtoClipped)) != 0) {
        QPainterPath box;
        box.addRect(QRectF(QPointF(c.rect.left, c.rect.top), QPointF(c.rect.right, c.rect.bottom)).normalized());
        QPainterPath device = toDevice_.map(box);
        ClampPath(device);
        painter_.setTransform(base_);
        if ((c.a & kEtoOpaque) != 0) {
            painter_.fillPath(device, s_.backColour);
        }
        if (clipped) {
            painter_.setClipPath(device, Qt::IntersectClip);
        }
    }
    // Translate to the origin, rotate, then apply squeeze and the base transform, so x and y below
    // are in unrotated device pixels.
    QTransform place = QTransform::fromTranslate(origin.x(), origin.y());
    place.rotate(angle);
    painter_.setTransform(place * squeeze * base_);
    if (s_.backMode == kOpaque) {
        painter_.fillRect(QRectF(std::min(x, x + width), y - metrics.ascent(), std::abs(width), metrics.height()),
                          s_.backColour);
    }
    painter_.setFont(font);
    painter_.setPen(s_.textColour);
    if (positions.empty()) {
        painter_.drawText(QPointF(x, y), text);
    } else {
        // A surrogate pair is drawn as one piece at the first unit's position. The second unit's
        // advance is skipped with it.
        for (qsizetype i = 0; i < text.size(); ++i) {
            const bool pair = text[i].isHighSurrogate() && i + 1 < text.size();
            painter_.drawText(QPointF(x + positions[std::size_t(i)], y), text.mid(i, pair ? 2 : 1));
            if (pair) ++i;
        }
    }
    if (clipped) {
        // The text's clip was intersected into the painter directly, so marking the clip dirty
        // makes the next ApplyClip rebuild it without the box.
        clipDirty_ = true;  // the text's own clipping ends with it
    }
    // The current position moves by the text's width converted back to logical units, along x
    // only.
    if (updateCp && scaleX > 0) {
        s_.current.rx() += width / scaleX;
    }
}

// Draws a raster operation over a logical rectangle, either a plain fill or the command's bitmap.
// Raster composition modes are only set on the raster engine.
void Player::DrawBitmap(const Command& c)
{
    if (!mappingValid_ || budget_ <= 0) {
        return;
    }
    // The rect's fields are read as left, top, width and height, so a negative width or height
    // marks a mirrored destination.
    QRectF dest(c.rect.left, c.rect.top, c.rect.right, c.rect.bottom);
    const QRectF bounds = toDevice_.mapRect(dest.normalized());
    if (!(std::abs(bounds.left()) < kCoordinateLimit && std::abs(bounds.right()) < kCoordinateLimit &&
          std::abs(bounds.top()) < kCoordinateLimit && std::abs(bounds.bottom()) < kCoordinateLimit)) {
        return;
    }
    if (!Charge(bounds, 0)) {
        return;
    }
    const auto rop = static_cast<std::uint32_t>(c.a);
    const bool raster = painter_.paintEngine() != nullptr && painter_.paintEngine()->type() == QPaintEngine::Raster;
    ApplyClip();
    // Here the painter keeps the file's mapping, so dest and the fills stay in logical units.
    painter_.setTransform(toDevice_ * base_);
    auto fill = [&](const QBrush& brush, QPainter::CompositionMode mode) {
        if (raster) painter_.setCompositionMode(mode);
        painter_.fillRect(dest.normalized(), brush);
        painter_.setCompositionMode(QPainter::CompositionMode_SourceOver);
    };
    switch (rop) {
    case 0x00000042: fill(Qt::black, QPainter::CompositionMode_SourceOver); return;    // blackness
    case 0x00FF0062: fill(Qt::white, QPainter::CompositionMode_SourceOver); return;    // whiteness
    case 0x00550009: fill(Qt::white, QPainter::RasterOp_SourceXorDestination); return;  // invert
    // Pattern operations fill with the selected brush; a null brush draws nothing.
    case 0x00F00021: case 0x005A0049:  // pattern copy, pattern invert
        if (auto brush = MakeBrush(s_.brush)) {
            fill(*brush, rop == 0x00F00021 ? QPainter::CompositionMode_SourceOver
                                            : QPainter::RasterOp_SourceXorDestination);
        }
        return;
    default: break;
    }
    if (!c.bitmap) {
        return;
    }
    const Bitmap& bitmap = *c.bitmap;
    QRectF source(c.source.left, c.source.top, c.source.right, c.source.bottom);
    // A source rect of zero width or height means the whole bitmap.
    if (source.width() == 0 || source.height() == 0) {
        source = QRectF(0, 0, bitmap.width, bitmap.height);
    }
    source = source.normalized();
    // Example: in a bottom-up bitmap 100 rows high, source rows 10 to 30 become 70 to 90.
    if (bitmap.bottomUp) {
        // Source rows count from the bottom of a bottom-up bitmap.
        source.moveTop(bitmap.height - source.bottom());
    }
    QImage image = ImageOf(bitmap);
    // The image is flipped and the source rect moved to the mirrored spot, so drawing into the
    // normalised dest shows the same pixels mirrored.
    const bool mirrorX = dest.width() < 0;
    const bool mirrorY = dest.height() < 0;
    if (mirrorX || mirrorY) {
        image = image.mirrored(mirrorX, mirrorY);
        if (mirrorX) source.moveLeft(bitmap.width - source.right());
        if (mirrorY) source.moveTop(bitmap.height - source.bottom());
    }
    QPainter::CompositionMode mode = QPainter::CompositionMode_SourceOver;
    // Any other operation, or any non-raster engine, draws a plain copy.
    if (raster) {
        switch (rop) {
        case 0x008800C6: mode = QPainter::RasterOp_SourceAndDestination; break;  // and
        case 0x00EE0086: mode = QPainter::RasterOp_SourceOrDestination; break;   // or
        case 0x00660046: mode = QPainter::RasterOp_SourceXorDestination; break;  // xor
        case 0x00330008: mode = QPainter::RasterOp_NotSource; break;              // inverted copy
        default: break;
        }
    }
    painter_.setCompositionMode(mode);
    painter_.setRenderHint(QPainter::SmoothPixmapTransform, false);  // pixels are repeated, not blended
    painter_.drawImage(dest.normalized(), image, source);
    painter_.setCompositionMode(QPainter::CompositionMode_SourceOver);
}

// Applies one command. Commands that change the mapping end with break and reach UpdateTransform
// at the bottom; all others return earlier and leave toDevice_ as it is.
void Player::Execute(const Command& c)
{
    switch (c.op) {
    // Each save copies the whole state, clip region included.
    case Op::SaveDc:
        if (saved_.size() < kMaxSavedStates) saved_.push_back(s_);
        return;
    case Op::RestoreDc: {
        const std::int64_t depth = static_cast<std::int64_t>(saved_.size());
        // A negative c.a counts back from the top and a positive one is a 1-based depth. Example:
        // with 3 saved states, −1 restores the third and keeps 2 saved, and 1 restores the first
        // and empties the stack. 0 and out-of-range values are ignored.
        const std::int64_t keep = c.a < 0 ? depth + c.a : std::int64_t{c.a} - 1;
        if (keep < 0 || keep >= depth) return;
        s_ = saved_[static_cast<std::size_t>(keep)];
        saved_.resize(static_cast<std::size_t>(keep));
        clipDirty_ = true;
        // The restored state may hold a different mapping, so the transforms are rebuilt here
        // rather than through the bottom of the switch.
        UpdateTransform();
        return;
    }
    case Op::SetMapMode: s_.mapMode = c.a; break;
    case Op::SetWindowOrg: s_.windowOrg = QPointF(c.point.x, c.point.y); break;
    case Op::SetWindowExt:
        if (c.point.x == 0 || c.point.y == 0) return;  // an extent of 0 is refused
        s_.windowExt = QPointF(c.point.x, c.point.y);
        break;
    case Op::SetViewportOrg: s_.viewportOrg = QPointF(c.point.x, c.point.y); break;
    case Op::SetViewportExt:
        if (c.point.x == 0 || c.point.y == 0) return;
        s_.viewportExt = QPointF(c.point.x, c.point.y);
        break;
    case Op::OffsetWindowOrg: s_.windowOrg += QPointF(c.point.x, c.point.y); break;
    case Op::OffsetViewportOrg: s_.viewportOrg += QPointF(c.point.x, c.point.y); break;
    case Op::ScaleWindowExt: case Op::ScaleViewportExt: {
        if (c.b == 0 || c.d == 0 || c.a == 0 || c.c == 0) return;
        QPointF& ext = c.op == Op::ScaleWindowExt ? s_.windowExt : s_.viewportExt;
        // Each axis is multiplied by its numerator over its denominator, a/b for x and c/d for y.
        // Zero factors were refused above, so the extents stay non-zero.
        ext = QPointF(ext.x() * c.a / c.b, ext.y() * c.c / c.d);
        break;
    }
    case Op::SetWorldTransform: case Op::ModifyWorldTransform: {
        const Transform& t = c.transform;
        const QTransform m(t.m11, t.m12, t.m21, t.m22, t.dx, t.dy);
        // 1 resets to identity, 2 applies m before the current world transform, 3 after it, and 4
        // replaces it. Unknown modes return without touching the mapping.
        switch (c.a) {
        case 1: s_.world = QTransform(); break;
        case 2: s_.world = m * s_.world; break;
        case 3: s_.world = s_.world * m; break;
        case 4: s_.world = m; break;
        default: return;
        }
        break;
    }
    case Op::SetBkMode: if (c.a == kTransparent || c.a == kOpaque) s_.backMode = c.a; return;
    case Op::SetBkColor: s_.backColour = ToQColor(c.colour); return;
    case Op::SetTextColor: s_.textColour = ToQColor(c.colour); return;
    case Op::SetPolyFillMode: s_.fillRule = c.a == 2 ? Qt::WindingFill : Qt::OddEvenFill; return;
    case Op::SetTextAlign: s_.textAlign = static_cast<std::uint32_t>(c.a); return;
    case Op::SetArcDirection: s_.arcDirection = c.a; return;
    case Op::SetRop2: s_.rop2 = c.a; return;
    case Op::CreateObject:
        // Objects are shared, not copied. An index outside the table is ignored, as it is for
        // DeleteObject.
        if (c.index < objects_.size()) objects_[c.index] = c.object;
        return;
    case Op::SelectObject: Select(c.index); return;
    case Op::DeleteObject:
        // What is selected stays in effect, as it was copied into the state.
        if (c.index < objects_.size()) objects_[c.index].reset();
        return;
    case Op::IntersectClipRect: case Op::ExcludeClipRect: {
        if (!mappingValid_) return;
        const QRectF r = QRectF(QPointF(c.rect.left, c.rect.top), QPointF(c.rect.right, c.rect.bottom)).normalized();
        // The rectangle is mapped through the current mapping; it is intersected with the clip or
        // subtracted from it.
        CombineClip(DeviceRegion(QPolygonF(r)), c.op == Op::IntersectClipRect ? 1 : 4);
        return;
    }
    case Op::SelectClipRegion:
        // Non-EMF files select a region object from the table as the clip. EMF carries its region
        // in the command, and c.b of 0 removes the clip.
        if (file_.kind != Kind::Emf) {
            Select(c.index);
        } else if (c.object) {
            if (c.b == 0) {
                s_.clip.reset();
                clipDirty_ = true;
            } else {
                CombineClip(RegionOf(c.object->region, false), c.a);
            }
        }
        return;
    case Op::OffsetClipRegion:
        if (s_.clip && mappingValid_) {
            // The offset is given in logical units and taken as its device displacement, rounded
            // to whole pixels. Offsets past kCoordinateLimit are ignored.
            const QPointF d = toDevice_.map(QPointF(c.point.x, c.point.y)) - toDevice_.map(QPointF(0, 0));
            if (std::abs(d.x()) < kCoordinateLimit && std::abs(d.y()) < kCoordinateLimit) {
                s_.clip->translate(int(std::lround(d.x())), int(std::lround(d.y())));
                clipDirty_ = true;
            }
        }
        return;
    case Op::SelectClipPath: {
        // Uses path_ as it stands, ended or not, then clears it and leaves path mode.
        QPainterPath p = path_;
        ClampPath(p);
        p.setFillRule(s_.fillRule);
        QRegion region;
        // Each fill polygon is cut to RegionWindow and xored in. When the budget is spent the
        // region stays empty and is still combined with the clip.
        if (budget_ > 0 && Charge(QRectF(), 64.0 * p.elementCount())) {
            for (const QPolygonF& polygon : p.toFillPolygons()) {
                region ^= QRegion(ClipPolygon(polygon, RegionWindow()).toPolygon(),
                                  s_.fillRule);
            }
        }
        CombineClip(region, c.a);
        path_ = QPainterPath();
        inPath_ = false;
        return;
    }
    case Op::MoveTo:
        s_.current = QPointF(c.point.x, c.point.y);
        // Inside a path a move starts a new figure at the mapped point, so later "To" commands
        // continue from there.
        if (inPath_ && mappingValid_) path_.moveTo(toDevice_.map(s_.current));
        return;
    case Op::LineTo: {
        QPainterPath p(s_.current);
        p.lineTo(c.point.x, c.point.y);
        // continues joins the segment to the current figure of an open path rather than starting a
        // new one.
        Draw(p, false, true, true);
        s_.current = QPointF(c.point.x, c.point.y);
        return;
    }
    case Op::Polyline: case Op::Polygon: case Op::PolylineTo: {
        if (c.points.empty()) return;
        QPainterPath p;
        const bool to = c.op == Op::PolylineTo;
        p.moveTo(to ? s_.current : QPointF(c.points[0].x, c.points[0].y));
        for (std::size_t i = to ? 0 : 1; i < c.points.size(); ++i) p.lineTo(c.points[i].x, c.points[i].y);
        if (c.op == Op::Polygon) p.closeSubpath();
        // Only Polygon fills, and only the "To" form moves the current position, to its last
        // point.
        Draw(p, c.op == Op::Polygon, true, to);
        if (to) s_.current = QPointF(c.points.back().x, c.points.back().y);
        return;
    }
    case Op::PolyBezier: case Op::PolyBezierTo: {
        const bool to = c.op == Op::PolyBezierTo;
        if (c.points.empty()) return;
        QPainterPath p(to ? s_.current : QPointF(c.points[0].x, c.points[0].y));
        // After the start point, points go in threes (two control points and an end point).
        // Example: 7 points for PolyBezier make 2 curves; with 6, the last 2 are dropped.
        for (std::size_t i = to ? 0 : 1; i + 2 < c.points.size() + 0; i += 3) {
            p.cubicTo(c.points[i].x, c.points[i].y, c.points[i + 1].x, c.points[i + 1].y, c.points[i + 2].x,
                      c.points[i + 2].y);
        }
        Draw(p, false, true, to);
        if (to) s_.current = p.currentPosition();
        return;
    }
    case Op::PolyPolygon: case Op::PolyPolyline: {
        QPainterPath p;
        std::size_t at = 0;
        // Each count takes that many points as one figure. A zero or negative count, or one
        // running past the points, ends the list there.
        for (std::int32_t count : c.counts) {
            const auto n = static_cast<std::size_t>(std::max(count, 0));
            if (n == 0 || at + n > c.points.size()) break;
            p.moveTo(c.points[at].x, c.points[at].y);
            for (std::size_t i = 1; i < n; ++i) p.lineTo(c.points[at + i].x, c.points[at + i].y);
            if (c.op == Op::PolyPolygon) p.closeSubpath();
            at += n;
        }
        Draw(p, c.op == Op::PolyPolygon, true);
        return;
    }
    case Op::Rectangle: case Op::Ellipse: case Op::RoundRect: {
        const QRectF r = QRectF(QPointF(c.rect.left, c.rect.top), QPointF(c.rect.right, c.rect.bottom)).normalized();
        QPainterPath p;
        if (c.op == Op::Rectangle) p.addRect(r);
        else if (c.op == Op::Ellipse) p.addEllipse(r);
        else p.addRoundedRect(r, std::abs(c.a) / 2.0, std::abs(c.b) / 2.0);
        Draw(p, true, true);
        return;
    }
    case Op::Arc: case Op::Chord: case Op::Pie: case Op::ArcTo: {
        if (!mappingValid_) return;
        const QPainterPath p = ArcPath(c, c.op);
        if (p.isEmpty()) return;
        Draw(p, c.op == Op::Chord || c.op == Op::Pie, true, c.op == Op::ArcTo);
        if (c.op == Op::ArcTo) s_.current = p.currentPosition();
        return;
    }
    case Op::SetPixel: {
        if (!mappingValid_ || budget_ <= 0) return;
        const QPointF p = toDevice_.map(QPointF(c.point.x, c.point.y));
        // A point past the coordinate limit, or with the budget spent, is skipped. The pixel
        // covers the device pixel containing the mapped point, whatever the scale.
        if (std::abs(p.x()) > kCoordinateLimit || std::abs(p.y()) > kCoordinateLimit || !Charge(QRectF(p, QSizeF(1, 1)), 0)) return;
        ApplyClip();
        painter_.setTransform(base_);
        painter_.fillRect(QRectF(std::floor(p.x()), std::floor(p.y()), 1, 1), ToQColor(c.colour));
        return;
    }
    case Op::FillRegion: case Op::PaintRegion: case Op::FrameRegion: {
        if (!mappingValid_) return;
        const Region* region = nullptr;
        Object stock;
        std::uint32_t brushIndex = c.index;
        // An EMF record carries its region and names its brush in c.index. Otherwise c.a names the
        // region object and c.b the brush.
        if (file_.kind == Kind::Emf) {
            region = c.object ? &c.object->region : nullptr;
        } else {
            const Object* o = Lookup(static_cast<std::uint32_t>(c.a), stock);
            region = o != nullptr && o->kind == ObjectKind::Region ? &o->region : nullptr;
            brushIndex = static_cast<std::uint32_t>(c.b);
        }
        if (region == nullptr) return;
        // EMF regions are in reference-device pixels; other regions are logical.
        const QRegion device = RegionOf(*region, file_.kind != Kind::Emf);
        QPainterPath p;
        p.addRegion(device);
        Brush brush = s_.brush;
        if (c.op != Op::PaintRegion) {
            Object brushStock;
            const Object* b = Lookup(brushIndex, brushStock);
            if (b == nullptr || b->kind != ObjectKind::Brush) return;
            brush = b->brush;
        }
        if (c.op == Op::FrameRegion) {
            const Pen savedPen = s_.pen;
            // The frame draws with a zero-width pen in the brush colour, which MakePen makes 1
            // pixel wide. The selected pen is put back afterwards.
            s_.pen = Pen{0, 0, brush.colour, {}};
            DrawDevice(p, false, true);
            s_.pen = savedPen;
        } else {
            DrawDevice(p, true, false, &brush);
        }
        return;
    }
    case Op::Text: DrawText(c); return;
    case Op::Bitmap: DrawBitmap(c); return;
    case Op::BeginPath: inPath_ = true; path_ = QPainterPath(); return;
    case Op::EndPath: inPath_ = false; return;
    case Op::AbortPath: inPath_ = false; path_ = QPainterPath(); return;
    case Op::CloseFigure: if (inPath_) path_.closeSubpath(); return;
    // Paints only a path that has been ended. The path is discarded either way, so a second fill
    // has nothing to paint.
    case Op::FillPath: case Op::StrokePath: case Op::StrokeAndFillPath:
        if (!inPath_) {
            DrawDevice(path_, c.op != Op::StrokePath, c.op != Op::FillPath);
        }
        path_ = QPainterPath();
        return;
    }
    // Reached only by the mapping commands, which break out of the switch.
    UpdateTransform();
}

// Plays every command until the budget runs out, then puts the painter back. A target with no area
// draws nothing.
void Player::Run()
{
    if (target_.width() <= 0 || target_.height() <= 0) {
        return;
    }
    // The painter's state is put back by hand at the end: restoring a saved state whose
    // clip was replaced by a region leaves clip data behind in the raster engine.
    const QPainter::RenderHints hints = painter_.renderHints();
    const QPainter::CompositionMode mode = painter_.compositionMode();
    const QPen pen = painter_.pen();
    const QBrush brush = painter_.brush();
    const QFont font = painter_.font();
    // Shapes are drawn without smoothing, as the platform draws them: a one-pixel line
    // stays one pixel wide at any scale.
    painter_.setRenderHint(QPainter::Antialiasing, false);
    painter_.setRenderHint(QPainter::TextAntialiasing, true);
    UpdateTransform();
    for (const Command& c : file_.commands) {
        if (budget_ <= 0) {
            break;
        }
        // Each command costs 1, so even a file of commands that paint nothing ends when the budget
        // runs out.
        budget_ -= 1;
        Execute(c);
    }
    painter_.setTransform(base_);
    if (outerClip_) {
        painter_.setClipPath(*outerClip_);
    } else {
        painter_.setClipping(false);
    }
    // Clears every hint, then sets the saved ones, so hints the file turned on do not remain.
    painter_.setRenderHints(QPainter::RenderHints::fromInt(~0), false);
    painter_.setRenderHints(hints, true);
    painter_.setCompositionMode(mode);
    painter_.setPen(pen);
    painter_.setBrush(brush);
    painter_.setFont(font);
}

}  // namespace

// Draws the file into target, given in the painter's current coordinates. The painter's state is
// restored on return.
void PlayMetafile(const metafile::Metafile& file, QPainter& painter, const QRectF& target)
{
    Player(file, painter, target).Run();
}

}  // namespace zelba
