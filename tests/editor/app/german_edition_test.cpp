// The German edition's windows, built offscreen: the main window with its menus and
// toolbar, the Start Center, every dialog, Qt's own file, colour and font dialogs, the
// message boxes, the folder tree and the help window. None of their visible texts may be
// one of the editor's or Qt's English labels.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBrowser>
#include <QTimer>
#include <QToolBar>

#include <functional>
#include <string>

#include "editor/app/about_dlg.h"
#include "editor/dialogs/export_video/export_video_dlg.h"
#include "editor/dialogs/project_settings/contact_dlg.h"
#include "editor/dialogs/folder_chooser/folder_chooser_dlg.h"
#include "editor/dialogs/text_properties/font_and_colour_dialogs.h"
#include "editor/dialogs/image_properties/image_properties_dlg.h"
#include "editor/dialogs/project_settings/image_size_notice_dlg.h"
#include "editor/dialogs/folder_chooser/new_folder_dlg.h"
#include "editor/dialogs/slide_editor/slide_editor_dlg.h"
#include "editor/dialogs/text_properties/text_properties_dlg.h"
#include "editor/app/document_dialogs.h"
#include "editor/shared/opened_folders.h"
#include "editor/help/help_viewer.h"
#include "editor/app/main_frame.h"
#include "editor/dialogs/project_settings/project_settings_choosers.h"
#include "editor/dialogs/project_settings/project_settings_dlg.h"
#include "editor/app/widget_sdi_prompts.h"
#include "editor/document/sdi_framework.h"
#include "editor/document/settings_store.h"
#include "editor/app/start_center_dlg.h"
#include "editor/app/zelba_maker_app.h"
#include "show/widgets/field_checks.h"
#include "show/widgets/qt_standard_texts.h"
#include "editor/shared/edition.h"

