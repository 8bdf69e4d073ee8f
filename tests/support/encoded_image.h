// A picture's file bytes in a format Qt writes, for tests that decode them again.
#pragma once

#include <gtest/gtest.h>

#include <QBuffer>
#include <QByteArray>
#include <QImage>
#include <QImageWriter>

namespace zelba::testing {

// `quality` as QImageWriter takes it: -1 for the format's default.
inline QByteArray EncodedImage(const QImage& image, const char* format, int quality = -1)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, format);
    writer.setQuality(quality);
    EXPECT_TRUE(writer.write(image)) << format;
    return bytes;
}

}  // namespace zelba::testing
