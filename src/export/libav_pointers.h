// Owning pointers for the FFmpeg library objects the export and its tests use.
#pragma once

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libswresample/swresample.h>
#include <libswscale/swscale.h>
}

#include <memory>

namespace zelba {

struct LibavDeleter {
    void operator()(AVCodecContext* context) const { avcodec_free_context(&context); }
    void operator()(AVFrame* frame) const { av_frame_free(&frame); }
    void operator()(AVPacket* packet) const { av_packet_free(&packet); }
    void operator()(SwsContext* context) const { sws_freeContext(context); }
    void operator()(SwrContext* context) const { swr_free(&context); }
};

// An opened input file (an output file is closed by its writer).
struct InputFileDeleter {
    void operator()(AVFormatContext* context) const { avformat_close_input(&context); }
};

using CodecPtr = std::unique_ptr<AVCodecContext, LibavDeleter>;
using FramePtr = std::unique_ptr<AVFrame, LibavDeleter>;
using PacketPtr = std::unique_ptr<AVPacket, LibavDeleter>;
using ScalePtr = std::unique_ptr<SwsContext, LibavDeleter>;
using ResamplePtr = std::unique_ptr<SwrContext, LibavDeleter>;
using InputFilePtr = std::unique_ptr<AVFormatContext, InputFileDeleter>;

}  // namespace zelba