namespace zelba {
namespace {

// What the English edition shows, with access keys and shortcuts taken off: the editor's
// own labels, then Qt's.
const char* const kEnglishLabels[] = {
    // menus, toolbar and Start Center
    "Project", "New", "Open...", "Save", "Save as...", "Test Project...", "Export Video...", "Exit", "Edit", "Undo", "Redo", "Slide", "Help",
    "Add slide...", "Edit selected slide...", "Delete selected slide", "Slide order",
    "Copy selected slide", "Paste selected slide", "About ZelbaMaker...", "Add slide", "Delete Slide",
    "Edit slide", "Create new project", "Test project", "Project properties", "Start Windows Explorer",
    "Open the project folder", "Export video", "Export the show as a video file",
    "Copy slide", "Insert Slide", "Open existing project", "Save project", "Save project with a new name",
    "About", "Open this project", "ZelbaMaker Start Center", "Create a new project",
    "Open an existing project", "Read documentation", "Close window",
    // About, project settings, contact, image-size notice
    "About ZelbaMaker", "Fileversion:", "OS:", "Create New Project",
    "Define the folder in which you would like the zelba project to be created", "Browse...",
    "Background Sound (wav,mid,mp3)", "Player Window", "Window Size", "Width", "Height",
    "Background Color:", "Select Color...", "Show Control", "Zelba Control", "Run zelba once",
    "Run zelba in an endless loop", "End the zelba after the following event:",
    "Automatically after the last image", "Automatically when the sound file is over",
    "Manually by the user", "Your Contact and Copyright Informations", "Enter Contakt Informations...",
    "Your Contact and Copyright Information", "Creating contact and/or copyright information",
    "1. Line:", "6. Line:", "Your EMail Address", "Your Internet Address",
    "Display this information using the Player's pop-up menu", "Notice about Image Size",
    "Do not show this note any more.", "Selected size for the Player window",
    // slide editor, image and text properties
    "Slide Properties", "Background Image:", "Load / Edit Image", "Insert Text...", "Edit Text...",
    "Delete Text", "Text Order", "Grid Size", "Image Properties", "Fading Duration", "Display Duration",
    "Browse Image...", "Fade In Effect:", "Fade Out Effect", "quick (~ 0.5 sec.)", "medium (~ 1 Sek.)",
    "slow (~ 1.5 sec)", "Display Duration in 1/1000 Seconds", "1000 = 1 Second",
    "Display duration starting from output of last text element",
    "Apply these settings to all of the show's slides", "Insert / Edit Text", "Text Position",
    "Select Font...", "Font Color...", "Time delay 1/1000 seconds", "1/1000 seconds (1000 = 1 second)",
    "Apply these settings for all the texts in this slide",
    "Apply these setting for all the texts in all the slides", "None Animation", "Shift from left",
    // folder chooser, file filters, messages, help
    "Select Project Folder", "Create or select folder in which the Zelba project should be produced.",
    "Create Folder...", "Create New Folder", "Folder Name:", "Drives", "Desktop", "Image Files",
    "Sound Files", "wav Files", "mp3 Files", "Please enter an integer", "Please enter no more than",
    "Save changes", "ATTENTION !", "ZelbaMaker Help", "Back", "Forward", "Contents", "User Guide",
    "Starting ZelbaMaker", "Making a project", "Untitled",
    // Export Video
    "Export Video", "MP4 video (*.mp4)", "WebM video (*.webm)", "Exporting", "Preparing the show",
    "Cancelling the export...", "The video has been written to", "The video could not be exported:",
    // Qt's message boxes and dialogs
    "Cancel", "Yes", "No", "Open", "Close", "Apply", "Look in:", "File name:", "Files of type:",
    "Detail View", "List View", "Parent Directory", "Create New Folder", "Size", "Type",
    "Date Modified", "Select Color", "Basic colors", "Custom colors", "Pick Screen Color",
    "Add to Custom Colors", "Hue:", "Sat:", "Val:", "Red:", "Green:", "Blue:", "Alpha channel:",
    "Select Font", "Font", "Font style", "Effects", "Sample", "Writing System", "Strikeout",
    "Underline", "Any"};

// A text as the user reads it: access keys and the shortcut after a tab taken off.
QString AsRead(QString text)
{
    // Keeps only the text before the first tab, so "&New\tStrg+N" becomes "&New".
    text = text.section(u'\t', 0, 0);
    // "&&" stands for a literal ampersand. It is parked as \x01 so that removing the single
    // access-key ampersands spares it, then put back: "Save && &Exit" reads "Save & Exit".
    text.replace(QStringLiteral("&&"), QStringLiteral("\x01"));
    text.remove(u'&');
    text.replace(u'\x01', u'&');
    // Whitespace is trimmed and collapsed so texts laid out over several spaces or lines still
    // match a label.
    return text.simplified();
}

// The texts that are English: equal to a label, or holding one of the longer labels.
QStringList EnglishAmong(const QStringList& texts)
{
    QStringList english;
    for (const QString& shown : texts) {
        const QString text = AsRead(shown);
        for (const char* label : kEnglishLabels) {
            const QString english_label = AsRead(QString::fromUtf8(label));
            // A short label counts only when it is the whole text, because words like "No" or
            // "Any" would turn up inside unrelated texts. A label of 12 or more characters, such
            // as "Browse Image...", is also caught inside a longer text.
            if (text == english_label || (english_label.size() >= 12 && text.contains(english_label))) {
                english << text;
                // One match is enough: each text is listed at most once, however many labels it
                // holds.
                break;
            }
        }
    }
    return english;
}

// Reads column 0 of each row under `parent`, then descends while `depth` is above 0; a depth of 1
// gives the top rows and their direct children.
void AddModelTexts(const QAbstractItemModel& model, const QModelIndex& parent, int depth, QStringList& texts)
{
    for (int row = 0; row < model.rowCount(parent); ++row) {
        const QModelIndex index = model.index(row, 0, parent);
        texts << index.data().toString();
        if (depth > 0) {
            AddModelTexts(model, index, depth - 1, texts);
        }
    }
}

void AddActionTexts(const QList<QAction*>& actions, QStringList& texts)
{
    for (const QAction* action : actions) {
        // Hidden actions and separators have no text a user sees. Submenus are walked recursively,
        // so every nested item and its tooltip is counted.
        if (!action->isVisible() || action->isSeparator()) {
            continue;
        }
        texts << action->text() << action->toolTip();
        if (const QMenu* menu = action->menu()) {
            AddActionTexts(menu->actions(), texts);
        }
    }
}

// Every text a user can see in `window`: its title, labels, buttons, group titles, list
// and tree items with their headers, combo box items, menus, toolbar tooltips, message
// texts.
QStringList VisibleTexts(const QWidget& window)
{
    // The title is always taken, even when empty; empty strings are dropped at the end.
    QStringList texts{window.windowTitle()};
    // A message box's main and informative texts are read from the box itself.
    if (const auto* box = qobject_cast<const QMessageBox*>(&window)) {
        texts << box->text() << box->informativeText();
    }
    for (const QWidget* widget : window.findChildren<QWidget*>()) {
        // Children that would stay hidden once `window` is shown, such as an inactive page, are
        // skipped, so their texts never count.
        if (!widget->isVisibleTo(&window)) {
            continue;
        }
        texts << widget->toolTip();
        if (const auto* label = qobject_cast<const QLabel*>(widget)) {
            // Each line of a label is matched on its own, so an English line inside a multi-line
            // German label is caught even when it is shorter than 12 characters.
            texts << label->text().split(u'\n');
        } else if (const auto* button = qobject_cast<const QAbstractButton*>(widget)) {
            texts << button->text() << button->toolTip();
        } else if (const auto* group = qobject_cast<const QGroupBox*>(widget)) {
            texts << group->title();
        } else if (const auto* combo = qobject_cast<const QComboBox*>(widget)) {
            for (int i = 0; i < combo->count(); ++i) {
                texts << combo->itemText(i);
            }
        } else if (const auto* edit = qobject_cast<const QLineEdit*>(widget)) {
            texts << edit->placeholderText();
        } else if (const auto* view = qobject_cast<const QAbstractItemView*>(widget);
                   view != nullptr && view->model() != nullptr) {
            // Depth 1 covers a tree's top nodes and their first children, which is where the
            // folder chooser's drive and desktop entries sit.
            AddModelTexts(*view->model(), view->rootIndex(), 1, texts);
            for (int column = 0; column < view->model()->columnCount(view->rootIndex()); ++column) {
                // Column headers are read as well, which covers the column titles of Qt's file
                // dialog.
                texts << view->model()->headerData(column, Qt::Horizontal).toString();
            }
        } else if (const auto* bar = qobject_cast<const QMenuBar*>(widget)) {
            AddActionTexts(bar->actions(), texts);
        } else if (const auto* toolBar = qobject_cast<const QToolBar*>(widget)) {
            AddActionTexts(toolBar->actions(), texts);
        }
    }
    // Without the empty strings, a window showing no text at all gives an empty list and fails the
    // non-empty check in EXPECT_GERMAN.
    texts.removeAll(QString());
    return texts;
}

// Runs `open`, which opens modal windows at once or from the event loop; takes the texts
// of every modal window that comes up and closes it.
QStringList TextsOfModal(const std::function<void()>& open)
{
    // A modal window blocks `open` inside its own event loop, so the window is found by a timer
    // that keeps firing within that nested loop every 10 ms.
    QStringList texts;
    int seen = 0;
    QTimer timer;
    timer.setInterval(10);
    QObject::connect(&timer, &QTimer::timeout, [&] {
        auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        // A window that is not yet shown is left for a later tick.
        if (dialog == nullptr || !dialog->isVisible()) {
            return;
        }
        ++seen;
        texts << VisibleTexts(*dialog);
        // Rejecting the window ends its nested loop and lets `open` go on. A window opened after
        // it, for example a message raised from a dialog, is caught on later ticks and added to
        // the same list.
        dialog->done(QDialog::Rejected);
    });
    timer.start();
    open();
    // If `open` only queued its window, this waits up to 300 × 10 ms = 3 s and stops as soon as
    // one window has been handled.
    for (int wait = 0; wait < 300 && seen == 0; ++wait) {
        QTest::qWait(10);
    }
    // The test fails if no modal window was seen within that time, rather than passing on an empty
    // list.
    EXPECT_GT(seen, 0) << "no window came up";
    return texts;
}

// Names the English texts among `texts`, and all of them, on failure.
#define EXPECT_GERMAN(texts)                                                                   \
    do {                                                                                       \
        const QStringList shown = (texts);                                                     \
        EXPECT_FALSE(shown.isEmpty());                                                         \
        EXPECT_EQ(EnglishAmong(shown).join(QStringLiteral(" | ")).toStdString(), std::string()) \
            << "among: " << shown.join(QStringLiteral(" | ")).toStdString();                   \
    } while (false)

// Each test gets a fresh temporary folder holding its settings and Qt's configuration, and keeps
// Qt's German texts for its whole run.
class GermanEditionTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Without Qt's German translations, Qt's own buttons would stay English, so the test stops
        // here instead of failing on each of them.
        ASSERT_TRUE(qtTexts_.Installed()) << "Qt's German translations are not installed";
        ASSERT_TRUE(dir_.isValid());
        // Qt's file dialogs keep their state in the user's configuration: not the real one.
        qputenv("XDG_CONFIG_HOME", dir_.filePath(QStringLiteral("config")).toUtf8());
    }

