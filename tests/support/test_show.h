// Test shows for every test that needs one: solid pictures as file bytes, a show model
// with one picture per sheet in its archive, and the archive file written with the
// project's own writer.
#pragma once

#include <QBuffer>
#include <QByteArray>
#include <QColor>
#include <QImage>
#include <QImageWriter>

#include <string>

#include "show/show_archive.h"
#include "show/show_model.h"

namespace zelba::test {

inline QByteArray EncodePicture(const QImage& image, const char* format = "bmp", int quality = -1)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, format);
    writer.setQuality(quality);
    writer.write(image);
    return bytes;
}

inline QImage SolidImage(int width, int height, QColor colour)
{
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(colour);
    return image;
}

// Adds a solid picture of `size` and `colour` to `archive` under `name`.
inline bool AddSolidPicture(ShowArchive& archive, const std::string& name, QSize size, QColor colour)
{
    const QByteArray bytes = EncodePicture(SolidImage(size.width(), size.height(), colour));
    return archive.AddMemory(name, bytes.constData(), static_cast<std::size_t>(bytes.size()));
}

// What a test show is made of; the defaults give a small show that plays.
struct TestShowOptions {
    int sheets = 1;
    QSize pictureSize{64, 48};
    int windowWidth = 320;
    int windowHeight = 240;
    int delayMs = 1000;
    int termination = 0;  // AUTOEXIT
    int loop = 0;
};

// The colour of sheet `index`'s picture: distinct for neighbouring sheets.
inline QColor SheetColour(int index)
{
    return QColor::fromHsv((index * 47) % 360, 255, 200);
}

// Resets `show` to a show of `options`: version "010007", a blue background, and per sheet a
// solid picture "sheetN.bmp" of SheetColour(N), no texts, fades NONE. The pictures are
// added to `archive`.
inline void BuildTestShow(const TestShowOptions& options, ShowModel& show, ShowArchive& archive)
{
    show.Reset();
    show.version = "010007";
    show.windowWidth = options.windowWidth;
    show.windowHeight = options.windowHeight;
    show.backgroundColour = MakeColour(0, 0, 255);
    show.termination = options.termination;
    show.loop = options.loop;
    for (int i = 0; i < options.sheets; ++i) {
        SheetRecord& sheet = show.sheets[static_cast<std::size_t>(i)];
        sheet.imageFile = "sheet" + std::to_string(i) + ".bmp";
        sheet.delay = options.delayMs;
        sheet.fadeSpeed = 1;
        AddSolidPicture(archive, sheet.imageFile, options.pictureSize, SheetColour(i));
    }
}

// Adds the show's description to `archive` (unless `withDescription` is false) and writes
// the archive to `path`. Returns whether the file was written.
inline bool WriteShowArchive(ShowModel& show, ShowArchive& archive, const std::string& path,
                             bool withDescription = true)
{
    if (withDescription) {
        std::size_t length = 0;
        const char* text = show.BuildText("ZELBA.INI", "/nowhere", length);
        if (!archive.AddMemory("ZELBA.INI", text, length)) {
            return false;
        }
    }
    if (!archive.OpenForWrite(path, "010007")) {
        return false;
    }
    archive.WriteAll();
    return archive.Close();
}

}  // namespace zelba::test
