// The real windows behind the document's services: the project settings dialog, the
// image-size notice, message boxes with the editor's title and the desktop's file manager.
#pragma once

#include <QString>

#include <functional>

#include "editor/document/zelba_maker_doc.h"
#include "editor/shared/edition.h"

class QWidget;

namespace zelba {

class OpenedFolders;
class SettingsStore;

// Dialogs owned by `parent`; a project folder whose name is not UTF-8 is chosen through
// `openedFolders`; `openHelp` receives the Help buttons' page (may be empty).
DocumentServices WidgetDocumentServices(SettingsStore& store, QWidget* parent, Edition edition,
                                        OpenedFolders& openedFolders,
                                        std::function<void(const QString& page)> openHelp = {});

}  // namespace zelba
