// The real windows behind the document's services: the project settings dialog, the
// image-size notice, message boxes with the editor's title and the desktop's file manager.
#pragma once

#include <QString>

#include <functional>

#include "editor/document/zelba_maker_doc.h"

class QWidget;

namespace zelba {

class SettingsStore;

// Dialogs owned by `parent`; `openHelp` receives the Help buttons' page (may be empty).
DocumentServices WidgetDocumentServices(SettingsStore& store, QWidget* parent, char edition,
                                        std::function<void(const QString& page)> openHelp = {});

}  // namespace zelba
