// The real questions and file dialogs of the single-document framework.
#pragma once

#include "editor/document/sdi_framework.h"
#include "editor/shared/edition.h"

class QWidget;

namespace zelba {

// Message boxes and file dialogs owned by `parent`.
SdiPrompts WidgetSdiPrompts(QWidget* parent, Edition edition);

}  // namespace zelba
