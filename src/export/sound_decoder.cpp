/*
 * Decodes a whole sound file into interleaved stereo float samples at a requested rate.
 * DecodeSoundFile clears the output, then sends files that start with "MThd" to RenderMidiFile and
 * all others through libavformat and libavcodec. The libav path reads packets from the best audio
 * stream and passes every decoded frame through one resampler into the growing sample vector. It
 * then flushes the decoder and finally the resampler, so no buffered tail is lost. A failure comes
 * back as a message naming the file, and success as an empty optional.
 */
#include "export/sound_decoder.h"

#include <fstream>
#include <memory>

#include "export/libav_pointers.h"
#include "export/libav_text.h"
#include "export/midi_renderer.h"

namespace zelba {
namespace {


// Appends what the resampler gives for `frame` (null: what it still holds).
bool AppendResampled(SwrContext* resample, const AVFrame* frame, DecodedSound& sound)
{
    // A null frame means zero input samples, which asks swr_convert to flush what the resampler
    // still buffers.
    const int inputSamples = frame != nullptr ? frame->nb_samples : 0;
    // An upper bound on output sample frames for this input plus the buffered ones; the vector
    // grows by that many stereo pairs (two floats each), then shrinks to the number actually made.
    const int room = swr_get_out_samples(resample, inputSamples);
    if (room < 0) {
        return false;
    }
    const std::size_t before = sound.samples.size();
    sound.samples.resize(before + static_cast<std::size_t>(room) * 2);
    // The stereo float output is packed, so one plane pointer into the vector's new tail is
    // enough.
    auto* output = reinterpret_cast<std::uint8_t*>(sound.samples.data() + before);
    const int made = swr_convert(resample, &output, room,
                                 frame != nullptr ? const_cast<const std::uint8_t**>(frame->extended_data) : nullptr,
                                 inputSamples);
    if (made < 0) {
        // On failure the vector returns to its earlier length, so no unwritten samples stay
        // behind.
        sound.samples.resize(before);
        return false;
    }
    sound.samples.resize(before + static_cast<std::size_t>(made) * 2);
    return true;
}

std::optional<std::string> DecodeWithLibav(const std::string& path, int rate, DecodedSound& sound)
{
    AVFormatContext* rawInput = nullptr;
    int result = avformat_open_input(&rawInput, path.c_str(), nullptr, nullptr);
    if (result < 0) {
        return "cannot open the sound " + path + ": " + LibavErrorText(result);
    }
    InputFilePtr input(rawInput);
    if ((result = avformat_find_stream_info(input.get(), nullptr)) < 0) {
        return "cannot read the sound " + path + ": " + LibavErrorText(result);
    }
    const AVCodec* codec = nullptr;
    const int streamIndex = av_find_best_stream(input.get(), AVMEDIA_TYPE_AUDIO, -1, -1, &codec, 0);
    if (streamIndex < 0 || codec == nullptr) {
        return "the file " + path + " holds no sound this program can decode";
    }
    CodecPtr decoder(avcodec_alloc_context3(codec));
    avcodec_parameters_to_context(decoder.get(), input->streams[streamIndex]->codecpar);
    if ((result = avcodec_open2(decoder.get(), codec, nullptr)) < 0) {
        return "cannot decode the sound " + path + ": " + LibavErrorText(result);
    }
    // The resampler needs a real layout, so an unspecified one is replaced by the default for the
    // same channel count.
    if (decoder->ch_layout.order == AV_CHANNEL_ORDER_UNSPEC) {
        av_channel_layout_default(&decoder->ch_layout, decoder->ch_layout.nb_channels);
    }
    AVChannelLayout stereo;
    av_channel_layout_default(&stereo, 2);
    SwrContext* rawResample = nullptr;
    // Output is two-channel float at `rate`; input is the decoder's own layout, format and rate.
    if (swr_alloc_set_opts2(&rawResample, &stereo, AV_SAMPLE_FMT_FLT, rate, &decoder->ch_layout,
                            decoder->sample_fmt, decoder->sample_rate, 0, nullptr) < 0 ||
        swr_init(rawResample) < 0) {
        swr_free(&rawResample);
        return "cannot convert the sound " + path;
    }
    ResamplePtr resample(rawResample);
    PacketPtr packet(av_packet_alloc());
    FramePtr frame(av_frame_alloc());

    // Receives frames until the decoder wants more input or has ended. Each frame is unref'd after
    // resampling so the same AVFrame can be reused.
    auto drain = [&]() -> bool {
        while (avcodec_receive_frame(decoder.get(), frame.get()) == 0) {
            const bool appended = AppendResampled(resample.get(), frame.get(), sound);
            av_frame_unref(frame.get());
            if (!appended) {
                return false;
            }
        }
        return true;
    };
    while (av_read_frame(input.get(), packet.get()) >= 0) {
        if (packet->stream_index == streamIndex) {
            // A damaged packet is skipped, as a player would.
            avcodec_send_packet(decoder.get(), packet.get());
            if (!drain()) {
                av_packet_unref(packet.get());
                return "cannot convert the sound " + path;
            }
        }
        av_packet_unref(packet.get());
    }
    // A null packet puts the decoder into draining mode, so the drain below gets its last frames;
    // the resampler is flushed after that with a null frame.
    avcodec_send_packet(decoder.get(), nullptr);
    if (!drain() || !AppendResampled(resample.get(), nullptr, sound)) {
        return "cannot convert the sound " + path;
    }
    return std::nullopt;
}

}  // namespace

bool IsMidiFile(const std::string& path)
{
    std::ifstream file(path, std::ios::binary);
    char magic[4] = {};
    file.read(magic, 4);
    // A missing file, or one shorter than four bytes, reads fewer bytes and is not taken as MIDI.
    return file.gcount() == 4 && std::string(magic, 4) == "MThd";
}

std::optional<std::string> DecodeSoundFile(const std::string& path, int rate, DecodedSound& sound)
{
    // Cleared up front so that both paths append to an empty vector.
    sound.samples.clear();
    if (IsMidiFile(path)) {
        return RenderMidiFile(path, rate, sound.samples);
    }
    return DecodeWithLibav(path, rate, sound);
}

}  // namespace zelba
