// File names as Linux stores them (bytes, usually UTF-8 but not always) held losslessly
// in a QString: valid UTF-8 is decoded as text, and every byte that is not part of valid
// UTF-8 becomes the lone surrogate U+DC00 + byte, which no decoded text can contain. The
// name then goes back to exactly its bytes, so a folder named in another encoding can be
// listed, opened and chosen. Qt's own file classes cannot use such a text (they would
// write U+FFFD's bytes): see OpenedFolders for handing one to them.
#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

namespace zelba {

QString DecodeFileName(QByteArrayView bytes);
// The bytes of a text made by DecodeFileName (or any ordinary text, as UTF-8).
QByteArray EncodeFileName(const QString& name);
// Whether the text holds bytes that are not UTF-8.
bool HasUndecodedBytes(const QString& name);
// The text as the user sees it: each byte that is not UTF-8 shown as U+FFFD, as the
// platform decodes file names.
QString ShownFileName(const QString& name);

}  // namespace zelba
