// Qt's own texts (the standard buttons of message boxes, the file, colour and font
// dialogs, the edit fields' context menus) in the edition's language: the German edition
// installs Qt's German translations for as long as this object lives.
#pragma once

#include <QString>

#include <memory>

class QTranslator;

namespace zelba {

class QtStandardTexts {
public:
    // Needs the application object; does nothing in the English edition.
    explicit QtStandardTexts(char edition);
    ~QtStandardTexts();
    QtStandardTexts(const QtStandardTexts&) = delete;
    QtStandardTexts& operator=(const QtStandardTexts&) = delete;

    // Whether the translations were found and installed.
    bool Installed() const { return translator_ != nullptr; }

    // Where Qt's translations are looked for: Qt's own folder first, then Debian's.
    static QStringList TranslationFolders();

private:
    std::unique_ptr<QTranslator> translator_;
};

}  // namespace zelba
