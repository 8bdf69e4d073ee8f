#include "player/archive_messages.h"

#include <string>
#include <utility>

#include "show/show_archive.h"

namespace zelba {

void RouteArchiveFailures(ShowArchive& archive, const QString& programTitle,
                          std::function<void(const PlayerMessage&)> show)
{
    archive.SetBlockFailureReporter([show](const std::string& text) {
        show({QStringLiteral("Error"), QString::fromStdString(text), QMessageBox::Critical});
    });
    archive.SetOutOfMemoryReporter([show = std::move(show), programTitle](const std::string& text) {
        show({programTitle, QString::fromStdString(text), QMessageBox::NoIcon});
    });
}

}  // namespace zelba
