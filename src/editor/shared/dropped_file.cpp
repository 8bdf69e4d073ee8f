/*
 * Takes the first URL of a drop and returns its local path.
 */
#include "editor/shared/dropped_file.h"

#include <QMimeData>
#include <QUrl>

namespace zelba {

QString FirstDroppedFile(const QMimeData* data)
{
    if (data == nullptr || !data->hasUrls() || data->urls().isEmpty()) {
        return QString();
    }
    const QUrl first = data->urls().first();
    // Only the first URL is looked at: if it is not a local file, the result is empty even when
    // later URLs are local.
    return first.isLocalFile() ? first.toLocalFile() : QString();
}

}  // namespace zelba
