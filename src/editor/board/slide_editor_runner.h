// The slide board's way into the slide editor: runs CSlideEditorDlg modally on a request.
#pragma once

#include "editor/board/slide_edit_request.h"
#include "editor/shared/edition.h"

class QWidget;

namespace zelba {

class CZelbaMakerDoc;
class SettingsStore;

// A runner that opens the slide editor over `parent` with the document's archive; Help
// goes to `openHelp`. All references must outlive the runner.
SlideEditorRunner DialogSlideEditorRunner(QWidget* parent, SettingsStore& settings,
                                          const CZelbaMakerDoc& document, Edition edition,
                                          std::function<void(const QString&)> openHelp);

}  // namespace zelba
