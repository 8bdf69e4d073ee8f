#include "show/gui/webp_scaled_decoder.h"

#include <webp/decode.h>

#include <algorithm>

namespace zelba {
namespace {

// libwebp's "format" of a still picture: 1 lossy, 2 lossless (0 is mixed, in animations).
constexpr int kLossyFormat = 1;

}  // namespace

QImage DecodeWebPScaled(const unsigned char* data, std::size_t size, QSize target)
{
    if (data == nullptr || target.width() < 1 || target.height() < 1) {
        return {};
    }
    WebPDecoderConfig config;
    if (!WebPInitDecoderConfig(&config) || WebPGetFeatures(data, size, &config.input) != VP8_STATUS_OK) {
        return {};
    }
    const WebPBitstreamFeatures& features = config.input;
    if (features.format != kLossyFormat || features.has_alpha || features.has_animation) {
        return {};
    }
    const int width = std::min(target.width(), features.width);
    const int height = std::min(target.height(), features.height);
    QImage image(width, height, QImage::Format_RGB32);
    if (image.isNull()) {
        return {};
    }
    config.options.use_scaling = 1;
    config.options.scaled_width = width;
    config.options.scaled_height = height;
    // BGRA in memory is QImage's 32-bit layout on a little-endian machine; the picture has
    // no alpha, so every pixel comes out opaque.
    config.output.colorspace = Q_BYTE_ORDER == Q_LITTLE_ENDIAN ? MODE_BGRA : MODE_ARGB;
    config.output.is_external_memory = 1;
    config.output.u.RGBA.rgba = image.bits();
    config.output.u.RGBA.stride = static_cast<int>(image.bytesPerLine());
    config.output.u.RGBA.size = static_cast<std::size_t>(image.sizeInBytes());
    const VP8StatusCode status = WebPDecode(data, size, &config);
    WebPFreeDecBuffer(&config.output);
    return status == VP8_STATUS_OK ? image : QImage();
}

}  // namespace zelba
