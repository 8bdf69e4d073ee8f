// The project settings dialog driven through its real controls, offscreen: its layout and
// tab order, the radio coupling, the Browse and colour buttons, the contact dialog, Help
// and the messages of OK.
#include <gtest/gtest.h>

#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include "editor/dialogs/project_settings/contact_dlg.h"
#include "editor/dialogs/folder_chooser/folder_chooser_dlg.h"
#include "editor/dialogs/project_settings/project_settings_dlg.h"
#include "editor/document/settings_store.h"
#include "editor/modal_answerer.h"
#include "show/widgets/dialog_units.h"
#include "editor/shared/edition.h"

namespace zelba {
namespace {

// The dialog is held by pointer so that Open can build it anew; a second Open in a test replaces
// the first dialog.
class ProjectSettingsDlgTest : public ::testing::Test {
protected:
    // SetFields runs before show, and the helper then waits until the window is active, so focus
    // and key presses reach it. The ASSERT here only leaves Open; the calling test goes on.
    void Open(const ProjectSettingsFields& fields, Edition edition = Edition::kEnglish)
    {
        dialog_ = std::make_unique<CProjectSettingsDlg>(store_, nullptr, edition);
        dialog_->SetFields(fields);
        dialog_->show();
        dialog_->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(dialog_.get()));
    }
    // A missing child is reported with its name, but null is still returned, so the caller's next
    // use of it fails.
    template <typename T>
    T* Find(const char* name) const
    {
        T* widget = dialog_->findChild<T*>(QLatin1String(name));
        EXPECT_NE(widget, nullptr) << name;
        return widget;
    }
    QLineEdit* Edit(const char* name) const { return Find<QLineEdit>(name); }
    void Click(const char* name) const { QTest::mouseClick(Find<QAbstractButton>(name), Qt::LeftButton); }
    // Focusing and selecting all first makes the typed text replace the old content instead of
    // adding to it.
    void Retype(const char* name, const QString& text) const
    {
        QLineEdit* edit = Edit(name);
        edit->setFocus();
        edit->selectAll();
        QTest::keyClicks(edit, text);
    }

