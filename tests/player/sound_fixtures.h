// Sound files for the player's tests: those laid out byte by byte, and one made by sox.
#pragma once

#include <QProcess>
#include <QString>

#include <fstream>
#include <iterator>
#include <vector>

#include "support/sound_fixtures.h"

namespace zelba::testing {

// An Ogg Vorbis tone of `seconds` made by sox (installed by install-deps); empty when sox
// cannot make one.
inline std::vector<std::uint8_t> MakeOggVorbis(const QString& path, double seconds)
{
    QProcess sox;
    sox.start(QStringLiteral("sox"), {QStringLiteral("-n"), QStringLiteral("-r"), QStringLiteral("22050"),
                                      QStringLiteral("-c"), QStringLiteral("1"), path,
                                      QStringLiteral("synth"), QString::number(seconds),
                                      QStringLiteral("sine"), QStringLiteral("440")});
    if (!sox.waitForFinished(10000) || sox.exitCode() != 0) {
        return {};
    }
    std::ifstream in(path.toStdString(), std::ios::binary);
    return std::vector<std::uint8_t>((std::istreambuf_iterator<char>(in)), {});
}

}  // namespace zelba::testing
