// Opens pages of the editor's help in one help window, made on first use and raised on
// every later one. A page that is not there shows nothing.
#pragma once

#include <QObject>
#include <QPointer>
#include <QString>

#include "editor/help/help_window.h"
#include "show/effect_catalogue.h"
#include "editor/shared/edition.h"

namespace zelba {

class HelpViewer : public QObject {
    Q_OBJECT

public:
    // `editorFolder` is the folder of the editor's program file; the window belongs to
    // `owner` (the main window) when one is given.
    HelpViewer(QString editorFolder, QWidget* owner, Edition edition);
    ~HelpViewer() override;
    HelpViewer(const HelpViewer&) = delete;
    HelpViewer& operator=(const HelpViewer&) = delete;

    // Shows `page` ("index.htm", "zelbamaker.htm", optionally with "#anchor").
    void OpenHelpPage(const QString& page);

    // The window once a page has been shown, else null.
    HelpWindow* Window() const { return window_; }

private:
    QString editorFolder_;
    QPointer<QWidget> owner_;
    Edition edition_;
    // Owned by `owner_` when there is one, else by this viewer.
    QPointer<HelpWindow> window_;
};

}  // namespace zelba