    // Declaration order matters here as in the contact fixture: store_ uses temporary_ for its
    // path.
    QTemporaryDir temporary_;
    SettingsStore store_{temporary_.filePath(QStringLiteral("ZelbaMaker.ini"))};
    std::unique_ptr<CProjectSettingsDlg> dialog_;
};

TEST_F(ProjectSettingsDlgTest, ShowsTheTemplatesTextsAtTheirPlacesInTabOrder)
{
    ProjectSettingsFields fields;
    // An existing folder is given, so the folder field shows a real path.
    fields.projectFolder = temporary_.path();
    Open(fields);
    EXPECT_EQ(dialog_->windowTitle(), QStringLiteral("Create New Project"));
    EXPECT_EQ(dialog_->size(), QSize(DialogUnitsX(348), DialogUnitsY(269)));

    QStringList labels;
    for (const QLabel* label : dialog_->findChildren<QLabel*>()) {
        labels << label->text();
    }
    // Only presence is checked here, so the labels' order and any extra labels are not tested.
    for (const char* text : {"Define the folder in which you would like the zelba project to be created",
                             "Background Sound (wav,mid,mp3)", "Window Size", "Width", "(40..640 Pixel)", "Height",
                             "(30..480 Pixel)", "Background Color:", "Zelba Control",
                             "End the zelba after the following event:"}) {
        EXPECT_TRUE(labels.contains(QString::fromUtf8(text))) << text;
    }
    QStringList groups;
    for (const QGroupBox* group : dialog_->findChildren<QGroupBox*>()) {
        groups << group->title();
    }
    // Group titles are compared in full and in order. The contact group's spelling differs from
    // the contact dialog's own title.
    EXPECT_EQ(groups, (QStringList{QStringLiteral("Player Window"), QStringLiteral("Show Control"),
                                   QStringLiteral("Your Contact and Copyright Informations")}));

    // Every control that takes the focus, in the order Tab visits them, with its text.
    QStringList order;
    // Walks the focus chain from the folder edit round to itself, keeping widgets that take Tab
    // focus. Buttons are recorded as name=text and edits as name= with nothing after.
    QWidget* widget = Edit("folder");
    do {
        if (widget->focusPolicy() & Qt::TabFocus) {
            const auto* button = qobject_cast<QAbstractButton*>(widget);
            order << widget->objectName() + u'=' + (button ? button->text() : QString());
        }
        widget = widget->nextInFocusChain();
    } while (widget != Edit("folder"));
    EXPECT_EQ(order, (QStringList{
                         QStringLiteral("folder="), QStringLiteral("folderBrowse=Browse..."),
                         QStringLiteral("sound="), QStringLiteral("soundBrowse=Browse..."),
                         QStringLiteral("width="), QStringLiteral("height="),
                         QStringLiteral("selectColour=Select Color..."), QStringLiteral("runOnce=Run zelba once"),
                         QStringLiteral("endlessLoop=Run zelba in an endless loop"),
                         QStringLiteral("afterLastImage=Automatically after the last image"),
                         QStringLiteral("whenSoundIsOver=Automatically when the sound file is over"),
                         QStringLiteral("byUser=Manually by the user"),
                         QStringLiteral("contact=Enter Contakt Informations..."), QStringLiteral("ok=OK"),
                         QStringLiteral("cancel=Cancel"), QStringLiteral("help=Help")}));
    EXPECT_TRUE(Find<QPushButton>("ok")->isDefault());
    EXPECT_EQ(Edit("folder")->geometry(), UnitsRect(7, 18, 272, 13));
    EXPECT_EQ(Find<QPushButton>("help")->geometry(), UnitsRect(291, 248, 50, 14));

    // Every text fits its control.
    for (const QAbstractButton* button : dialog_->findChildren<QAbstractButton*>()) {
        const int textWidth = button->fontMetrics().horizontalAdvance(button->text());
        EXPECT_LE(textWidth + (qobject_cast<const QRadioButton*>(button) ? 20 : 8), button->width())
            << button->text().toStdString();
    }
    for (const QLabel* label : dialog_->findChildren<QLabel*>()) {
        EXPECT_LE(label->fontMetrics().horizontalAdvance(label->text()), label->width())
            << label->text().toStdString();
    }

    // The defaults of a new project.
    EXPECT_EQ(Edit("width")->text(), QStringLiteral("640"));
    EXPECT_EQ(Edit("height")->text(), QStringLiteral("480"));
    EXPECT_EQ(Edit("folder")->text(), temporary_.path());
    EXPECT_TRUE(Find<QRadioButton>("runOnce")->isChecked());
    EXPECT_TRUE(Find<QRadioButton>("byUser")->isChecked());
    EXPECT_TRUE(Edit("folder")->isEnabled());
    EXPECT_TRUE(Find<QPushButton>("folderBrowse")->isEnabled());
}

TEST_F(ProjectSettingsDlgTest, AnOpenProjectShowsItsValuesWithTheFolderGreyedOut)
{
    ProjectSettingsFields fields;
    // existingProject greys out the folder and its Browse button; the title stays the same.
    fields.existingProject = true;
    fields.projectFolder = temporary_.path();
    fields.windowWidth = 320;
    fields.windowHeight = 200;
    fields.sound = QStringLiteral("music/intro.mp3");
    fields.termination = Termination::kWhenSoundIsOver;
    Open(fields);
    EXPECT_EQ(dialog_->windowTitle(), QStringLiteral("Create New Project"));
    EXPECT_FALSE(Edit("folder")->isEnabled());
    EXPECT_FALSE(Find<QPushButton>("folderBrowse")->isEnabled());
    EXPECT_EQ(Edit("width")->text(), QStringLiteral("320"));
    EXPECT_EQ(Edit("height")->text(), QStringLiteral("200"));
    EXPECT_EQ(Edit("sound")->text(), QStringLiteral("music/intro.mp3"));
    EXPECT_TRUE(Find<QRadioButton>("whenSoundIsOver")->isChecked());

    Click("ok");
    EXPECT_EQ(dialog_->result(), QDialog::Accepted);
    // OK with nothing touched gives back exactly the fields set, so every field survives the round
    // trip through the controls.
    EXPECT_EQ(dialog_->Fields(), fields);
}

// Checks the coupling: Endless Loop checks "Manually by the user". Either automatic end checks
// "Run zelba once". The other two change nothing. The valid width typed first must survive a radio
// press.
TEST_F(ProjectSettingsDlgTest, TheEndlessLoopAndTheAutomaticEndsSwitchEachOther)
{
    Open(ProjectSettingsFields{});
    Retype("width", QStringLiteral("320"));
    Click("endlessLoop");
    EXPECT_TRUE(Find<QRadioButton>("endlessLoop")->isChecked());
    EXPECT_TRUE(Find<QRadioButton>("byUser")->isChecked());
    EXPECT_EQ(Edit("width")->text(), QStringLiteral("320"));

    Click("afterLastImage");
    EXPECT_TRUE(Find<QRadioButton>("afterLastImage")->isChecked());
    EXPECT_TRUE(Find<QRadioButton>("runOnce")->isChecked());

    Click("endlessLoop");
    Click("whenSoundIsOver");
    EXPECT_TRUE(Find<QRadioButton>("runOnce")->isChecked());

    // "Manually by the user" and "Run zelba once" change nothing else.
    Click("byUser");
    EXPECT_TRUE(Find<QRadioButton>("runOnce")->isChecked());
    Click("endlessLoop");
    Click("runOnce");
    EXPECT_TRUE(Find<QRadioButton>("byUser")->isChecked());
}

TEST_F(ProjectSettingsDlgTest, ARadioPressWithABadSizeShowsTheMessageAndRestoresTheField)
{
    Open(ProjectSettingsFields{});
    // 999 is above the height range of 30..480, and it is checked when a radio button is pressed.
    Retype("height", QStringLiteral("999"));
    // The answerer collects the message boxes raised while it lives and dismisses them, so Click
    // returns. It must exist before the click.
    test::ModalAnswerer answerer;
    Click("endlessLoop");
    EXPECT_EQ(answerer.Texts(), QStringList{QStringLiteral("Please enter an integer between 30 and 480.")});
    EXPECT_EQ(answerer.Messages().at(0).caption, QStringLiteral("ZelbaMaker"));
    EXPECT_EQ(Edit("height")->text(), QStringLiteral("480"));
    EXPECT_EQ(dialog_->focusWidget(), Edit("height"));  // once the dialog is active again
    EXPECT_EQ(Edit("height")->selectedText(), QStringLiteral("480"));
    // "Manually by the user" is still checked after the refused press.
    EXPECT_TRUE(Find<QRadioButton>("byUser")->isChecked());
}

TEST_F(ProjectSettingsDlgTest, FolderBrowseOffersTheTypedFolderAndShowsTheChosenOne)
{
    Open(ProjectSettingsFields{});
    const QString chosen = temporary_.filePath(QStringLiteral("Chosen"));
    FolderChooserRequest asked;
    // The chooser is replaced by a lambda. It checks that the dialog is the parent, records the
    // request, and returns a chosen folder.
    dialog_->SetFolderChooser([&](QWidget* parent, const FolderChooserRequest& request) {
        EXPECT_EQ(parent, dialog_.get());
        asked = request;
        return std::optional<QString>(chosen);
    });
    Retype("folder", QStringLiteral("/typed/here"));
    // Width 123 and height 99 are within range; Browse leaves them as typed.
    Retype("width", QStringLiteral("123"));
    Retype("height", QStringLiteral("99"));
    Click("folderBrowse");
    EXPECT_EQ(asked.title, QStringLiteral("Select Project Folder"));
    EXPECT_EQ(asked.startFolder, QStringLiteral("/typed/here"));
    EXPECT_EQ(Edit("folder")->text(), chosen);
    EXPECT_EQ(Edit("width")->text(), QStringLiteral("123"));
    EXPECT_EQ(Edit("height")->text(), QStringLiteral("99"));

    // An empty optional stands for a cancelled chooser: the folder field keeps its last value.
    dialog_->SetFolderChooser([](QWidget*, const FolderChooserRequest&) { return std::optional<QString>(); });
    Click("folderBrowse");
    EXPECT_EQ(Edit("folder")->text(), chosen);
}

TEST_F(ProjectSettingsDlgTest, FolderBrowseOpensTheFolderChooserWithItsTitleAndPrompt)
{
    ProjectSettingsFields fields;
    fields.projectFolder = temporary_.path();
    Open(fields);
    QString title;
    QStringList labels;
    // No chooser is injected here, so the real CFolderChooserDlg opens modally. The callback reads
    // its title and labels and then rejects it.
    test::ModalAnswerer answerer([&](QWidget* modal) {
        auto* chooser = qobject_cast<CFolderChooserDlg*>(modal);
        ASSERT_NE(chooser, nullptr);
        title = chooser->windowTitle();
        for (const QLabel* label : chooser->findChildren<QLabel*>()) {
            labels << label->text();
        }
        chooser->reject();
    });
    Click("folderBrowse");
    EXPECT_EQ(title, QStringLiteral("Select Project Folder"));
    EXPECT_TRUE(labels.contains(
        QStringLiteral("Create or select folder in which the Zelba project should be produced. \n")));
    // A rejected chooser leaves the folder as it was.
    EXPECT_EQ(Edit("folder")->text(), temporary_.path());
}

TEST_F(ProjectSettingsDlgTest, SoundBrowseShowsThePathAndWarnsWhenItWillNotPlay)
{
    ProjectSettingsFields fields;
    fields.projectFolder = temporary_.path();
    // The German edition is used to check the translated warning. The sound field is empty, and
    // the chooser then starts in the project folder.
    Open(fields, Edition::kGerman);
    QString startedIn;
    dialog_->SetSoundFileChooser([&](QWidget*, const QString& start) {
        startedIn = start;
        return std::optional<QString>(QStringLiteral("/music/broken.wav"));
    });
    // A sound the judge rejects is still put in the field, with one warning that names its path on
    // the second line.
    dialog_->SetSoundJudge([](const QString&) { return SoundVerdict::kNotPlayable; });
    test::ModalAnswerer answerer;
    Click("soundBrowse");
    EXPECT_EQ(startedIn, temporary_.path());
    EXPECT_EQ(Edit("sound")->text(), QStringLiteral("/music/broken.wav"));
    ASSERT_EQ(answerer.Messages().size(), 1u);
    EXPECT_TRUE(answerer.Messages()[0].text.startsWith(
        QStringLiteral("Der Player kann diese Sounddatei nicht abspielen:\n/music/broken.wav")));

    dialog_->SetSoundJudge([](const QString&) { return SoundVerdict::kPlays; });
    dialog_->SetSoundFileChooser([](QWidget*, const QString&) { return std::optional<QString>(); });
    Retype("sound", QStringLiteral("/music/typed.mid"));
    Click("soundBrowse");
    EXPECT_EQ(Edit("sound")->text(), QStringLiteral("/music/typed.mid"));
    // A cancelled chooser keeps the typed path and raises no further message.
    EXPECT_EQ(answerer.Messages().size(), 1u);
}

TEST_F(ProjectSettingsDlgTest, SelectColorTakesTheChosenColourAndCancelKeepsIt)
{
    ProjectSettingsFields fields;
    // The initial colour goes to the chooser unchanged, as `offered` shows.
    fields.backgroundColour = 0x00112233u;
    fields.projectFolder = temporary_.path();
    Open(fields);
    Colour offered = 0;
    dialog_->SetColourChooser([&](QWidget*, Colour initial) {
        offered = initial;
        return std::optional<Colour>(MakeColour(255, 128, 0));
    });
    Click("selectColour");
    EXPECT_EQ(offered, 0x00112233u);
    // MakeColour puts red in the low byte. For example, (255, 128, 0) gives 0x000080FF: blue 00,
    // green 80, red FF.
    EXPECT_EQ(dialog_->Fields().backgroundColour, 0x000080FFu);

    // A cancelled colour chooser keeps the colour chosen before, through OK.
    dialog_->SetColourChooser([](QWidget*, Colour) { return std::optional<Colour>(); });
    Click("selectColour");
    Click("ok");
    EXPECT_EQ(dialog_->result(), QDialog::Accepted);
    EXPECT_EQ(dialog_->Fields().backgroundColour, 0x000080FFu);
}

TEST_F(ProjectSettingsDlgTest, TheContactButtonRunsTheContactDialogAndTakesItsLinesOnOk)
{
    ContactFields remembered;
    remembered.lines[0] = QStringLiteral("Last project's line");
    remembered.email = QStringLiteral("me@example.org");
    // Primes the store as if an earlier project had confirmed these contact fields.
    ContactLogic(store_).Accept(remembered);

    ProjectSettingsFields fields;
    fields.projectFolder = temporary_.path();
    Open(fields);
    QString firstLineShown;
    test::ModalAnswerer answerer([&](QWidget* modal) {
        auto* contact = qobject_cast<CContactDlg*>(modal);
        ASSERT_NE(contact, nullptr);
        auto* line2 = contact->findChild<QLineEdit*>(QStringLiteral("line2"));
        firstLineShown = contact->findChild<QLineEdit*>(QStringLiteral("line1"))->text();
        QTest::keyClicks(line2, QStringLiteral("Second"));
        // Display is on by default, which is why one click here leaves taken.display false.
        QTest::mouseClick(contact->findChild<QCheckBox*>(QStringLiteral("display")), Qt::LeftButton);
        QTest::mouseClick(contact->findChild<QPushButton*>(QStringLiteral("ok")), Qt::LeftButton);
    });
    Click("contact");
    EXPECT_EQ(firstLineShown, QStringLiteral("Last project's line"));
    const ContactFields& taken = dialog_->Fields().contact;
    EXPECT_EQ(taken.lines[0], QStringLiteral("Last project's line"));
    EXPECT_EQ(taken.lines[1], QStringLiteral("Second"));
    EXPECT_EQ(taken.email, QStringLiteral("me@example.org"));
    EXPECT_FALSE(taken.display);
    // OK in the contact dialog writes to the shared store at once, and the project dialog takes
    // the same fields.
    EXPECT_EQ(store_.GetText(QStringLiteral("CONTACTINFO"), QStringLiteral("LINE2")), QStringLiteral("Second"));
}

TEST_F(ProjectSettingsDlgTest, HelpAsksForTheEditorsPage)
{
    Open(ProjectSettingsFields{});
    QSignalSpy spy(dialog_.get(), &CProjectSettingsDlg::HelpRequested);
    Click("help");
    ASSERT_EQ(spy.count(), 1);
    // The signal carries the page name, and the dialog stays open.
    EXPECT_EQ(spy.at(0).at(0).toString(), QStringLiteral("zelbamaker.htm"));
    EXPECT_TRUE(dialog_->isVisible());
}

TEST_F(ProjectSettingsDlgTest, OkRefusesABadSizeOnceAndThenAMissingFolderAndClosesWhenAllIsRight)
{
    ProjectSettingsFields fields;
    fields.projectFolder = temporary_.path();
    Open(fields, Edition::kGerman);
    test::ModalAnswerer answerer;
    // 641 is one above the width range of 40..640.
    Retype("width", QStringLiteral("641"));
    Click("ok");
    const QString range = QStringLiteral("Bitte geben Sie eine ganze Zahl zwischen 40 und 640 ein.");
    EXPECT_EQ(answerer.Texts(), (QStringList{range}));
    EXPECT_TRUE(dialog_->isVisible());
    EXPECT_EQ(dialog_->focusWidget(), Edit("width"));
    // The rejected text is left focused and selected. The keyClicks below therefore replace it
    // with 640 rather than appending.
    EXPECT_EQ(Edit("width")->selectedText(), QStringLiteral("641"));

    QTest::keyClicks(Edit("width"), QStringLiteral("640"));
    Retype("folder", temporary_.filePath(QStringLiteral("missing")));
    Click("ok");
    // With the width now valid, the missing folder is the next check refused.
    EXPECT_EQ(answerer.Texts().size(), 2);
    EXPECT_EQ(answerer.Texts().last(),
              QStringLiteral("Ordner existiert nicht !\nBitte Button \"Suchen...\" klicken, um Ordner zu wählen "
                             "oder zu erstellen"));
    EXPECT_TRUE(dialog_->isVisible());

    Edit("folder")->clear();
    Click("ok");
    // An empty folder gets its own message, the third text.
    EXPECT_EQ(answerer.Texts().last(), QStringLiteral("Es muss ein Projekt Ordner angegeben werden !"));

    Retype("folder", temporary_.path());
    Retype("sound", QStringLiteral("/music/a.wav"));
    Click("afterLastImage");
    // Return in an edit activates the default OK. The count stays at 3, so this last OK raised no
    // message.
    QTest::keyClick(Edit("sound"), Qt::Key_Return);  // OK is the default button
    EXPECT_EQ(answerer.Texts().size(), 3);
    EXPECT_FALSE(dialog_->isVisible());
    EXPECT_EQ(dialog_->result(), QDialog::Accepted);
    ProjectSettingsFields expected;
    expected.projectFolder = temporary_.path();
    expected.sound = QStringLiteral("/music/a.wav");
    expected.termination = Termination::kAfterLastImage;
    // Width 640 and height 480 equal the defaults, so only the folder, sound and termination
    // differ from a default ProjectSettingsFields.
    EXPECT_EQ(dialog_->Fields(), expected);
}

TEST_F(ProjectSettingsDlgTest, AnEndOrLoopValueNoButtonStandsForIsKeptUntilOneIsChosen)
{
    ProjectSettingsFields fields;
    fields.existingProject = true;
    fields.projectFolder = temporary_.path();
    // 7 and -1 match no radio button, so none is checked, and OK gives them back unchanged.
    fields.termination = static_cast<Termination>(7);
    fields.loop = static_cast<Loop>(-1);
    Open(fields);
    for (const char* name : {"runOnce", "endlessLoop", "afterLastImage", "whenSoundIsOver", "byUser"}) {
        EXPECT_FALSE(Find<QRadioButton>(name)->isChecked()) << name;
    }
    Click("ok");
    EXPECT_EQ(dialog_->result(), QDialog::Accepted);
    EXPECT_EQ(dialog_->Fields(), fields);

    // Opening again replaces the dialog. Choosing Endless Loop then sets loop and checks "Manually
    // by the user", which replaces the unknown termination.
    Open(fields);
    Click("endlessLoop");
    EXPECT_TRUE(Find<QRadioButton>("byUser")->isChecked());
    EXPECT_EQ(dialog_->Fields().loop, Loop::kEndless);
}

TEST_F(ProjectSettingsDlgTest, CancelClosesWithoutChecks)
{
    Open(ProjectSettingsFields{});
    test::ModalAnswerer answerer;
    // A height that is not a number is left unchecked on Cancel: the dialog closes as rejected and
    // no message appears.
    Retype("height", QStringLiteral("nothing"));
    Click("cancel");
    EXPECT_EQ(dialog_->result(), QDialog::Rejected);
    EXPECT_TRUE(answerer.Texts().isEmpty());
}

}  // namespace
}  // namespace zelba
