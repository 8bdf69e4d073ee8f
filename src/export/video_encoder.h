// VideoEncoder: writes frames (and optionally a stereo sound track) into a video file
// through FFmpeg's libraries: H.264 + AAC in MP4, VP9 + Opus in WebM. Frames are taken as
// 32-bit RGB images of the size given at opening. The encoders need an even width and
// height: an odd one gets one more column or row repeating the last, since a colour
// there would bleed into the frame's edge through the shared colour samples of 4:2:0.
#pragma once

#include <QImage>
#include <QSize>

#include <memory>
#include <optional>
#include <string>

namespace zelba {

enum class VideoContainer { kMp4, kWebm };

// The container for a file name by its extension (case-insensitive), if any.
std::optional<VideoContainer> ContainerForFileName(const std::string& fileName);

// FFmpeg's names of the encoders to use.
struct EncoderNames {
    std::string video;
    std::string sound;
};

// The encoders for `container`: those `chosen` names, and for a name left empty the
// container's own (libx264 and aac for MP4, libvpx-vp9 and libopus for WebM).
EncoderNames EncodersFor(VideoContainer container, const EncoderNames& chosen = {});

// Nothing when FFmpeg's libraries have the video encoder, and the sound encoder too when
// the video has sound; else which one they lack.
std::optional<std::string> FindMissingEncoder(const EncoderNames& names, bool withSound);

struct VideoEncoderSettings {
    VideoContainer container = VideoContainer::kMp4;
    EncoderNames encoders;     // empty names: the container's own
    QSize frameSize;           // the images' size
    int framesPerSecond = 25;
    bool withSound = false;    // a stereo track at kSoundRate
};

// Seconds spent in each step, for the progress and the benchmarks.
struct EncodingTimes {
    double convertingS = 0;  // RGB to YUV
    double encodingS = 0;    // video and sound encoders, and writing the file
};

class VideoEncoder {
public:
    static constexpr int kSoundRate = 48000;
    static constexpr int kSoundChannels = 2;

    VideoEncoder();
    ~VideoEncoder();
    VideoEncoder(const VideoEncoder&) = delete;
    VideoEncoder& operator=(const VideoEncoder&) = delete;

    // Opens `path` for writing. Nothing on success, else what went wrong.
    std::optional<std::string> Open(const std::string& path, const VideoEncoderSettings& settings);
    // The next frame, shown for 1 / framesPerSecond. `sameAsLast`: the picture did not
    // change, so the last converted one is sent again.
    std::optional<std::string> AddFrame(const QImage& frame, bool sameAsLast = false);
    // Interleaved float samples (kSoundChannels per sample frame) following those
    // added before; sound beyond the last video frame's end is dropped at Finish.
    std::optional<std::string> AddSound(const float* samples, int sampleFrames);
    // Flushes the encoders and completes the file.
    std::optional<std::string> Finish();
    // The video's size (the frame size rounded up to even numbers).
    QSize EncodedSize() const;
    const EncodingTimes& Times() const { return times_; }

private:
    struct State;
    std::unique_ptr<State> state_;
    EncodingTimes times_;
};

}  // namespace zelba