    // Events queued by showing the dialog are processed before its texts are read; hiding it
    // afterwards lets the same dialog be shown again later.
    template <typename Dialog>
    static QStringList TextsOf(Dialog& dialog)
    {
        dialog.show();
        QApplication::processEvents();
        QStringList texts = VisibleTexts(dialog);
        dialog.hide();
        return texts;
    }

    AppEnvironment Environment() const
    {
        AppEnvironment environment;
        // The editor folder is the one in the build tree; the settings live in the temporary
        // folder.
        environment.editorFolder = QStringLiteral(ZELBA_BINARY_DIR "/src/editor");
        environment.settingsPath = dir_.filePath(QStringLiteral("settings.ini"));
        environment.edition = Edition::kGerman;
        return environment;
    }

    const QtStandardTexts qtTexts_{EditionCharacter(Edition::kGerman)};
    QTemporaryDir dir_;
    // Declared after dir_, so the temporary folder exists and has a path when the store is built;
    // reversing the two members would build the store from a folder not yet constructed.
    SettingsStore store_{dir_.filePath(QStringLiteral("settings.ini"))};
};

TEST_F(GermanEditionTest, MainWindowStartCenterAndScreenQuestion)
{
    CZelbaMakerApp app(Environment());
    // InitInstance brings up the Start Center as a modal window; it is read and closed by
    // TextsOfModal. An ASSERT inside the lambda returns only from the lambda.
    const QStringList startCenter = TextsOfModal([&] { ASSERT_TRUE(app.InitInstance({})); });
    // One known German text must be present, so the English check cannot pass on an empty or wrong
    // window.
    EXPECT_TRUE(startCenter.contains(QStringLiteral("Neues Projekt erstellen"))) << startCenter.join(u'|').toStdString();
    EXPECT_GERMAN(startCenter);

    const QStringList frame = VisibleTexts(*app.Frame());
    EXPECT_TRUE(frame.contains(QStringLiteral("&Projekt")));
    EXPECT_GERMAN(frame);
    // "Untitled" is the English default document name and must not appear in the title.
    EXPECT_FALSE(app.Frame()->windowTitle().contains(QStringLiteral("Untitled")));

    // 640×480 is not large enough, so CheckScreenSize asks its question in a modal box.
    EXPECT_GERMAN(TextsOfModal([&] { app.CheckScreenSize(QSize(640, 480)); }));
    EXPECT_GERMAN(TextsOfModal([&] { app.OnAbout(); }));
}

