// The window of a long copy into the project folder: the copy runs on a worker thread
// while a progress dialog shows how far it is and offers Cancel.
#pragma once

#include <QString>

#include "editor/document/background_copy.h"
#include "editor/shared/edition.h"

class QWidget;

namespace zelba {

// The label of the progress dialog for copying the file `name` into the project folder.
QString CopyProgressLabel(Edition edition, const QString& name);

// Runs `work` on a worker thread. When it takes longer than a moment, a modal progress
// dialog over `parent` shows how far it is; Cancel (or Escape) stops the copy. Returns
// what the work returned once it has ended.
FileCopyOutcome CopyWithProgressDialog(QWidget* parent, Edition edition, const QString& name,
                                       const CopyWork& work);

}  // namespace zelba
