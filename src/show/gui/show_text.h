// The one bridge between show texts (Windows-1252 bytes) and QString.
#pragma once

#include <QString>

#include <string>

namespace zelba {

QString ShowTextToQString(const std::string& text);
// Characters that Windows-1252 cannot hold become "_".
std::string QStringToShowText(const QString& text);
// The characters of `text` that Windows-1252 cannot hold, each once, in order.
QString CharactersOutsideShowText(const QString& text);

}  // namespace zelba
