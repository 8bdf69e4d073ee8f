/*
 * Starts the editor and answers its application-level commands. InitInstance builds the parts in a
 * fixed order: settings store, document, framework, board, view, main window, then help viewer.
 * The document's services and the framework's prompts are lambdas that create fresh dialog helpers
 * on each call, reading `frame_` at that moment, because the main window is made after the objects
 * that use it. Work that should follow the current event, such as a dropped archive, a Start
 * Center choice or a requested exit, is queued with zero-delay timers. The settings store also
 * receives the editor's and the player's paths.
 */
#include "editor/app/zelba_maker_app.h"

#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QMessageBox>
#include <QScreen>
#include <QTimer>

#include "editor/widgets/editor_message_box.h"
#include "editor/app/about_dlg.h"
#include "editor/board/document_board.h"
#include "editor/app/document_dialogs.h"
#include "editor/shared/editor_title.h"
#include "editor/app/frame_commands.h"
#include "editor/help/help_key.h"
#include "editor/shared/help_pages.h"
#include "editor/help/help_viewer.h"
#include "editor/app/main_frame.h"
#include "editor/document/project_files.h"
#include "editor/app/widget_sdi_prompts.h"
#include "editor/document/sdi_framework.h"
#include "editor/document/settings_store.h"
#include "editor/board/slide_editor_runner.h"
#include "editor/app/start_center_dlg.h"
#include "editor/app/system_texts.h"
#include "editor/document/zelba_maker_doc.h"
#include "editor/board/zelba_maker_view.h"
#include "editor/shared/edition.h"