TEST_F(GermanEditionTest, AboutBox)
{
    CAboutDlg about(QStringLiteral("ZelbaMaker 1.0"), QStringLiteral("010007"), QStringLiteral("Debian"), Edition::kGerman);
    EXPECT_GERMAN(TextsOf(about));
}

TEST_F(GermanEditionTest, ProjectSettingsWithItsRangeMessageAndChoosers)
{
    CProjectSettingsDlg settings(store_, nullptr, Edition::kGerman);
    EXPECT_GERMAN(TextsOf(settings));

    settings.show();
    // 641 lies above the allowed 40 to 640, so clicking ok brings up the range message with this
    // exact German text.
    settings.findChild<QLineEdit*>(QStringLiteral("width"))->setText(QStringLiteral("641"));
    const QStringList range =
        TextsOfModal([&] { settings.findChild<QPushButton*>(QStringLiteral("ok"))->click(); });
    EXPECT_TRUE(range.contains(QStringLiteral("Bitte geben Sie eine ganze Zahl zwischen 40 und 640 ein.")))
        << range.join(u'|').toStdString();
    EXPECT_GERMAN(range);
    settings.hide();

    // Each chooser opens a Qt dialog modally, which is read and rejected.
    EXPECT_GERMAN(TextsOfModal([&] { ChooseSoundFile(nullptr, dir_.path(), Edition::kGerman); }));
    EXPECT_GERMAN(TextsOfModal([&] { RunShowColourDialog(nullptr, 0); }));
    const FolderChooserRequest request = ProjectSettingsLogic(Edition::kGerman).FolderRequest();
    EXPECT_GERMAN(TextsOfModal([&] { ChooseProjectFolder(nullptr, request); }));
}

