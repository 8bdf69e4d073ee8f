/*
 * Installs Qt's German qtbase translation for the German edition, trying each translation folder
 * in turn, and removes it again when the object is destroyed.
 */
#include "show/widgets/qt_standard_texts.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QStringList>
#include <QTranslator>

#include "show/effect_catalogue.h"

namespace zelba {

QStringList QtStandardTexts::TranslationFolders()
{
    return {QLibraryInfo::path(QLibraryInfo::TranslationsPath),
            QStringLiteral("/usr/share/qt6/translations")};
}

QtStandardTexts::QtStandardTexts(char edition)
{
    if (!IsGermanEdition(edition)) {
        return;
    }
    auto translator = std::make_unique<QTranslator>();
    for (const QString& folder : TranslationFolders()) {
        // The translator is kept only if it both loads and installs. Otherwise the next folder is
        // tried, and if none works the translator is destroyed and Installed stays false.
        if (translator->load(QStringLiteral("qtbase_de"), folder) &&
            QCoreApplication::installTranslator(translator.get())) {
            translator_ = std::move(translator);
            return;
        }
    }
}

QtStandardTexts::~QtStandardTexts()
{
    if (translator_) {
        QCoreApplication::removeTranslator(translator_.get());
    }
}

}  // namespace zelba
