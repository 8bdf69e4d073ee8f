// The file a drag and drop onto a dialog brings.
#pragma once

#include <QString>

class QMimeData;

namespace zelba {

// The first local file a drop carries, or an empty text.
QString FirstDroppedFile(const QMimeData* data);

}  // namespace zelba
