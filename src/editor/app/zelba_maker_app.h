// CZelbaMakerApp: the editor's application object: starts the editor (settings, document,
// main window and slide board, version information, published paths, the command line),
// and answers the application's commands: About, Start Center, the dropped archive.
#pragma once

#include <QObject>
#include <QSize>
#include <QString>
#include <QStringList>

#include <memory>

#include "editor/app/version_info.h"
#include "editor/shared/opened_folders.h"
#include "show/effect_catalogue.h"
#include "editor/shared/edition.h"

namespace zelba {

class CMainFrame;
class CZelbaMakerDoc;
class CZelbaMakerView;
class DocumentBoard;
class HelpViewer;
class SdiFramework;
class SettingsStore;

// Where the application finds its parts; tests point them elsewhere.
struct AppEnvironment {
    QString editorFolder;                  // the program's folder
    QString settingsPath;                  // empty: the user's settings store
    VersionInfo version = EditorVersionInfo();
    Edition edition = kBuildEdition;
    // The desktop's size for the screen-size test; empty: the primary screen's.
    QSize desktopSize;
};

class CZelbaMakerApp : public QObject {
    Q_OBJECT
public:
    explicit CZelbaMakerApp(AppEnvironment environment);
    ~CZelbaMakerApp() override;

    // Start-up with the program's arguments (without the program name): false when the
    // editor cannot start (the archive named did not open).
    bool InitInstance(const QStringList& arguments);

    // Command 101, the Start Center.
    void OnStartCenter();
    // Command 105: opens the archive dropped on the empty board.
    void OnOpenDroppedArchive();
    // The About box.
    void OnAbout();
    // The screen-size test; true when the editor goes on.
    bool CheckScreenSize(QSize desktop);
    void OpenHelpPage(const QString& page);

    const QString& VersionTextValue() const { return versionText_; }
    const QString& BuildName() const { return environment_.version.buildName; }
    bool StartupComplete() const { return startupComplete_; }
    CMainFrame* Frame() const { return frame_.get(); }
    CZelbaMakerDoc& Document() const { return *document_; }
    SettingsStore& Settings() const { return *store_; }

private:
    void PublishPaths();

    AppEnvironment environment_;
    QString versionText_;
    QString pendingArchivePath_;
    bool startupComplete_ = false;
    std::unique_ptr<SettingsStore> store_;
    // Before the document: the project folder may be one of them.
    OpenedFolders openedFolders_;
    std::unique_ptr<CZelbaMakerDoc> document_;
    std::unique_ptr<SdiFramework> framework_;
    std::unique_ptr<DocumentBoard> board_;
    std::unique_ptr<CMainFrame> frame_;
    std::unique_ptr<HelpViewer> help_;
};

}  // namespace zelba
