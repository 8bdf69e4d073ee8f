/*
 * Encodes RGB frames and an optional stereo float track into an MP4 or WebM file through
 * libavformat, libavcodec, libswscale and libswresample. Open builds all contexts into a private
 * State and writes the header. AddFrame converts each image to YUV 4:2:0, sends it to the video
 * encoder, then encodes whatever sound AddSound has queued, in whole encoder frames. Finish trims
 * the queued sound to the picture's length, flushes the sound and then the video encoder, writes
 * the trailer and closes the file. Open must succeed before the other calls, which use the State
 * it made, and every step reports failure as a message string.
 */
#include "export/video_encoder.h"

extern "C" {
#include <libavutil/opt.h>
}

#include <algorithm>
#include <chrono>
#include <cstring>
#include <vector>

#include "export/libav_pointers.h"
#include "export/libav_text.h"

namespace zelba {
namespace {

double SecondsSince(std::chrono::steady_clock::time_point start)
{
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}



// Rounds up to even: 641 becomes 642, and 640 stays 640.
int EvenUp(int value)
{
    return value + (value & 1);
}

}  // namespace

std::optional<VideoContainer> ContainerForFileName(const std::string& fileName)
{
    // The last dot counts, so "show.tar.mp4" gives "mp4"; a name without a dot has no container.
    const std::size_t dot = fileName.rfind('.');
    if (dot == std::string::npos) {
        return std::nullopt;
    }
    std::string extension = fileName.substr(dot + 1);
    std::transform(extension.begin(), extension.end(), extension.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    if (extension == "mp4") {
        return VideoContainer::kMp4;
    }
    if (extension == "webm") {
        return VideoContainer::kWebm;
    }
    return std::nullopt;
}

EncoderNames EncodersFor(VideoContainer container, const EncoderNames& chosen)
{
    // Only empty names are filled in; names the caller chose are kept whatever the container.
    const bool mp4 = container == VideoContainer::kMp4;
    EncoderNames names = chosen;
    if (names.video.empty()) {
        names.video = mp4 ? "libx264" : "libvpx-vp9";
    }
    if (names.sound.empty()) {
        names.sound = mp4 ? "aac" : "libopus";
    }
    return names;
}

std::optional<std::string> FindMissingEncoder(const EncoderNames& names, bool withSound)
{
    const auto missing = [](const char* kind, const std::string& name) {
        return std::string("the ") + kind + " encoder " + name +
               " is not available: this system's FFmpeg libraries (libavcodec) were built without it";
    };
    if (avcodec_find_encoder_by_name(names.video.c_str()) == nullptr) {
        return missing("video", names.video);
    }
    // The sound encoder is looked up only when the video has sound, so its absence does not block
    // silent videos.
    if (withSound && avcodec_find_encoder_by_name(names.sound.c_str()) == nullptr) {
        return missing("sound", names.sound);
    }
    return std::nullopt;
}

// Holds everything Open creates; it lives until the next Open or the encoder's destruction, and
// its smart pointers release the libav objects.
struct VideoEncoder::State {
    AVFormatContext* format = nullptr;
    bool fileOpen = false;
    bool headerWritten = false;
    CodecPtr video;
    CodecPtr sound;
    AVStream* videoStream = nullptr;
    AVStream* soundStream = nullptr;
    FramePtr picture;     // the converted frame, in the video encoder's format
    FramePtr soundFrame;  // one sound encoder frame
    PacketPtr packet{av_packet_alloc()};
    ScalePtr scale;
    ResamplePtr resample;
    QImage padded;  // the frame with its even-size padding
    QSize frameSize;
    // Counts the video frames sent, and is also the next picture's pts, since the video time base
    // is one frame.
    std::int64_t framesAdded = 0;
    std::vector<float> pendingSound;  // interleaved, not yet encoded
    // Sample frames given to the sound encoder so far; this is the next sound frame's pts in the
    // 1/48000 time base.
    std::int64_t soundSamplesSent = 0;
    int framesPerSecond = 25;

    // The output handle is closed here only while it is still open. Finish closes it itself and
    // clears fileOpen, so it is not closed twice.
    ~State()
    {
        if (format != nullptr) {
            if (fileOpen) {
                avio_closep(&format->pb);
            }
            avformat_free_context(format);
        }
    }

    // Sends `frame` (null: flush) and writes out every packet the encoder has ready.
    std::optional<std::string> Encode(AVCodecContext* codec, AVStream* stream, const AVFrame* frame)
    {
        // A null frame puts the encoder into draining mode, after which the loop writes every
        // remaining packet until AVERROR_EOF.
        int result = avcodec_send_frame(codec, frame);
        if (result < 0) {
            return "encoding failed: " + LibavErrorText(result);
        }
        for (;;) {
            result = avcodec_receive_packet(codec, packet.get());
            // EAGAIN means the encoder needs another frame before more packets come; EOF ends a
            // flush.
            if (result == AVERROR(EAGAIN) || result == AVERROR_EOF) {
                return std::nullopt;
            }
            if (result < 0) {
                return "encoding failed: " + LibavErrorText(result);
            }
            // Packets carry the codec's time base, but the muxer may set the stream's own in
            // avformat_write_header, so timestamps are rescaled before writing.
            av_packet_rescale_ts(packet.get(), codec->time_base, stream->time_base);
            packet->stream_index = stream->index;
            result = av_interleaved_write_frame(format, packet.get());
            if (result < 0) {
                return "cannot write the video file: " + LibavErrorText(result);
            }
        }
    }

    // Encodes the pending sound in whole encoder frames; at the end also the last part.
    std::optional<std::string> EncodePendingSound(bool final)
    {
        // An encoder with no fixed frame size reports 0 and gets 1024-sample frames, the same size
        // soundFrame's buffer was made for.
        const int frameSamples = sound->frame_size > 0 ? sound->frame_size : 1024;
        std::size_t offset = 0;
        for (;;) {
            const std::size_t available = (pendingSound.size() - offset) / kSoundChannels;
            // Worked example with frameSamples 1024 and 2500 sample frames pending: a normal call
            // encodes two frames and keeps the last 452 for later, while a final call also sends
            // those 452 as a short third frame.
            if (available == 0 || (!final && available < static_cast<std::size_t>(frameSamples))) {
                break;
            }
            const int count = static_cast<int>(std::min<std::size_t>(available, static_cast<std::size_t>(frameSamples)));
            // The encoder may still hold a reference to the previous buffer, so a new one is made
            // if needed before it is written to.
            if (const int result = av_frame_make_writable(soundFrame.get()); result < 0) {
                return "encoding failed: " + LibavErrorText(result);
            }
            soundFrame->nb_samples = count;
            const auto* input = reinterpret_cast<const std::uint8_t*>(pendingSound.data() + offset);
            // Only the sample format and layout change here, from interleaved float to the
            // encoder's format; both rates are kSoundRate.
            const int converted = swr_convert(resample.get(), soundFrame->data, count, &input, count);
            if (converted < 0) {
                return "sound conversion failed: " + LibavErrorText(converted);
            }
            soundFrame->pts = soundSamplesSent;
            soundSamplesSent += count;
            offset += static_cast<std::size_t>(count) * kSoundChannels;
            if (auto fault = Encode(sound.get(), soundStream, soundFrame.get())) {
                return fault;
            }
        }
        // Erasing once after the loop, not per frame, leaves the leftover samples at the front for
        // the next call.
        pendingSound.erase(pendingSound.begin(), pendingSound.begin() + static_cast<std::ptrdiff_t>(offset));
        return std::nullopt;
    }
};

VideoEncoder::VideoEncoder() = default;
VideoEncoder::~VideoEncoder() = default;

QSize VideoEncoder::EncodedSize() const
{
    // Before any Open there is no size to report.
    if (!state_) {
        return {};
    }
    return QSize(EvenUp(state_->frameSize.width()), EvenUp(state_->frameSize.height()));
}

std::optional<std::string> VideoEncoder::Open(const std::string& path, const VideoEncoderSettings& settings)
{
    // The libraries' own chatter stays off the terminal; faults come back as messages.
    av_log_set_level(AV_LOG_ERROR);
    // Each Open starts from a fresh State; the previous one and its file are released here.
    state_ = std::make_unique<State>();
    State& s = *state_;
    // Stored first because EncodedSize, called further down, reads the size from the State.
    s.frameSize = settings.frameSize;
    s.framesPerSecond = settings.framesPerSecond;
    if (settings.frameSize.width() < 1 || settings.frameSize.height() < 1) {
        return "the show area is empty";
    }
    const bool mp4 = settings.container == VideoContainer::kMp4;
    const EncoderNames encoders = EncodersFor(settings.container, settings.encoders);
    if (auto missing = FindMissingEncoder(encoders, settings.withSound)) {
        return missing;
    }
    const char* videoName = encoders.video.c_str();
    const char* soundName = encoders.sound.c_str();
    const AVCodec* videoCodec = avcodec_find_encoder_by_name(videoName);
    const AVCodec* soundCodec = settings.withSound ? avcodec_find_encoder_by_name(soundName) : nullptr;
    // The muxer is chosen by short name, not by the path's extension.
    if (avformat_alloc_output_context2(&s.format, nullptr, mp4 ? "mp4" : "webm", path.c_str()) < 0 || s.format == nullptr) {
        return "the video file format is not available";
    }

    // Odd sizes grow by one: a 641 x 481 show area is encoded as 642 x 482.
    const QSize encoded = EncodedSize();
    s.video.reset(avcodec_alloc_context3(videoCodec));
    AVCodecContext* video = s.video.get();
    video->width = encoded.width();
    video->height = encoded.height();
    video->pix_fmt = AV_PIX_FMT_YUV420P;
    // One tick per frame, so frame indexes serve directly as timestamps.
    video->time_base = AVRational{1, settings.framesPerSecond};
    video->framerate = AVRational{settings.framesPerSecond, 1};
    // A keyframe at least every ten seconds: 250 frames at 25 fps.
    video->gop_size = settings.framesPerSecond * 10;
    video->colorspace = AVCOL_SPC_SMPTE170M;
    video->color_primaries = AVCOL_PRI_SMPTE170M;
    video->color_trc = AVCOL_TRC_SMPTE170M;
    video->color_range = AVCOL_RANGE_MPEG;
    // As many encoder threads as the machine has cores: libavcodec's own default is one.
    video->thread_count = 0;
    // Containers that store codec headers once in the file header need this flag set before
    // avcodec_open2.
    if (s.format->oformat->flags & AVFMT_GLOBALHEADER) {
        video->flags |= AV_CODEC_FLAG_GLOBAL_HEADER;
    }
    if (mp4) {
        // These are the encoder's private options; av_opt_set leaves an option the encoder lacks
        // unset and returns an error that is not looked at.
        av_opt_set(video->priv_data, "preset", "veryfast", 0);
        av_opt_set(video->priv_data, "crf", "20", 0);
    } else {
        // Constant quality; the real-time deadline keeps VP9 fast enough for long shows.
        video->bit_rate = 0;
        av_opt_set(video->priv_data, "crf", "30", 0);
        av_opt_set(video->priv_data, "deadline", "realtime", 0);
        av_opt_set(video->priv_data, "cpu-used", "8", 0);
        av_opt_set(video->priv_data, "row-mt", "1", 0);
    }
    int result = avcodec_open2(video, videoCodec, nullptr);
    if (result < 0) {
        return std::string("cannot start the video encoder ") + videoName + ": " + LibavErrorText(result);
    }
    s.videoStream = avformat_new_stream(s.format, nullptr);
    // The stream's parameters are copied from the opened encoder, so they include the headers it
    // produced.
    if (s.videoStream == nullptr || avcodec_parameters_from_context(s.videoStream->codecpar, video) < 0) {
        return "cannot add the video stream";
    }
    // This is only the requested time base; avformat_write_header may replace it, which Encode's
    // rescaling allows for.
    s.videoStream->time_base = video->time_base;
    s.videoStream->avg_frame_rate = video->framerate;

    if (soundCodec != nullptr) {
        s.sound.reset(avcodec_alloc_context3(soundCodec));
        AVCodecContext* sound = s.sound.get();
        sound->sample_rate = kSoundRate;
        av_channel_layout_default(&sound->ch_layout, kSoundChannels);
        // The encoder's first listed sample format, so the resampler converts into one it accepts;
        // FLTP is used when it lists none.
        sound->sample_fmt = soundCodec->sample_fmts != nullptr ? soundCodec->sample_fmts[0] : AV_SAMPLE_FMT_FLTP;
        sound->bit_rate = 160000;
        sound->time_base = AVRational{1, kSoundRate};
        if (s.format->oformat->flags & AVFMT_GLOBALHEADER) {
            sound->flags |= AV_CODEC_FLAG_GLOBAL_HEADER;
        }
        result = avcodec_open2(sound, soundCodec, nullptr);
        if (result < 0) {
            return std::string("cannot start the sound encoder ") + soundName + ": " + LibavErrorText(result);
        }
        s.soundStream = avformat_new_stream(s.format, nullptr);
        if (s.soundStream == nullptr || avcodec_parameters_from_context(s.soundStream->codecpar, sound) < 0) {
            return "cannot add the sound stream";
        }
        s.soundStream->time_base = sound->time_base;
        SwrContext* resample = nullptr;
        AVChannelLayout layout;
        av_channel_layout_default(&layout, kSoundChannels);
        // Output is the encoder's layout and format, and input is the interleaved float stereo
        // AddSound queues, both at kSoundRate.
        if (swr_alloc_set_opts2(&resample, &sound->ch_layout, sound->sample_fmt, kSoundRate, &layout,
                                AV_SAMPLE_FMT_FLT, kSoundRate, 0, nullptr) < 0 ||
            swr_init(resample) < 0) {
            swr_free(&resample);
            return "cannot set up the sound conversion";
        }
        s.resample.reset(resample);
        s.soundFrame.reset(av_frame_alloc());
        s.soundFrame->format = sound->sample_fmt;
        av_channel_layout_copy(&s.soundFrame->ch_layout, &sound->ch_layout);
        s.soundFrame->sample_rate = kSoundRate;
        // The buffer holds one full encoder frame; EncodePendingSound never sets nb_samples above
        // this.
        s.soundFrame->nb_samples = sound->frame_size > 0 ? sound->frame_size : 1024;
        if (av_frame_get_buffer(s.soundFrame.get(), 0) < 0) {
            return "out of memory";
        }
    }

    s.picture.reset(av_frame_alloc());
    s.picture->format = AV_PIX_FMT_YUV420P;
    s.picture->width = encoded.width();
    s.picture->height = encoded.height();
    if (av_frame_get_buffer(s.picture.get(), 0) < 0) {
        return "out of memory";
    }
    // Same size in and out, so only the pixel format changes. BGRA is the byte order of Qt's
    // 32-bit RGB pixels on little-endian machines.
    s.scale.reset(sws_getContext(encoded.width(), encoded.height(), AV_PIX_FMT_BGRA, encoded.width(),
                                 encoded.height(), AV_PIX_FMT_YUV420P, SWS_BICUBIC, nullptr, nullptr, nullptr));
    if (!s.scale) {
        return "cannot set up the picture conversion";
    }
    // The padding image exists only for odd sizes; AddFrame uses its presence to decide whether to
    // pad.
    if (encoded != settings.frameSize) {
        s.padded = QImage(encoded, QImage::Format_RGB32);
    }

    // fileOpen is set right after, so the destructor closes the handle if a later step fails.
    result = avio_open(&s.format->pb, path.c_str(), AVIO_FLAG_WRITE);
    if (result < 0) {
        return "cannot write " + path + ": " + LibavErrorText(result);
    }
    s.fileOpen = true;
    AVDictionary* options = nullptr;
    if (mp4) {
        // faststart rewrites the finished MP4 with its index at the front, so playback can start
        // before the whole file is read.
        av_dict_set(&options, "movflags", "+faststart", 0);
    }
    result = avformat_write_header(s.format, &options);
    av_dict_free(&options);
    if (result < 0) {
        return "cannot write " + path + ": " + LibavErrorText(result);
    }
    s.headerWritten = true;
    return std::nullopt;
}

std::optional<std::string> VideoEncoder::AddFrame(const QImage& frame, bool sameAsLast)
{
    State& s = *state_;
    auto start = std::chrono::steady_clock::now();
    // An unchanged picture reuses the YUV frame already converted. The first frame is always
    // converted, since nothing has been converted yet.
    if (!sameAsLast || s.framesAdded == 0) {
        if (frame.size() != s.frameSize) {
            return "a frame has the wrong size";
        }
        // RGB32 and ARGB32 share the 32-bit layout swscale reads, so only other formats are
        // converted.
        const QImage rgb = frame.format() == QImage::Format_RGB32 || frame.format() == QImage::Format_ARGB32
                               ? frame
                               : frame.convertToFormat(QImage::Format_RGB32);
        const QImage* source = &rgb;
        if (!s.padded.isNull()) {
            const std::size_t rowBytes = static_cast<std::size_t>(rgb.width()) * 4;
            for (int y = 0; y < s.padded.height(); ++y) {
                // Rows past the image repeat its last row: with 481 rows, padded row 481 copies
                // row 480.
                const int from = std::min(y, rgb.height() - 1);
                auto* row = reinterpret_cast<QRgb*>(s.padded.scanLine(y));
                // rowBytes covers only the image's own width, so the extra column is filled
                // separately below.
                std::memcpy(row, rgb.constScanLine(from), rowBytes);
                if (s.padded.width() > rgb.width()) {
                    row[rgb.width()] = row[rgb.width() - 1];
                }
            }
            source = &s.padded;
        }
        // The encoder may still hold the last picture.
        if (const int result = av_frame_make_writable(s.picture.get()); result < 0) {
            return "encoding failed: " + LibavErrorText(result);
        }
        const std::uint8_t* planes[] = {source->constBits()};
        const int strides[] = {static_cast<int>(source->bytesPerLine())};
        sws_scale(s.scale.get(), planes, strides, 0, source->height(), s.picture->data, s.picture->linesize);
    }
    times_.convertingS += SecondsSince(start);
    start = std::chrono::steady_clock::now();
    // The pts counts every frame, repeats included, so each frame lasts 1 / framesPerSecond.
    s.picture->pts = s.framesAdded++;
    auto fault = s.Encode(s.video.get(), s.videoStream, s.picture.get());
    // Sound is encoded after each frame, which keeps both streams advancing together in the file.
    if (!fault && s.sound) {
        fault = s.EncodePendingSound(false);
    }
    times_.encodingS += SecondsSince(start);
    return fault;
}

std::optional<std::string> VideoEncoder::AddSound(const float* samples, int sampleFrames)
{
    State& s = *state_;
    // Without a sound encoder the samples are dropped, and a zero or negative count adds nothing.
    if (!s.sound || sampleFrames <= 0) {
        return std::nullopt;
    }
    // The samples are only queued here; they are encoded in whole frames on the next AddFrame or
    // at Finish.
    s.pendingSound.insert(s.pendingSound.end(), samples, samples + static_cast<std::ptrdiff_t>(sampleFrames) * kSoundChannels);
    return std::nullopt;
}

std::optional<std::string> VideoEncoder::Finish()
{
    State& s = *state_;
    const auto start = std::chrono::steady_clock::now();
    if (s.sound) {
        // The sound ends with the picture.
        const std::int64_t videoSamples = s.framesAdded * kSoundRate / s.framesPerSecond;
        const std::int64_t keep = std::max<std::int64_t>(0, videoSamples - s.soundSamplesSent);
        if (static_cast<std::int64_t>(s.pendingSound.size()) > keep * kSoundChannels) {
            s.pendingSound.resize(static_cast<std::size_t>(keep * kSoundChannels));
        }
        if (auto fault = s.EncodePendingSound(true)) {
            return fault;
        }
        // The sound encoder is flushed before the video one; each Encode with a null frame writes
        // that encoder's remaining packets.
        if (auto fault = s.Encode(s.sound.get(), s.soundStream, nullptr)) {
            return fault;
        }
    }
    if (auto fault = s.Encode(s.video.get(), s.videoStream, nullptr)) {
        return fault;
    }
    // The trailer completes the container after all packets are written.
    const int result = av_write_trailer(s.format);
    if (result < 0) {
        return "cannot complete the video file: " + LibavErrorText(result);
    }
    // fileOpen is cleared whatever avio_closep returns, since avio_closep resets pb either way.
    const int closed = avio_closep(&s.format->pb);
    s.fileOpen = false;
    if (closed < 0) {
        return "cannot complete the video file: " + LibavErrorText(closed);
    }
    times_.encodingS += SecondsSince(start);
    return std::nullopt;
}

}  // namespace zelba