namespace zelba {

namespace {

// The editor's program file, joined to the editor folder for CREATOR_PATHNAME.
constexpr const char* kEditorProgramName = "zelbamaker";

}  // namespace

// `versionText_` can read `environment_` because `environment_` is declared first, so it has
// already been moved in.
CZelbaMakerApp::CZelbaMakerApp(AppEnvironment environment)
    : environment_(std::move(environment)),
      versionText_(VersionText(environment_.version.fileVersion))
{
}

// This destroys the main window before every other member, including `help_`, which was given the
// window as its parent. The rest then go in reverse declaration order.
CZelbaMakerApp::~CZelbaMakerApp()
{
    // The window goes before the document it shows.
    frame_.reset();
}

bool CZelbaMakerApp::InitInstance(const QStringList& arguments)
{
    const Edition edition = environment_.edition;
    // An empty settings path uses the default-constructed store, the user's own.
    store_ = environment_.settingsPath.isEmpty()
                 ? std::make_unique<SettingsStore>()
                 : std::make_unique<SettingsStore>(environment_.settingsPath);

    // The document's and the framework's windows belong to the main window, which is
    // made after them: they look it up when they are used.
    const auto openHelp = [this](const QString& page) { OpenHelpPage(page); };
    // A service that runs before `frame_` exists gets a null parent.
    DocumentServices services;
    // Only the project-settings dialog is given the help callback.
    services.editProjectSettings = [this, edition, openHelp](const ProjectSettingsFields& fields) {
        return WidgetDocumentServices(*store_, frame_.get(), edition, openedFolders_, openHelp)
            .editProjectSettings(fields);
    };
    services.showImageSizeNotice = [this, edition](int width, int height) {
        WidgetDocumentServices(*store_, frame_.get(), edition, openedFolders_).showImageSizeNotice(width, height);
    };
    services.askYesNo = [this, edition](const QString& text) {
        return WidgetDocumentServices(*store_, frame_.get(), edition, openedFolders_).askYesNo(text);
    };
    // The document asks to save changes with the same question the framework's prompts use.
    services.askSaveChanges = [this, edition](const QString& text) {
        return WidgetSdiPrompts(frame_.get(), edition).askSaveChanges(text);
    };
    services.showMessage = [this, edition](const QString& text) {
        WidgetDocumentServices(*store_, frame_.get(), edition, openedFolders_).showMessage(text);
    };
    services.openFolder = [this, edition](const QString& folder) {
        return WidgetDocumentServices(*store_, frame_.get(), edition, openedFolders_).openFolder(folder);
    };
    services.askOpenReadOnly = [this, edition](const QString& text) {
        return WidgetDocumentServices(*store_, frame_.get(), edition, openedFolders_).askOpenReadOnly(text);
    };
    services.copyWithProgress = [this, edition](const QString& name, const CopyWork& work) {
        return WidgetDocumentServices(*store_, frame_.get(), edition, openedFolders_).copyWithProgress(name, work);
    };
    document_ = std::make_unique<CZelbaMakerDoc>(*store_, environment_.editorFolder,
                                                 versionText_, std::move(services), edition);
    SdiPrompts prompts;
    prompts.askSaveChanges = [this, edition](const QString& text) {
        return WidgetSdiPrompts(frame_.get(), edition).askSaveChanges(text);
    };
    prompts.chooseOpenFile = [this, edition] {
        return WidgetSdiPrompts(frame_.get(), edition).chooseOpenFile();
    };
    prompts.chooseSaveFile = [this, edition](const QString& suggestion) {
        return WidgetSdiPrompts(frame_.get(), edition).chooseSaveFile(suggestion);
    };
    // The framework keeps references to the document and the store. Both are declared before
    // `framework_`, so they outlive it.
    framework_ = std::make_unique<SdiFramework>(*document_, *store_, std::move(prompts));
    board_ = std::make_unique<DocumentBoard>(*document_);

    // Each slide edit builds a new dialog runner for that single request.
    auto* view = new CZelbaMakerView(
        *board_,
        [this, edition, openHelp](const SlideEditRequest& request) {
            return DialogSlideEditorRunner(frame_.get(), *store_, *document_, edition, openHelp)(
                request);
        },
        edition);
    frame_ = std::make_unique<CMainFrame>(
        *document_, *framework_, view, [this] { OnAbout(); },
        [this] { OpenHelpPage(HelpPages::GuidePage()); });
    help_ = std::make_unique<HelpViewer>(environment_.editorFolder, frame_.get(), edition);
    new HelpKey(this);
    connect(document_.get(), &CZelbaMakerDoc::DocumentChanged, view,
            &CZelbaMakerView::OnDocumentChanged);
    // The sheet index is ignored, and the whole view is repainted.
    connect(document_.get(), &CZelbaMakerDoc::SheetChanged, view,
            [view](int) { view->update(); });
    // The size checked is `desktopSize` when it is valid, otherwise the primary screen's size.
    // With no screen it is an invalid QSize, which ScreenLargeEnough then judges.
    view->SetScreenCheck([this] {
        const QScreen* screen = QGuiApplication::primaryScreen();
        CheckScreenSize(environment_.desktopSize.isValid() ? environment_.desktopSize
                        : screen != nullptr                 ? screen->size()
                                                            : QSize());
    });
    // The path is stored and opened after the drop handler returns. A second drop before the timer
    // fires replaces it, and the path is opened twice.
    connect(view, &CZelbaMakerView::OpenDroppedArchive, this, [this](const QString& path) {
        pendingArchivePath_ = path;
        QTimer::singleShot(0, this, &CZelbaMakerApp::OnOpenDroppedArchive);
    });

    // The command line: an archive to open (the board is set up when it has opened), or
    // a new, empty document, for which the board is set up here.
    const bool fileNamed = !arguments.isEmpty();
    // A named archive that fails to open ends start-up with false. No paths are published and no
    // window is shown.
    if (fileNamed) {
        if (!framework_->OpenDocumentFile(arguments.front())) {
            return false;
        }
    } else {
        framework_->FileNew();
        view->OnInitialUpdate();
    }

    // This runs once the document exists, whether it is new or opened.
    PublishPaths();
    frame_->PlaceCentred();
    frame_->show();
    // The Start Center appears only without a command-line file, after the event loop has shown
    // the main window.
    if (!fileNamed) {
        QTimer::singleShot(0, this, &CZelbaMakerApp::OnStartCenter);
    }
    startupComplete_ = true;
    document_->SetStartupComplete(true);
    return true;
}

// APP_PATH and CREATOR_PATHNAME are always written. PLAYER_PATHNAME is written only when the
// player file exists, so otherwise any earlier value stays.
void CZelbaMakerApp::PublishPaths()
{
    const QString& folder = environment_.editorFolder;
    store_->PutText(QStringLiteral("SETTINGS"), QStringLiteral("APP_PATH"), folder);
    store_->PutText(QStringLiteral("SETTINGS"), QStringLiteral("CREATOR_PATHNAME"),
                    QDir(folder).filePath(QString::fromLatin1(kEditorProgramName)));
    const QString player = QDir(PlayerSourceFolder(folder))
                               .filePath(QString::fromLatin1(kPlayerProgramName));
    if (QFileInfo(player).isFile()) {
        store_->PutText(QStringLiteral("SETTINGS"), QStringLiteral("PLAYER_PATHNAME"), player);
    }
}

// The result is true when the screen is large enough or the user answers No. Yes queues the Exit
// command on the window and returns false.
bool CZelbaMakerApp::CheckScreenSize(QSize desktop)
{
    if (ScreenLargeEnough(desktop)) {
        return true;
    }
    if (AskEditorYesNo(frame_.get(), ScreenTooSmallQuestion(environment_.edition))) {
        QTimer::singleShot(0, frame_.get(), [this] { frame_->OnCommand(command::kExit); });
        return false;
    }
    return true;
}

void CZelbaMakerApp::OnStartCenter()
{
    CStartCenterDlg dialog(environment_.edition, frame_.get());
    connect(&dialog, &CStartCenterDlg::HelpRequested, this, &CZelbaMakerApp::OpenHelpPage);
    // The dialog is modal; its help requests open pages through OpenHelpPage while it is shown.
    dialog.exec();
    // New and Open run once the dialog has closed.
    if (dialog.Chosen() == CStartCenterDlg::kNewProject) {
        QTimer::singleShot(0, frame_.get(), [this] { frame_->OnCommand(command::kNewProject); });
    } else if (dialog.Chosen() == CStartCenterDlg::kOpenProject) {
        QTimer::singleShot(0, frame_.get(), [this] { frame_->OnCommand(command::kFileOpen); });
    }
}

// The result of the open is not used, and `pendingArchivePath_` keeps its value afterwards.
void CZelbaMakerApp::OnOpenDroppedArchive()
{
    if (!pendingArchivePath_.isEmpty()) {
        framework_->OpenDocumentFile(pendingArchivePath_);
    }
}

void CZelbaMakerApp::OnAbout()
{
    CAboutDlg dialog(environment_.version.buildName, versionText_, ThisOperatingSystemText(),
                     environment_.edition, frame_.get());
    dialog.exec();
}

// Until InitInstance creates the help viewer, requests are dropped.
void CZelbaMakerApp::OpenHelpPage(const QString& page)
{
    if (help_) {
        help_->OpenHelpPage(page);
    }
}

}  // namespace zelba
