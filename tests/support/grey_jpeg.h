// A grey JPEG written by hand, as small as a JPEG of its size can be: one component, a
// quantisation table of ones and Huffman tables of the one code "0" (DC: difference 0, the
// middle grey; AC: end of block). So a camera-size picture of 48 million pixels takes a few
// hundred kilobytes and is made in no time.
#pragma once

#include <QByteArray>

#include <initializer_list>

namespace zelba::testing {

struct GreyJpegLayout {
    bool progressive = false;
    // Progressive only: AC scans after the DC scan, each ending every block at once.
    int acScans = 0;
    // Without data the scans stop at their headers and the decoder fills the picture in
    // as a cut-off file.
    bool withData = true;
};

inline QByteArray GreyJpeg(int width, int height, GreyJpegLayout layout = {})
{
    auto segment = [](QByteArray& out, unsigned char marker, const QByteArray& payload) {
        const int length = static_cast<int>(payload.size()) + 2;
        out.append(char(0xFF)).append(char(marker)).append(char(length >> 8)).append(char(length & 0xFF));
        out.append(payload);
    };
    auto bytes = [](std::initializer_list<int> values) {
        QByteArray out;
        for (const int v : values) {
            out.append(char(v));
        }
        return out;
    };
    // One "0" bit a block and scan: a progressive scan codes either DC or AC, a baseline
    // scan both.
    auto scanData = [&](int bitsPerBlock) {
        const long long bits = static_cast<long long>((width + 7) / 8) * ((height + 7) / 8) * bitsPerBlock;
        QByteArray data(static_cast<qsizetype>(bits / 8), '\0');
        if (bits % 8 != 0) {
            data.append(char(0xFF >> (bits % 8)));
        }
        return layout.withData ? data : QByteArray();
    };
    QByteArray jpeg = bytes({0xFF, 0xD8});
    segment(jpeg, 0xDB, QByteArray(1, '\0') + QByteArray(64, char(1)));
    segment(jpeg, layout.progressive ? 0xC2 : 0xC0,
            bytes({8, height >> 8, height & 0xFF, width >> 8, width & 0xFF, 1, 1, 0x11, 0}));
    segment(jpeg, 0xC4, bytes({0x00, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}));
    segment(jpeg, 0xC4, bytes({0x10, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}));
    if (!layout.progressive) {
        segment(jpeg, 0xDA, bytes({1, 1, 0x00, 0, 63, 0}));
        jpeg.append(scanData(2));
        return jpeg.append(bytes({0xFF, 0xD9}));
    }
    segment(jpeg, 0xDA, bytes({1, 1, 0x00, 0, 0, 0}));
    jpeg.append(scanData(1));
    for (int i = 0; i < layout.acScans; ++i) {
        segment(jpeg, 0xDA, bytes({1, 1, 0x00, 1, 63, 0}));
        jpeg.append(scanData(1));
    }
    return jpeg.append(bytes({0xFF, 0xD9}));
}

}  // namespace zelba::testing
