// CPicture: a picture decoded from the bytes of a BMP, GIF, JPEG, PNG or WebP file, or a
// WMF or EMF metafile, drawn stretched into a rectangle (Render) or fitted and centred
// (DrawFitted).
#pragma once

#include <QByteArray>
#include <QImage>
#include <QSize>
#include <QString>

#include <cstdint>
#include <memory>
#include <string>
#include <utility>

#include "show/memory_block.h"
#include "show/metafile/metafile.h"

class QPainter;

namespace zelba {

// A rectangle by its edges; right and bottom are exclusive.
struct PictureRectangle {
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;
    int Width() const { return right - left; }
    int Height() const { return bottom - top; }
    bool operator==(const PictureRectangle&) const = default;
};

// Where a picture of w x h lands in an area of W x H with a margin: at its own size and
// centred when it is strictly smaller both ways, else scaled down to fill the width or
// the height, centred the other way. Offsets truncate toward zero.
PictureRectangle FittedRectangle(int areaWidth, int areaHeight, int margin, int pictureWidth,
                                 int pictureHeight);

// Why the last load left no picture.
enum class PictureFault {
    kNone,         // a picture was decoded (or nothing was loaded yet)
    kUnreadable,   // the file could not be opened or read whole
    kNotAFile,     // a named pipe, a device or a socket: never read, it may block or never end
    kFileTooLarge, // a file longer than an archive entry can be
    kNotAPicture,  // the bytes are in no picture format a show may hold
    kDamaged,      // a picture format whose data is corrupt or cut short
    kTooLarge,     // more pixels, or more memory, than a decode may take
};

// How a display size given to a load is met.
enum class DisplayFit {
    kExact,   // the pixels are kept at exactly the display size (drawn stretched to it)
    kWithin,  // at the largest size within it that keeps the picture's aspect, never enlarged
};

class CPicture {
public:
    static constexpr const char* kAllocationFailureText = "Can not allocate enough memory\t";
    static constexpr const char* kReportCaption = "CPicture Error";

    CPicture() = default;
    CPicture& operator=(const CPicture&) = delete;
    CPicture(CPicture&&) noexcept = default;
    CPicture& operator=(CPicture&&) noexcept = default;

    // Decodes `size` bytes at `data` (copied; trailing padding is harmless). False only when
    // the bytes cannot be taken; bytes that are no picture give true with Loaded() false.
    bool LoadFromMemory(const void* data, std::uint32_t size);
    // Same, but keeps the pixels only as a smooth-scaled copy for `displaySize` (met as `fit`
    // says), decoded straight to about that size where the decoder can (JPEG), so a
    // camera-size picture is never held whole and never has to be rescaled while it is
    // drawn. The natural size stays the picture's own.
    bool LoadFromMemory(const void* data, std::uint32_t size, QSize displaySize,
                        DisplayFit fit = DisplayFit::kExact);
    // The same with bytes the picture takes over instead of copying (a big entry read
    // from the archive is then held once, not twice, while it is decoded).
    bool LoadFromBytes(QByteArray bytes, QSize displaySize);
    // Reads the whole file and decodes it; the result is the loaded flag (false when the
    // file cannot be opened or read completely). Only a regular file no longer than an
    // archive entry is read, as an archive entry would be: a pipe or a device is refused
    // without waiting and without reading.
    bool LoadFromFile(const QString& path);
    bool LoadFromFile(const QString& path, QSize displaySize, DisplayFit fit = DisplayFit::kExact);
    void Release();
    // A second holder of this picture: the decoded pixels are shared, not copied (they are
    // only read, and a load into either holder replaces its own).
    CPicture SharedCopy() const { return CPicture(*this); }

    // Draws the whole picture stretched to exactly (left, top)-(right, bottom), clipped to
    // the surface; an empty or inverted rectangle draws nothing. False without a surface or
    // without a picture.
    bool Render(QPainter* surface, int left, int top, int right, int bottom);
    // Draws into FittedRectangle(right - left, bottom - top, 1, Width(), Height()),
    // measured from the surface's origin.
    bool DrawFitted(QPainter* surface, int left, int top, int right, int bottom);

    // Natural size in pixels (0 without a picture).
    int Width() const { return width_; }
    int Height() const { return height_; }
    bool Loaded() const { return loaded_; }
    std::uint32_t DataSize() const { return dataSize_; }
    const std::string& ErrorText() const { return errorText_; }
    // Why the last load gave no picture; kNone after one that did.
    PictureFault Fault() const { return fault_; }
    const QString& SourcePath() const { return sourcePath_; }
    // The decoded pixels: the display copy when one was asked for. A metafile has pixels
    // only when loaded with a display size: it is drawn once at that size.
    const QImage& Image() const { return image_; }
    // The parsed metafile, when the picture is one (shared between copies, never changed).
    const std::shared_ptr<const metafile::Metafile>& Metafile() const { return metafile_; }

    // Failures are handed to `reporter` as text (none by default); a program shows them in
    // a message box captioned kReportCaption.
    void SetFailureReporter(MessageReporter reporter) { reporter_ = std::move(reporter); }
    bool ReportsFailures() const { return static_cast<bool>(reporter_); }

private:
    CPicture(const CPicture&) = default;  // SharedCopy only

    bool Decode(const void* data, std::uint32_t size, QSize displaySize, DisplayFit fit);
    bool DecodeBytes(QByteArray bytes, QSize displaySize, DisplayFit fit = DisplayFit::kExact);
    void DecodeMetafile(const void* data, std::uint32_t size, QSize displaySize, DisplayFit fit);
    void ComputeSizes();
    void Fail(const char* text);

    MessageReporter reporter_;
    std::string errorText_;
    PictureFault fault_ = PictureFault::kNone;
    std::uint32_t dataSize_ = 0;
    QImage image_;
    std::shared_ptr<const metafile::Metafile> metafile_;
    QSize naturalSize_;
    int height_ = 0;
    int width_ = 0;
    bool loaded_ = false;
    QString sourcePath_;
};

}  // namespace zelba
