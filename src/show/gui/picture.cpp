#include "show/gui/picture.h"

#include <QBuffer>
#include <QByteArray>
#include <QFile>
#include <QImageReader>
#include <QPaintDevice>
#include <QPainter>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>
#include <new>

#include <sys/stat.h>

#include "show/gui/metafile_player.h"
#include "show/gui/png_scaled_decoder.h"
#include "show/gui/webp_scaled_decoder.h"
#include "show/jpeg_structure.h"
#include "show/metafile/metafile.h"
#include "show/picture_format.h"
#include "show/regular_file.h"
#include "show/show_archive.h"

namespace zelba {
namespace {

// The formats a show picture may have (PNG and WebP beyond the classic ones); the reader's
// own detection decides by content, so a file's name or a wrong extension does not matter.
bool IsShowPictureFormat(const QByteArray& format)
{
    return format == "bmp" || format == "dib" || format == "gif" || format == "jpeg" ||
           format == "jpg" || format == "png" || format == "webp";
}

// The reader's name for a format our own signature test recognises. Naming it spares the
// reader from loading every image plugin to ask each whether it knows the bytes, which is
// most of the first decode's time; other bytes are still left to the plugins to judge.
QByteArray ReaderFormat(const std::uint8_t* data, std::size_t size)
{
    switch (DetectPictureFormat(data, size)) {
    case PictureFormat::Bmp: return QByteArrayLiteral("bmp");
    case PictureFormat::Gif: return QByteArrayLiteral("gif");
    case PictureFormat::Jpeg: return QByteArrayLiteral("jpeg");
    case PictureFormat::Png: return QByteArrayLiteral("png");
    case PictureFormat::WebP: return QByteArrayLiteral("webp");
    case PictureFormat::Unknown:
    case PictureFormat::Wmf:
    case PictureFormat::Emf:
        break;
    }
    return {};
}

// Whether the reader would refuse to decode a picture of `natural` pixels at full size
// (32 bits a pixel against its allocation limit).
bool ExceedsAllocationLimit(QSize natural)
{
    const int limitMiB = QImageReader::allocationLimit();
    return limitMiB > 0 && natural.isValid() &&
           static_cast<qint64>(natural.width()) * natural.height() * 4 >
               static_cast<qint64>(limitMiB) * 1024 * 1024;
}

// The size a picture over the allocation limit is decoded to: the display size when one is
// asked for, else the natural size shrunk, aspect kept, to a quarter of the limit.
QSize WithinLimitSize(QSize natural, QSize displaySize)
{
    if (displaySize.isValid() && !displaySize.isEmpty()) {
        return displaySize;
    }
    const double pixels = static_cast<double>(QImageReader::allocationLimit()) * 1024 * 1024 / 16;
    const double scale = std::sqrt(pixels / (static_cast<double>(natural.width()) * natural.height()));
    return QSize(std::max(1, static_cast<int>(natural.width() * scale)),
                 std::max(1, static_cast<int>(natural.height() * scale)));
}

// The size the pixels of a picture of `natural` size are kept at for `displaySize` (none:
// its own size). Without a natural size a fitted display size is not known yet.
QSize DisplayTarget(QSize natural, QSize displaySize, DisplayFit fit)
{
    if (!displaySize.isValid() || displaySize.isEmpty()) {
        return {};
    }
    if (fit == DisplayFit::kExact) {
        return displaySize;
    }
    if (!natural.isValid() || natural.isEmpty()) {
        return {};
    }
    if (natural.width() <= displaySize.width() && natural.height() <= displaySize.height()) {
        return natural;
    }
    const QSize fitted = natural.scaled(displaySize, Qt::KeepAspectRatio);
    return QSize(std::max(1, fitted.width()), std::max(1, fitted.height()));
}

// What one decode may take, for any picture: the copy of its bytes (an archive entry, below
// 100 MB); for a progressive or multi-scan JPEG, its coefficient buffer at full size, which
// no output scaling shrinks (at most kMaxJpegCoefficientBytes, 256 MiB, refused above that
// before decoding); the decoded image, which the reader refuses above its allocation limit
// of 128 MiB (for a JPEG read to a display size, that is the output of its M/8 DCT
// scaling); and the display-size copy. Other JPEGs are decoded streaming, row by row.
bool WithinDecodeLimits(const QByteArray& format, const void* data, std::uint32_t size)
{
    if (format != "jpeg" && format != "jpg") {
        return true;
    }
    return WithinJpegDecodeLimits(ReadJpegStructure(static_cast<const std::uint8_t*>(data), size));
}

// Nearest-neighbour stretch of `source` into `target` on `surface`, clipped, written
// straight into the pixels: both 32-bit opaque and the painter untransformed and
// unclipped. Far quicker than the general scaled drawing for the squeezing transitions.
bool StretchDirect(QPainter& surface, const QImage& source, const QRect& target)
{
    QPaintDevice* device = surface.device();
    if (device == nullptr || device->devType() != QInternal::Image ||
        source.format() != QImage::Format_RGB32 || surface.hasClipping() ||
        !surface.transform().isIdentity() ||
        surface.compositionMode() != QPainter::CompositionMode_SourceOver || surface.opacity() != 1.0) {
        return false;
    }
    QImage& image = *static_cast<QImage*>(device);
    if (image.format() != QImage::Format_RGB32 && image.format() != QImage::Format_ARGB32_Premultiplied) {
        return false;
    }
    const QRect visible = target.intersected(image.rect());
    if (visible.isEmpty()) {
        return true;
    }
    const qint64 sourceWidth = source.width();
    const qint64 sourceHeight = source.height();
    std::vector<int> columns(static_cast<std::size_t>(visible.width()));
    for (int x = visible.left(); x <= visible.right(); ++x) {
        columns[static_cast<std::size_t>(x - visible.left())] =
            static_cast<int>((x - target.left()) * sourceWidth / target.width());
    }
    const bool sameWidth = target.width() == source.width();
    for (int y = visible.top(); y <= visible.bottom(); ++y) {
        const int sourceY = static_cast<int>((y - target.top()) * sourceHeight / target.height());
        const auto* from = reinterpret_cast<const QRgb*>(source.constScanLine(sourceY));
        auto* to = reinterpret_cast<QRgb*>(image.scanLine(y)) + visible.left();
        if (sameWidth) {
            std::memcpy(to, from + columns.front(), columns.size() * sizeof(QRgb));
        } else {
            for (std::size_t i = 0; i < columns.size(); ++i) {
                to[i] = from[columns[i]];
            }
        }
    }
    return true;
}

}  // namespace

PictureRectangle FittedRectangle(int areaWidth, int areaHeight, int margin, int pictureWidth,
                                 int pictureHeight)
{
    int offsetX = 0;
    int offsetY = 0;
    int newWidth = pictureWidth;
    int newHeight = pictureHeight;
    if (areaWidth <= 0 || areaHeight <= 0) {
        newWidth = 0;
        newHeight = 0;
    } else if (pictureWidth < areaWidth && pictureHeight < areaHeight) {
        offsetX = (areaWidth - pictureWidth) / 2;
        offsetY = (areaHeight - pictureHeight) / 2;
    } else {
        const double ratioW = static_cast<double>(pictureWidth) / areaWidth;
        const double ratioH = static_cast<double>(pictureHeight) / areaHeight;
        if (ratioW > ratioH) {
            newWidth = areaWidth;
            newHeight = static_cast<int>(pictureHeight / ratioW);
            offsetY = (areaHeight - newHeight) / 2;
        } else {
            newHeight = areaHeight;
            newWidth = ratioH > 0 ? static_cast<int>(pictureWidth / ratioH) : 0;
            offsetX = (areaWidth - newWidth) / 2;
        }
    }
    return {margin + offsetX, margin + offsetY, margin + offsetX + newWidth,
            margin + offsetY + newHeight};
}

bool CPicture::LoadFromMemory(const void* data, std::uint32_t size)
{
    return LoadFromMemory(data, size, QSize());
}

bool CPicture::LoadFromMemory(const void* data, std::uint32_t size, QSize displaySize, DisplayFit fit)
{
    if (data == nullptr && size > 0) {
        return false;
    }
    return Decode(data, size, displaySize, fit);
}

bool CPicture::LoadFromBytes(QByteArray bytes, QSize displaySize)
{
    return DecodeBytes(std::move(bytes), displaySize);
}

bool CPicture::Decode(const void* data, std::uint32_t size, QSize displaySize, DisplayFit fit)
{
    QByteArray bytes;
    try {
        bytes = QByteArray(static_cast<const char*>(data), static_cast<qsizetype>(size));
    } catch (const std::bad_alloc&) {
        fault_ = PictureFault::kTooLarge;
        Fail(kAllocationFailureText);
        return false;
    }
    return DecodeBytes(std::move(bytes), displaySize, fit);
}

bool CPicture::DecodeBytes(QByteArray bytes, QSize displaySize, DisplayFit fit)
{
    const void* data = bytes.constData();
    const auto size = static_cast<std::uint32_t>(bytes.size());
    image_ = QImage();
    metafile_.reset();
    naturalSize_ = QSize();
    fault_ = PictureFault::kNone;
    // Metafiles are recognised by content before any image reader is asked.
    if (metafile::RecogniseMetafile(static_cast<const std::uint8_t*>(data), size)) {
        DecodeMetafile(bytes.constData(), size, displaySize, fit);
        dataSize_ = size;
        ComputeSizes();
        return true;
    }
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer, ReaderFormat(static_cast<const std::uint8_t*>(data), size));
    reader.setDecideFormatFromContent(reader.format().isEmpty());
    if (size == 0 || !IsShowPictureFormat(reader.format())) {
        fault_ = PictureFault::kNotAPicture;
    } else if (!WithinDecodeLimits(reader.format(), data, size)) {
        fault_ = PictureFault::kTooLarge;
    } else {
        const QSize natural = reader.size();
        const QSize target = DisplayTarget(natural, displaySize, fit);
        // Decode a big picture straight to the display size where the decoder can scale
        // while decoding (JPEG does it by its DCT scaling); otherwise scale once below.
        if (target.isValid() && natural.isValid() &&
            (natural.width() > target.width() || natural.height() > target.height()) &&
            reader.supportsOption(QImageIOHandler::ScaledSize)) {
            reader.setScaledSize(target);
        }
        QImage decoded;
        // Qt's PNG and WebP readers refuse a picture over their allocation limit even when
        // asked for a scaled size; libpng and libwebp then stream it down to the wanted size.
        const bool streamed = (reader.format() == "png" || reader.format() == "webp") &&
                              ExceedsAllocationLimit(natural);
        if (streamed) {
            const auto* raw = static_cast<const unsigned char*>(data);
            const QSize wanted = WithinLimitSize(natural, target);
            decoded = reader.format() == "png" ? DecodePngScaled(raw, size, wanted)
                                               : DecodeWebPScaled(raw, size, wanted);
        }
        if ((streamed || reader.read(&decoded)) && !decoded.isNull()) {
            naturalSize_ = natural.isValid() ? natural : decoded.size();
            const QSize shown = target.isValid() ? target : DisplayTarget(decoded.size(), displaySize, fit);
            if (shown.isValid()) {
                if (decoded.size() != shown) {
                    decoded = decoded.scaled(shown, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
                }
                // Opaque 32-bit pixels blit to the frame without conversion.
                if (!decoded.isNull() && decoded.format() != QImage::Format_RGB32) {
                    decoded = decoded.hasAlphaChannel()
                                  ? decoded.convertToFormat(QImage::Format_ARGB32_Premultiplied)
                                  : decoded.convertToFormat(QImage::Format_RGB32);
                }
            }
            image_ = std::move(decoded);
            // Scaling or converting a decoded picture only fails for want of memory.
            fault_ = image_.isNull() ? PictureFault::kTooLarge : PictureFault::kNone;
        } else {
            // The reader refuses what its allocation limit does not allow; anything else it
            // cannot read is damaged.
            const QSize wanted = reader.scaledSize().isValid() ? reader.scaledSize() : natural;
            fault_ = streamed || ExceedsAllocationLimit(wanted) ? PictureFault::kTooLarge
                                                                : PictureFault::kDamaged;
        }
    }
    dataSize_ = size;
    ComputeSizes();
    return true;
}

// A metafile is parsed once and kept; with a display size it is also drawn once at that
// size, on transparent pixels, so that playing never replays its records.
void CPicture::DecodeMetafile(const void* data, std::uint32_t size, QSize displaySize, DisplayFit fit)
{
    metafile_ = metafile::ParseMetafile(static_cast<const std::uint8_t*>(data), size);
    // A file cut short, with a record that reads past its own end, or past the work budget
    // is no picture rather than part of one.
    if (metafile_ && metafile_->truncated) {
        metafile_.reset();
    }
    if (!metafile_) {
        fault_ = PictureFault::kDamaged;
        return;
    }
    naturalSize_ = QSize(metafile_->width, metafile_->height);
    const QSize target = DisplayTarget(naturalSize_, displaySize, fit);
    if (target.isValid()) {
        QImage raster(target, QImage::Format_ARGB32_Premultiplied);
        if (!raster.isNull()) {
            raster.fill(Qt::transparent);
            QPainter painter(&raster);
            PlayMetafile(*metafile_, painter, QRectF(QPointF(0, 0), QSizeF(target)));
            painter.end();
            image_ = std::move(raster);
        }
    }
}

void CPicture::ComputeSizes()
{
    loaded_ = false;
    if (dataSize_ == 0) {
        return;
    }
    if (image_.isNull() && !metafile_) {
        width_ = 0;
        height_ = 0;
        return;
    }
    // A picture's natural size is its pixel size (96 pixels per inch both ways).
    width_ = naturalSize_.width();
    height_ = naturalSize_.height();
    loaded_ = width_ >= 1 && height_ >= 1;
}

bool CPicture::LoadFromFile(const QString& path)
{
    return LoadFromFile(path, QSize());
}

bool CPicture::LoadFromFile(const QString& path, QSize displaySize, DisplayFit fit)
{
    loaded_ = false;
    Release();
    fault_ = PictureFault::kUnreadable;
    const RegularFile file(QFile::encodeName(path).toStdString());
    if (file.Fault() == RegularFileFault::kNotRegular) {
        fault_ = PictureFault::kNotAFile;
    }
    struct stat info {};
    if (!file.IsOpen() || ::fstat(file.Fd(), &info) != 0 || info.st_size < 0) {
        return false;
    }
    const auto length = static_cast<std::uint64_t>(info.st_size);
    if (length > ShowArchive::kMaxContentLength) {
        fault_ = PictureFault::kFileTooLarge;
        return false;
    }
    QByteArray block;
    try {
        block = QByteArray(static_cast<qsizetype>(length), Qt::Uninitialized);
    } catch (const std::bad_alloc&) {
        fault_ = PictureFault::kTooLarge;
        if (reporter_) {
            Fail(kAllocationFailureText);
        }
        return false;
    }
    // Exactly the length found at the open: a file that grows meanwhile is read no further.
    if (!file.ReadExactly(block.data(), length)) {
        return false;
    }
    // The block read is handed over whole: a big file is not held twice while it decodes.
    if (!DecodeBytes(std::move(block), displaySize, fit)) {
        return false;
    }
    sourcePath_ = path;
    return loaded_;
}

void CPicture::Release()
{
    fault_ = PictureFault::kNone;
    image_ = QImage();
    metafile_.reset();
    naturalSize_ = QSize();
    height_ = 0;
    width_ = 0;
    dataSize_ = 0;
    loaded_ = false;
}

bool CPicture::Render(QPainter* surface, int left, int top, int right, int bottom)
{
    if (surface == nullptr || (image_.isNull() && !metafile_)) {
        return false;
    }
    const int width = right - left;
    const int height = bottom - top;
    // A rectangle with no area, or an inverted one, shows nothing of the picture.
    if (width <= 0 || height <= 0) {
        return true;
    }
    if (image_.isNull()) {
        // A metafile without a display copy is drawn as vectors at the target's size.
        PlayMetafile(*metafile_, *surface, QRectF(left, top, width, height));
        return true;
    }
    const QRect target(left, top, width, height);
    if (width == image_.width() && height == image_.height()) {
        surface->drawImage(QPoint(left, top), image_);
    } else if (!surface->testRenderHint(QPainter::SmoothPixmapTransform) &&
               StretchDirect(*surface, image_, target)) {
        // drawn
    } else {
        surface->drawImage(target, image_);
    }
    return true;
}

bool CPicture::DrawFitted(QPainter* surface, int left, int top, int right, int bottom)
{
    const PictureRectangle r = FittedRectangle(right - left, bottom - top, 1, width_, height_);
    return Render(surface, r.left, r.top, r.right, r.bottom);
}

void CPicture::Fail(const char* text)
{
    errorText_ = text;
    if (reporter_) {
        reporter_(errorText_);
    }
}

}  // namespace zelba
