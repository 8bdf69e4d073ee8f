/*
 * Converts file-name bytes to a QString and back without loss. DecodeFileName walks the bytes,
 * decoding each valid UTF-8 sequence and turning each other byte into U+DC00 plus that byte.
 * EncodeFileName reverses this, while HasUndecodedBytes and ShownFileName find or mask those
 * escapes.
 */
#include "editor/shared/file_name_bytes.h"

namespace zelba {
namespace {

constexpr char16_t kEscapeBase = 0xDC00;

// ASCII bytes always decode, so escapes only ever hold bytes 0x80 to 0xFF, i.e. U+DC80 to U+DCFF.
bool IsEscape(QChar c) { return c.unicode() >= kEscapeBase + 0x80 && c.unicode() <= kEscapeBase + 0xFF; }

// The length of the valid UTF-8 sequence at `at`, or 0 when the byte there starts none
// (a stray continuation byte, an overlong form, a surrogate, a code point past U+10FFFF
// or a sequence cut short).
qsizetype ValidSequenceLength(QByteArrayView bytes, qsizetype at)
{
    const auto byte = [&](qsizetype i) { return static_cast<unsigned char>(bytes[i]); };
    const unsigned char lead = byte(at);
    if (lead < 0x80) {
        return 1;
    }
    qsizetype length = 0;
    unsigned char low = 0x80;
    unsigned char high = 0xBF;
    // 0xC0 and 0xC1 fall to the final else branch: they could only start overlong two-byte forms.
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        if (lead == 0xE0) {
            low = 0xA0;  // no overlong forms
        } else if (lead == 0xED) {
            high = 0x9F;  // no surrogates
        }
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        if (lead == 0xF0) {
            low = 0x90;
        } else if (lead == 0xF4) {
            high = 0x8F;  // nothing past U+10FFFF
        }
    } else {
        return 0;
    }
    // A sequence cut short by the end of the bytes is rejected as a whole, and its lead byte gets
    // escaped.
    if (at + length > bytes.size()) {
        return 0;
    }
    for (qsizetype i = 1; i < length; ++i) {
        const unsigned char next = byte(at + i);
        // Only the second byte has a narrowed range; later continuation bytes take any of 0x80 to
        // 0xBF. Example: 0xE9 followed by "a" fails here, so 0xE9 becomes U+DCE9 and "a" is
        // decoded next.
        const unsigned char min = i == 1 ? low : 0x80;
        const unsigned char max = i == 1 ? high : 0xBF;
        if (next < min || next > max) {
            return 0;
        }
    }
    return length;
}

}  // namespace

QString DecodeFileName(QByteArrayView bytes)
{
    QString name;
    // Each byte yields at most one UTF-16 unit, so the byte count is an upper bound on the length.
    name.reserve(bytes.size());
    for (qsizetype at = 0; at < bytes.size();) {
        const qsizetype length = ValidSequenceLength(bytes, at);
        if (length == 0) {
            name.append(QChar(static_cast<char16_t>(kEscapeBase + static_cast<unsigned char>(bytes[at]))));
            ++at;
        } else {
            name.append(QString::fromUtf8(bytes.sliced(at, length)));
            at += length;
        }
    }
    return name;
}

QByteArray EncodeFileName(const QString& name)
{
    QByteArray bytes;
    bytes.reserve(name.size());
    qsizetype textStart = 0;
    for (qsizetype i = 0; i < name.size(); ++i) {
        if (IsEscape(name[i])) {
            // Text between escapes is encoded as UTF-8 in runs, so surrogate pairs inside a run
            // stay together.
            bytes.append(name.mid(textStart, i - textStart).toUtf8());
            bytes.append(static_cast<char>(name[i].unicode() - kEscapeBase));
            textStart = i + 1;
        }
    }
    bytes.append(name.mid(textStart).toUtf8());
    return bytes;
}

bool HasUndecodedBytes(const QString& name)
{
    for (const QChar c : name) {
        if (IsEscape(c)) {
            return true;
        }
    }
    return false;
}

QString ShownFileName(const QString& name)
{
    QString shown = name;
    for (QChar& c : shown) {
        if (IsEscape(c)) {
            c = QChar::ReplacementCharacter;
        }
    }
    return shown;
}

}  // namespace zelba
