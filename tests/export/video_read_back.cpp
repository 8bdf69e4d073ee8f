/*
 * Reads an encoded video file back with the FFmpeg libraries so tests can check what an export
 * wrote. ReadVideo opens the container, records every stream's media kind and codec name in stream
 * order, decodes the first video stream into RGB images through ToRgb, and takes the sound's
 * length from the end of its last audio packet. If a step before decoding fails, it sets `error`
 * and returns what it had gathered so far. LumaPsnr and Psnr compare two images of one size
 * through PsnrOf, which averages a per-pixel squared error and turns the mean into decibels.
 */
#include "video_read_back.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>

#include "export/libav_pointers.h"

namespace zelba::test {
namespace {


// Converts a decoded frame of any pixel format to BGRA at the same size. The image is made wider
// and taller than needed, for example 200 becomes 256, and then cropped.
QImage ToRgb(const AVFrame& frame)
{
    // The converter writes whole blocks of pixels: room to spare on the right and below.
    QImage image((frame.width + 63) / 64 * 64, frame.height + 2, QImage::Format_RGB32);
    SwsContext* scale = sws_getContext(frame.width, frame.height, static_cast<AVPixelFormat>(frame.format),
                                       frame.width, frame.height, AV_PIX_FMT_BGRA, SWS_BICUBIC, nullptr,
                                       nullptr, nullptr);
    std::uint8_t* planes[] = {image.bits()};
    const int strides[] = {static_cast<int>(image.bytesPerLine())};
    sws_scale(scale, frame.data, frame.linesize, 0, frame.height, planes, strides);
    sws_freeContext(scale);
    // The copy keeps just the frame's own width and height and drops the spare room.
    return image.copy(0, 0, frame.width, frame.height);
}

}  // namespace

VideoReadBack ReadVideo(const std::string& path)
{
    VideoReadBack result;
    AVFormatContext* raw = nullptr;
    if (avformat_open_input(&raw, path.c_str(), nullptr, nullptr) < 0) {
        result.error = "cannot open";
        return result;
    }
    InputFilePtr input(raw);
    if (avformat_find_stream_info(input.get(), nullptr) < 0) {
        result.error = "no stream info";
        return result;
    }
    // The container duration is in AV_TIME_BASE units, which are microseconds. It stays 0 when the
    // container gives none.
    result.durationS = input->duration > 0 ? static_cast<double>(input->duration) / AV_TIME_BASE : 0;
    int videoIndex = -1;
    for (unsigned i = 0; i < input->nb_streams; ++i) {
        const AVStream* stream = input->streams[i];
        const AVCodecParameters* parameters = stream->codecpar;
        // Kinds and codecs are recorded for every stream, including streams that are never
        // decoded.
        result.streamKinds.push_back(av_get_media_type_string(parameters->codec_type));
        result.codecs.push_back(avcodec_get_name(parameters->codec_id));
        // Only the first video stream is decoded.
        if (parameters->codec_type == AVMEDIA_TYPE_VIDEO && videoIndex < 0) {
            videoIndex = static_cast<int>(i);
        }
    }
    if (videoIndex < 0) {
        result.error = "no video stream";
        return result;
    }
    const AVCodecParameters* parameters = input->streams[videoIndex]->codecpar;
    const AVCodec* codec = avcodec_find_decoder(parameters->codec_id);
    CodecPtr decoder(avcodec_alloc_context3(codec));
    avcodec_parameters_to_context(decoder.get(), parameters);
    if (avcodec_open2(decoder.get(), codec, nullptr) < 0) {
        result.error = "no decoder";
        return result;
    }
    PacketPtr packet(av_packet_alloc());
    FramePtr frame(av_frame_alloc());
    // Takes every frame the decoder has ready. Each frame is unreferenced before the next receive
    // reuses it.
    auto drain = [&] {
        while (avcodec_receive_frame(decoder.get(), frame.get()) == 0) {
            result.frames.push_back(ToRgb(*frame));
            av_frame_unref(frame.get());
        }
    };
    while (av_read_frame(input.get(), packet.get()) >= 0) {
        const AVStream* stream = input->streams[packet->stream_index];
        if (stream->codecpar->codec_type == AVMEDIA_TYPE_AUDIO) {
            // The sound lasts until its last packet ends.
            result.soundDurationS = std::max(result.soundDurationS,
                                             static_cast<double>(packet->pts + packet->duration) * av_q2d(stream->time_base));
        }
        if (packet->stream_index == videoIndex) {
            avcodec_send_packet(decoder.get(), packet.get());
            drain();
        }
        // The packet is released before av_read_frame fills it again.
        av_packet_unref(packet.get());
    }
    // An empty packet flushes the decoder so that frames it still holds come out. Without the
    // flush the last frames would be missing and the count would fall short of the ticks.
    avcodec_send_packet(decoder.get(), nullptr);
    drain();
    return result;
}

namespace {

double Luma(QRgb pixel)
{
    // The standard Rec. 601 weights for brightness.
    return 0.299 * qRed(pixel) + 0.587 * qGreen(pixel) + 0.114 * qBlue(pixel);
}

// Mean of `squaredError` over the pixels of two images of one size, as a PSNR in dB.
double PsnrOf(const QImage& a, const QImage& b, const std::function<double(QRgb, QRgb)>& squaredError)
{
    // Both images are converted to RGB32 so that each scanline can be read as an array of QRgb.
    // The loops use x's size, so `b` must be at least as large.
    const QImage x = a.convertToFormat(QImage::Format_RGB32);
    const QImage y = b.convertToFormat(QImage::Format_RGB32);
    double sum = 0;
    for (int row = 0; row < x.height(); ++row) {
        const auto* p = reinterpret_cast<const QRgb*>(x.constScanLine(row));
        const auto* q = reinterpret_cast<const QRgb*>(y.constScanLine(row));
        for (int column = 0; column < x.width(); ++column) {
            sum += squaredError(p[column], q[column]);
        }
    }
    const double mse = sum / (static_cast<double>(x.width()) * x.height());
    // The formula is 10 log10(255² / mse). For example, an mse of 20.3 gives 35.0 dB, and
    // identical images give 99 instead of an infinite value.
    return mse == 0 ? 99 : 10 * std::log10(255.0 * 255.0 / mse);
}

}  // namespace

double LumaPsnr(const QImage& a, const QImage& b)
{
    return PsnrOf(a, b, [](QRgb p, QRgb q) {
        // The error is taken on brightness alone, so colour differences that keep the same
        // brightness count for nothing.
        const double d = Luma(p) - Luma(q);
        return d * d;
    });
}

double Psnr(const QImage& a, const QImage& b)
{
    return PsnrOf(a, b, [](QRgb p, QRgb q) {
        const int dr = qRed(p) - qRed(q);
        const int dg = qGreen(p) - qGreen(q);
        const int db = qBlue(p) - qBlue(q);
        // The mean of the three channels' squared errors. An error of 1 in every channel gives an
        // mse of 1, which is 48.1 dB.
        return (dr * dr + dg * dg + db * db) / 3.0;
    });
}

}  // namespace zelba::test
