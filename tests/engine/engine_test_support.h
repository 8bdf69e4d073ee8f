// The engine tests' show: a test show and its archive in memory, played tick by tick into
// a frame recorder.
#pragma once

#include <QImage>

#include <string>

#include "player/engine/frame_recorder.h"
#include "player/engine/playback_engine.h"
#include "show/show_archive.h"
#include "support/test_show.h"

namespace zelba::test {

// A show of `sheets` sheets with solid pictures of distinct colours, no texts, fade-in
// and fade-out NONE, display time 1000 ms; the caller adjusts the model before Start().
class ShowFixture {
public:
    static constexpr int kWidth = 64;
    static constexpr int kHeight = 48;

    explicit ShowFixture(int sheets)
    {
        TestShowOptions options;
        options.sheets = sheets;
        options.pictureSize = QSize(kWidth, kHeight);
        BuildTestShow(options, engine.Show(), archive);
    }

    static QColor SheetColour(int index) { return test::SheetColour(index); }

    void AddPicture(const std::string& name, QColor colour)
    {
        AddSolidPicture(archive, name, QSize(kWidth, kHeight), colour);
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
