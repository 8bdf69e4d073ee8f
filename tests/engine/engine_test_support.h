// Fixtures for the engine tests: pictures as file bytes, a show built in memory with its
// archive, played into a frame recorder.
#pragma once

#include <QBuffer>
#include <QByteArray>
#include <QImage>
#include <QImageWriter>
#include <QPainter>

#include <string>
#include <vector>

#include "player/engine/frame_recorder.h"
#include "player/engine/playback_engine.h"
#include "show/show_archive.h"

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

// A show of `sheets` sheets with solid pictures of distinct colours, no texts, fade-in
// and fade-out NONE, display time 1000 ms; the caller adjusts the model before Start().
class ShowFixture {
public:
    static constexpr int kWidth = 64;
    static constexpr int kHeight = 48;

    explicit ShowFixture(int sheets)
    {
        ShowModel& show = engine.Show();
        show.Reset();
        show.version = "010007";
        show.backgroundColour = MakeColour(0, 0, 255);
        show.termination = 0;
        show.loop = 0;
        for (int i = 0; i < sheets; ++i) {
            SheetRecord& sheet = show.sheets[static_cast<std::size_t>(i)];
            sheet.imageFile = "sheet" + std::to_string(i) + ".bmp";
            sheet.delay = 1000;
            sheet.fadeSpeed = 1;
            AddPicture(sheet.imageFile, SheetColour(i));
        }
    }

    static QColor SheetColour(int index) { return QColor::fromHsv((index * 47) % 360, 255, 200); }

    void AddPicture(const std::string& name, QColor colour)
    {
        const QByteArray bytes = EncodePicture(SolidImage(kWidth, kHeight, colour));
        archive.AddMemory(name, bytes.constData(), static_cast<std::size_t>(bytes.size()));
    }

    SheetRecord& Sheet(int index) { return engine.Show().sheets[static_cast<std::size_t>(index)]; }

    // Loads, configures and rewinds the engine. Returns whether the show is playable.
    bool Start(QSize area = QSize(kWidth, kHeight))
    {
        engine.SetArchive(&archive);
        engine.SetLoaded(!engine.Show().version.empty());
        const bool playable = engine.Configure(QRect(QPoint(0, 0), area), 0, 0, &window, 40);
        engine.Rewind();
        return playable;
    }

    // Ticks at 40 ms intervals from the last tick time; returns Tick's result.
    bool Next()
    {
        time = static_cast<int>(static_cast<unsigned>(time) + 40u);  // wraps like a tick counter
        return engine.Tick(time);
    }

    // Ticks until the engine is in `state` (true) or `limit` ticks have passed (false).
    bool RunUntilState(EngineState state, int limit = 2000)
    {
        for (int i = 0; i < limit; ++i) {
            if (engine.State() == state) {
                return true;
            }
            Next();
        }
        return engine.State() == state;
    }

    ShowArchive archive;
    PlaybackEngine engine;
    FrameRecorder window{engine, QSize(kWidth, kHeight), Qt::magenta};
    int time = 10000;
};

}  // namespace zelba::test