TEST_F(GermanEditionTest, ContactAndImageSizeNotice)
{
    CContactDlg contact(store_, Edition::kGerman);
    EXPECT_GERMAN(TextsOf(contact));
    CImageSizeNoticeDlg notice(store_, 640, 480, Edition::kGerman);
    EXPECT_GERMAN(TextsOf(notice));
}

TEST_F(GermanEditionTest, SlideEditorImageAndTextProperties)
{
    CSlideEditorDlg slide(store_, Edition::kGerman);
    slide.SetSheetCount(1);
    EXPECT_GERMAN(TextsOf(slide));

    CImagePropertiesDlg image(Edition::kGerman);
    EXPECT_GERMAN(TextsOf(image));
    image.show();
    // The browse button opens the image file dialog.
    EXPECT_GERMAN(TextsOfModal([&] { image.findChild<QPushButton*>(QStringLiteral("browseImage"))->click(); }));
    image.hide();

    CTextPropertiesDlg text(TextRecord{}, Edition::kGerman);
    EXPECT_GERMAN(TextsOf(text));
    EXPECT_GERMAN(TextsOfModal([&] { RunShowFontDialog(nullptr, QFont(QStringLiteral("Liberation Sans")), Edition::kGerman); }));
    EXPECT_GERMAN(TextsOfModal([&] { RunShowColourDialog(nullptr, 0); }));
}

TEST_F(GermanEditionTest, FolderChooserWithItsTreeAndNewFolder)
{
    // The temporary folder is passed as the only root and its Desktop subfolder, holding a Show
    // folder, as the desktop, so the tree has entries under both nodes.
    QDir(dir_.path()).mkpath(QStringLiteral("Desktop/Show"));
    CFolderChooserDlg chooser(dir_.path(), nullptr, Edition::kGerman,
                              std::make_unique<DiskFolderSource>(QStringList{dir_.path()},
                                                                 dir_.filePath(QStringLiteral("Desktop"))));
    const QStringList texts = TextsOf(chooser);
    // The tree's node names themselves must be the German words.
    EXPECT_TRUE(texts.contains(QStringLiteral("Laufwerke"))) << texts.join(u'|').toStdString();
    EXPECT_TRUE(texts.contains(QStringLiteral("Schreibtisch"))) << texts.join(u'|').toStdString();
    EXPECT_GERMAN(texts);
    CNewFolderDlg newFolder(nullptr, Edition::kGerman);
    EXPECT_GERMAN(TextsOf(newFolder));
}

