/*
 * Connects a show archive's two allocation failure reports to a caller's message box function.
 * Each report becomes a PlayerMessage: the block failure under an "Error" or "Fehler" caption with
 * a critical icon, and the out-of-memory report under the program title with no icon. German
 * editions get the two known texts translated.
 */
#include "player/archive_messages.h"

#include <string>
#include <utility>

#include "show/effect_catalogue.h"
#include "show/show_archive.h"

namespace zelba {

namespace {

// The archive's report in `edition`'s language; a text it does not know stays as it is.
QString InEdition(char edition, const std::string& text)
{
    if (IsGermanEdition(edition)) {
        // Texts are compared exactly; any other text passes through unchanged.
        if (text == MemoryBlock::kOutOfMemoryText) {
            return QString::fromUtf8("Nicht genügend Arbeitsspeicher.");
        }
        if (text == ShowArchive::kOutOfMemoryMessage) {
            return QString::fromUtf8("Nicht genügend Arbeitsspeicher");
        }
    }
    return QString::fromStdString(text);
}

}  // namespace

void RouteArchiveFailures(ShowArchive& archive, const QString& programTitle, char edition,
                          std::function<void(const PlayerMessage&)> show)
{
    const QString errorCaption = IsGermanEdition(edition) ? QStringLiteral("Fehler") : QStringLiteral("Error");
    archive.SetBlockFailureReporter([show, errorCaption, edition](const std::string& text) {
        show({errorCaption, InEdition(edition, text), QMessageBox::Critical});
    });
    // `show` is moved only into this second lambda, after the first took its own copy above, so
    // the order of the two calls matters.
    archive.SetOutOfMemoryReporter([show = std::move(show), programTitle, edition](const std::string& text) {
        show({programTitle, InEdition(edition, text), QMessageBox::NoIcon});
    });
}

}  // namespace zelba
