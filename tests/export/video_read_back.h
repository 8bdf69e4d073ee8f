// Reads an exported video back through FFmpeg's libraries: its streams, its length and
// every picture decoded to 32-bit RGB, for comparing with the frames `zlb render` writes.
#pragma once

#include <QImage>

#include <string>
#include <vector>

namespace zelba::test {

struct VideoReadBack {
    std::string error;                     // empty when the file was read
    std::vector<std::string> streamKinds;  // "video", "audio", in stream order
    std::vector<std::string> codecs;
    double durationS = 0;                  // the container's
    double soundDurationS = 0;             // the sound stream's, 0 when none
    std::vector<QImage> frames;
};

VideoReadBack ReadVideo(const std::string& path);

// Peak signal-to-noise ratio over R, G and B of two images of one size, in dB (99 when equal).
double Psnr(const QImage& a, const QImage& b);
// The same over the brightness (BT.601 luma), the measure video encoders are judged by:
// 4:2:0 video keeps one colour sample for 2 x 2 pixels, so a sharp edge between two
// saturated colours loses colour by design.
double LumaPsnr(const QImage& a, const QImage& b);

}  // namespace zelba::test