TEST_F(GermanEditionTest, StandardMessageBoxesAndFileDialogs)
{
    const SdiPrompts prompts = WidgetSdiPrompts(nullptr, Edition::kGerman);
    // The question is given in German, so any English here could only come from the box's title or
    // buttons; its buttons must read "&Ja" and "Abbrechen".
    const QStringList save = TextsOfModal([&] { prompts.askSaveChanges(QStringLiteral("Änderungen?")); });
    EXPECT_TRUE(save.contains(QStringLiteral("&Ja")) && save.contains(QStringLiteral("Abbrechen")))
        << save.join(u'|').toStdString();
    EXPECT_GERMAN(save);
    EXPECT_GERMAN(TextsOfModal([&] { prompts.chooseOpenFile(); }));
    EXPECT_GERMAN(TextsOfModal([&] { prompts.chooseSaveFile(dir_.filePath(QStringLiteral("ZELBA.ZLB"))); }));

    OpenedFolders openedFolders;
    const DocumentServices services = WidgetDocumentServices(store_, nullptr, Edition::kGerman, openedFolders);
    // The messages are given in German, so only the window's own texts are tested.
    EXPECT_GERMAN(TextsOfModal([&] { services.askYesNo(QStringLiteral("Folie Nr.: 1 löschen ?")); }));
    EXPECT_GERMAN(TextsOfModal([&] { services.showMessage(QStringLiteral("Bitte ein Hintergrundbild angeben !")); }));
}

TEST_F(GermanEditionTest, ExportVideoSaveDialogAndProgressWindow)
{
    const QString folder = dir_.filePath(QStringLiteral("Urlaub"));
    // The logic is built from the archive path and its folder; the save dialog must list the
    // German MP4 filter.
    const ExportVideoLogic logic({folder + QStringLiteral("/ZELBA.ZLB"), folder}, Edition::kGerman);
    const QStringList save = TextsOfModal([&] { ChooseVideoFile(nullptr, logic); });
    EXPECT_TRUE(save.contains(QStringLiteral("MP4-Video (*.mp4)"))) << save.join(u'|').toStdString();
    EXPECT_GERMAN(save);

    // The job comes from the logic accepting its opening fields; before any work the progress
    // window must show the German preparing text.
    VideoExportJob job(*logic.Accept(logic.OpeningFields()));
    CExportVideoProgressDlg progress(job, logic);
    const QStringList window = TextsOf(progress);
    EXPECT_TRUE(window.contains(QStringLiteral("Die Show wird vorbereitet"))) << window.join(u'|').toStdString();
    EXPECT_GERMAN(window);
}

TEST_F(GermanEditionTest, HelpWindowShowsTheGermanPages)
{
    HelpViewer viewer(QStringLiteral(ZELBA_BINARY_DIR "/src/editor"), nullptr, Edition::kGerman);
    // Both pages are opened in the same viewer window; for each, the window's own texts, every
    // line of the page and the page title are checked.
    for (const QString& page : {QStringLiteral("index.htm"), QStringLiteral("zelbamaker.htm")}) {
        viewer.OpenHelpPage(page);
        ASSERT_NE(viewer.Window(), nullptr);
        QApplication::processEvents();
        EXPECT_GERMAN(VisibleTexts(*viewer.Window()));
        const QTextBrowser* browser = viewer.Window()->Browser();
        EXPECT_GERMAN(browser->toPlainText().split(u'\n'));
        EXPECT_GERMAN(QStringList{browser->documentTitle()});
    }
}

}  // namespace
}  // namespace zelba
