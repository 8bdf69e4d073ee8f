// The folder chooser and the new-folder dialog driven through their controls, over a
// temporary folder on disk (or an in-memory disk where the real one cannot fail).
#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include "editor/dialogs/folder_chooser/folder_chooser_dlg.h"
#include "editor/dialogs/folder_chooser/folder_tree.h"
#include "editor/dialogs/folder_chooser/new_folder_dlg.h"
#include "editor/dialogs/folder_chooser/fake_folder_source.h"
#include "editor/shared/edition.h"

namespace zelba {
namespace {

// Runs `act` on the modal window of type T as soon as it is the active one.
template <typename T, typename Act>
void OnModal(Act act, int triesLeft = 300)
{
    // The first try runs at once and each retry 10 ms later, up to 300 retries, about 3 seconds;
    // because it is a timer, it also runs inside the nested event loop of a modal window opened
    // after it was set.
    QTimer::singleShot(triesLeft == 300 ? 0 : 10, [act, triesLeft] {
        // qobject_cast gives null when no modal window is active or when it is of another type, so
        // a message box over the new-folder dialog is not taken for it and the retry goes on.
        if (auto* window = qobject_cast<T*>(QApplication::activeModalWidget())) {
            act(*window);
        } else if (triesLeft > 0) {
            // The retry is another single shot carrying a copy of act; when triesLeft reaches 0
            // nothing more is scheduled and act is not run.
            OnModal<T>(act, triesLeft - 1);
        }
    });
}

// Closes the next message box, keeping its text.
void AnswerMessage(QString& text)
{
    // text is captured by reference, so the caller's string must still exist when the box appears;
    // the callers keep it alive across the click that opens the box.
    OnModal<QMessageBox>([&text](QMessageBox& box) {
        text = box.text();
        // Clicking Ok ends the box's modal loop and returns control to the code that opened it.
        box.button(QMessageBox::Ok)->click();
    });
}

// Types `name` into the new-folder dialog and presses its OK.
void AnswerNewFolder(const QString& name)
{
    OnModal<CNewFolderDlg>([name](CNewFolderDlg& ask) {
        // keyClicks sends one key event per character, so the line edit handles the name as it
        // would typing.
        QTest::keyClicks(ask.findChild<QLineEdit*>(QStringLiteral("name")), name);
        QTest::mouseClick(ask.findChild<QPushButton*>(QStringLiteral("ok")), Qt::LeftButton);
    });
}

class FolderChooserDlgTest : public ::testing::Test {
protected:
    // Members are built in declaration order and temp is declared before root, so temp.path() is
    // already valid here; reordering the fields would break this.
    FolderChooserDlgTest() : root(temp.path()), startingFolder(QDir::currentPath())
    {
        // Every test starts from Shows with Demo and Old inside it, and a Desktop folder, all
        // under root.
        QDir(root).mkpath(QStringLiteral("Shows/Demo"));
        QDir(root).mkpath(QStringLiteral("Shows/Old"));
        QDir(root).mkpath(QStringLiteral("Desktop"));
    }
    // Restores the working folder so that a test that changes it cannot affect the next one.
    ~FolderChooserDlgTest() override { QDir::setCurrent(startingFolder); }

    std::unique_ptr<CFolderChooserDlg> Show(const QString& folder, Edition edition = Edition::kEnglish,
                                            std::unique_ptr<FolderSource> source = nullptr)
    {
        if (!source) {
            // By default the real disk is used with root as its only drive and root/Desktop as the
            // desktop, so the tree shows only the temporary folder.
            source = std::make_unique<DiskFolderSource>(QStringList{root}, root + QStringLiteral("/Desktop"));
        }
        auto dialog = std::make_unique<CFolderChooserDlg>(folder, nullptr, edition, std::move(source));
        dialog->SetLabel(QStringLiteral("Create or select folder in which the Zelba project should be produced. \n"));
        dialog->show();
        // processEvents lets the showing and any queued work finish before the test inspects the
        // controls.
        QApplication::processEvents();
        return dialog;
    }
    // The controls are found by object name; if a name changes in the dialog, findChild gives null
    // and these helpers dereference it.
    static CFolderTree& Tree(CFolderChooserDlg& dialog) { return *dialog.findChild<CFolderTree*>(QStringLiteral("tree")); }
    static QLineEdit& PathField(CFolderChooserDlg& dialog) { return *dialog.findChild<QLineEdit*>(QStringLiteral("folder")); }
    static QPushButton& Button(QDialog& dialog, const char* name)
    {
        return *dialog.findChild<QPushButton*>(QString::fromLatin1(name));
    }
    static QString SelectedLabel(CFolderChooserDlg& dialog) { return Tree(dialog).SelectedIndex().data().toString(); }
    static void Click(CFolderTree& tree, const QModelIndex& index)
    {
        // The click goes to the centre of the item's rectangle in viewport coordinates, so the
        // branch holding the item must be expanded first, as the drives test does.
        QTest::mouseClick(tree.viewport(), Qt::LeftButton, Qt::NoModifier, tree.visualRect(index).center());
    }

    QTemporaryDir temp;
    const QString root;
    const QString startingFolder;
};

TEST_F(FolderChooserDlgTest, OpeningAtAFolderOpensTheTreeAlongItAndSelectsIt)
{
    const QString demo = root + QStringLiteral("/Shows/Demo");
    auto dialog = Show(demo);
    // No SetTitle call has been made, so this is the title the dialog starts with.
    EXPECT_EQ(dialog->windowTitle(), QStringLiteral("Select Project Folder"));
    EXPECT_EQ(dialog->findChild<QLabel*>(QStringLiteral("label"))->text(),
              QStringLiteral("Create or select folder in which the Zelba project should be produced. \n"));
    EXPECT_EQ(PathField(*dialog).text(), demo);
    EXPECT_TRUE(PathField(*dialog).isReadOnly());
    EXPECT_EQ(SelectedLabel(*dialog), QStringLiteral("Demo"));
    CFolderTree& tree = Tree(*dialog);
    // Walks from the parent of the selected item up to the top, and each ancestor must be open.
    for (QModelIndex index = tree.SelectedIndex().parent(); index.isValid(); index = index.parent()) {
        EXPECT_TRUE(tree.isExpanded(index)) << index.data().toString().toStdString();
    }
    // A branch that is not on the path to the folder stays closed.
    EXPECT_FALSE(tree.isExpanded(tree.Model().DesktopIndex()));
    EXPECT_TRUE(Button(*dialog, "createFolder").isEnabled());
    EXPECT_TRUE(Button(*dialog, "ok").isDefault());
    // The tree, not the path field, has focus once the dialog is shown.
    EXPECT_TRUE(tree.hasFocus());
    // Tab goes path field, tree, "Create Folder...", OK, Cancel.
    PathField(*dialog).setFocus();
    // The list ends at the path field, so Tab wraps around from Cancel to the first control.
    const QWidget* order[] = {&tree, &Button(*dialog, "createFolder"), &Button(*dialog, "ok"),
                              &Button(*dialog, "cancel"), &PathField(*dialog)};
    for (const QWidget* next : order) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        EXPECT_EQ(QApplication::focusWidget(), next) << next->objectName().toStdString();
    }

    dialog->hide();
    // The title is changed while the dialog is hidden, and the check is made after it is shown
    // again.
    dialog->SetTitle(QStringLiteral("Pick"));
    dialog->show();
    EXPECT_EQ(dialog->windowTitle(), QStringLiteral("Pick"));
}

TEST_F(FolderChooserDlgTest, AFolderThatIsNotThereSelectsNothingAndOkKeepsIt)
{
    // Letter case counts: "shows" is not "Shows".
    const QString missing = root + QStringLiteral("/shows/Demo");
    auto dialog = Show(missing);
    // Nothing in the tree matches, yet the field keeps the given path and OK returns it unchanged.
    EXPECT_FALSE(Tree(*dialog).SelectedIndex().isValid());
    EXPECT_EQ(PathField(*dialog).text(), missing);
    QTest::mouseClick(&Button(*dialog, "ok"), Qt::LeftButton);
    EXPECT_EQ(dialog->result(), QDialog::Accepted);
    EXPECT_EQ(dialog->SelectedPath(), missing);
}

TEST_F(FolderChooserDlgTest, DrivesHasNoPathAndGetsNoNewFolderADriveKeepsItsPath)
{
    // An empty folder selects nothing and leaves no folder to make a new one in.
    auto dialog = Show(QString());
    CFolderTree& tree = Tree(*dialog);
    EXPECT_FALSE(tree.SelectedIndex().isValid());
    EXPECT_FALSE(Button(*dialog, "createFolder").isEnabled());

    // The Drives branch is opened so its first child is visible and has a rectangle to click.
    tree.expand(tree.Model().DrivesIndex());
    const QModelIndex drive = tree.Model().index(0, 0, tree.Model().DrivesIndex());
    Click(tree, drive);
    // The only drive given to the source is root, so choosing it fills the field with root.
    EXPECT_EQ(PathField(*dialog).text(), root);
    EXPECT_TRUE(Button(*dialog, "createFolder").isEnabled());

    // Clicking Drives itself empties the field and disables making a folder again.
    Click(tree, tree.Model().DrivesIndex());
    EXPECT_EQ(PathField(*dialog).text(), QString());
    EXPECT_FALSE(Button(*dialog, "createFolder").isEnabled());

    Click(tree, tree.Model().DesktopIndex());
    EXPECT_EQ(PathField(*dialog).text(), root + QStringLiteral("/Desktop"));
}

TEST_F(FolderChooserDlgTest, AFolderPickedWithTheKeysComesBackOnOk)
{
    auto dialog = Show(root);
    CFolderTree& tree = Tree(*dialog);
    // Typing a prefix selects the first matching item, Shows, without opening it.
    QTest::keyClicks(&tree, QStringLiteral("Sho"));
    EXPECT_EQ(SelectedLabel(*dialog), QStringLiteral("Shows"));
    EXPECT_FALSE(tree.isExpanded(tree.SelectedIndex()));
    QTest::keyClick(&tree, Qt::Key_Right);
    EXPECT_TRUE(tree.isExpanded(tree.SelectedIndex()));
    // Right opened Shows, so Down moves to its first child, Demo.
    QTest::keyClick(&tree, Qt::Key_Down);
    EXPECT_EQ(SelectedLabel(*dialog), QStringLiteral("Demo"));
    EXPECT_EQ(PathField(*dialog).text(), root + QStringLiteral("/Shows/Demo"));

    QTest::mouseClick(&Button(*dialog, "ok"), Qt::LeftButton);
    EXPECT_EQ(dialog->result(), QDialog::Accepted);
    // OK both accepts and hides the dialog.
    EXPECT_FALSE(dialog->isVisible());
    EXPECT_EQ(dialog->SelectedPath(), root + QStringLiteral("/Shows/Demo"));
}

TEST_F(FolderChooserDlgTest, CancelGivesBackTheFolderItWasGiven)
{
    auto dialog = Show(root + QStringLiteral("/Shows"));
    // Down moves the selection from Shows to Demo and changes the field, yet Cancel below returns
    // the folder the dialog was opened with.
    QTest::keyClick(&Tree(*dialog), Qt::Key_Down);
    EXPECT_EQ(PathField(*dialog).text(), root + QStringLiteral("/Shows/Demo"));
    QTest::mouseClick(&Button(*dialog, "cancel"), Qt::LeftButton);
    EXPECT_EQ(dialog->result(), QDialog::Rejected);
    EXPECT_EQ(dialog->SelectedPath(), root + QStringLiteral("/Shows"));
}

TEST_F(FolderChooserDlgTest, ClosingABranchSelectsItAndReopeningShowsFoldersMadeMeanwhile)
{
    auto dialog = Show(root + QStringLiteral("/Shows/Demo"));
    CFolderTree& tree = Tree(*dialog);
    QTest::keyClick(&tree, Qt::Key_Left);  // up to Shows
    QTest::keyClick(&tree, Qt::Key_Left);  // closes it
    EXPECT_EQ(SelectedLabel(*dialog), QStringLiteral("Shows"));
    EXPECT_FALSE(tree.isExpanded(tree.SelectedIndex()));
    EXPECT_EQ(PathField(*dialog).text(), root + QStringLiteral("/Shows"));

    // The folder is made on disk after Shows was listed; opening Shows again lists it anew, so
    // Added appears.
    ASSERT_TRUE(QDir(root).mkpath(QStringLiteral("Shows/Added")));
    QTest::keyClick(&tree, Qt::Key_Right);
    const QModelIndex shows = tree.SelectedIndex();
    QStringList labels;
    for (int row = 0; row < tree.Model().rowCount(shows); ++row) {
        labels.append(tree.Model().index(row, 0, shows).data().toString());
    }
    // The children come back in alphabetical order, Added before Demo and Old.
    EXPECT_EQ(labels, (QStringList{QStringLiteral("Added"), QStringLiteral("Demo"), QStringLiteral("Old")}));
}

TEST_F(FolderChooserDlgTest, CreateFolderMakesTheFolderAndSelectsItAndTheWorkingFolderStays)
{
    auto dialog = Show(root + QStringLiteral("/Shows"));
    CFolderTree& tree = Tree(*dialog);
    tree.expand(tree.Model().DesktopIndex());  // to be closed when the tree is rebuilt
    // The answer is scheduled before the click, because the click opens the new-folder dialog
    // modally and does not return until it closes.
    AnswerNewFolder(QStringLiteral("New Show"));
    QTest::mouseClick(&Button(*dialog, "createFolder"), Qt::LeftButton);

    const QString made = root + QStringLiteral("/Shows/New Show");
    EXPECT_TRUE(QFileInfo(made).isDir());
    EXPECT_EQ(SelectedLabel(*dialog), QStringLiteral("New Show"));
    EXPECT_EQ(PathField(*dialog).text(), made);
    // Making the folder must not change the process's working folder.
    EXPECT_EQ(QDir::currentPath(), startingFolder);
    EXPECT_FALSE(tree.isExpanded(tree.Model().DesktopIndex()));
}

TEST_F(FolderChooserDlgTest, ANameThatCannotNameAFolderIsRefusedAndTheDialogStaysOpen)
{
    // Each edition gets its own dialog, and the refusal message is checked in its language.
    for (const Edition edition : {Edition::kEnglish, Edition::kGerman}) {
        auto dialog = Show(root + QStringLiteral("/Shows"), edition);
        QString message;
        bool askedAgain = false;
        QString nameAfter;
        OnModal<CNewFolderDlg>([&](CNewFolderDlg& ask) {
            QLineEdit* name = ask.findChild<QLineEdit*>(QStringLiteral("name"));
            QTest::keyClicks(name, QStringLiteral(".."));
            // Scheduled before the OK click below, because that click opens the message box
            // modally and blocks until it is closed.
            AnswerMessage(message);
            // Once the message is gone the name dialog is still there, its name selected.
            OnModal<CNewFolderDlg>([&](CNewFolderDlg& again) {
                // The checks wait one more turn of the event loop so they see the new-folder
                // dialog after it has handled the closing of the message box.
                QTimer::singleShot(0, [&] {
                    askedAgain = again.isVisible();
                    QLineEdit* field = again.findChild<QLineEdit*>(QStringLiteral("name"));
                    EXPECT_EQ(again.focusWidget(), field);
                    nameAfter = field->selectedText();
                    // Cancel closes the new-folder dialog, which lets the Create Folder click
                    // below return.
                    QTest::mouseClick(again.findChild<QPushButton*>(QStringLiteral("cancel")), Qt::LeftButton);
                });
            });
            // This click brings up the message box; the two waits scheduled above run inside its
            // modal loop, the second retrying until the new-folder dialog is active again.
            QTest::mouseClick(ask.findChild<QPushButton*>(QStringLiteral("ok")), Qt::LeftButton);
        });
        // Returns only after the new-folder dialog has been cancelled by the steps above.
        QTest::mouseClick(&Button(*dialog, "createFolder"), Qt::LeftButton);
        EXPECT_EQ(message, edition == Edition::kEnglish ? QStringLiteral("\"..\" cannot be used as a folder name !")
                                          : QStringLiteral("\"..\" kann nicht als Ordnername verwendet werden !"));
        EXPECT_TRUE(askedAgain);
        EXPECT_EQ(nameAfter, QStringLiteral(".."));
        // A refused name changes nothing, so the field still holds Shows.
        EXPECT_EQ(PathField(*dialog).text(), root + QStringLiteral("/Shows"));
    }
}

TEST_F(FolderChooserDlgTest, AFolderThatExistsAlreadyIsReportedAndSelected)
{
    auto dialog = Show(root + QStringLiteral("/Shows"));
    QString message;
    // Both answers are scheduled before the click; each waits for its own window type, so they run
    // in the order the windows appear.
    AnswerNewFolder(QStringLiteral("Demo"));
    AnswerMessage(message);
    QTest::mouseClick(&Button(*dialog, "createFolder"), Qt::LeftButton);
    EXPECT_EQ(message, QStringLiteral("The folder \"%1/Shows/Demo\" already exists !").arg(root));
    // The folder that already exists becomes the selection and fills the field.
    EXPECT_EQ(PathField(*dialog).text(), root + QStringLiteral("/Shows/Demo"));
}

TEST_F(FolderChooserDlgTest, AFolderThatCannotBeMadeIsReportedAndItsPlaceStaysSelected)
{
    auto disk = std::make_unique<FakeFolderSource>();
    disk->Add(QStringLiteral("/media/cd/Photos"));
    // With refusal set, the in-memory disk answers ReadOnlyFileSystem to every creation, whatever
    // the path.
    disk->refusal = FolderCreation::ReadOnlyFileSystem;
    auto dialog = Show(QStringLiteral("/media/cd"), Edition::kGerman, std::move(disk));
    QString message;
    AnswerNewFolder(QStringLiteral("New"));
    AnswerMessage(message);
    QTest::mouseClick(&Button(*dialog, "createFolder"), Qt::LeftButton);
    EXPECT_EQ(message, QStringLiteral("Der Ordner \"/media/cd/New\" kann nicht erstellt werden:\n"
                                      "das Laufwerk ist schreibgeschützt."));
    // After the refusal the selection stays on the folder the new one would have gone in.
    EXPECT_EQ(SelectedLabel(*dialog), QStringLiteral("cd"));
    EXPECT_EQ(PathField(*dialog).text(), QStringLiteral("/media/cd"));
}

TEST_F(FolderChooserDlgTest, OkRefusesAPathOfMoreThan240Characters)
{
    auto disk = std::make_unique<FakeFolderSource>();
    QString deep;
    // Each step adds 50 characters, a slash and 49 letters, and the loop stops at the first length
    // above 240: 50, 100, 150, 200, 250, so the path has 250 characters.
    while (deep.size() <= 240) {
        deep += u'/' + QString(49, u'd');
    }
    // Add also makes every folder above it, so the tree can open along the path and select it.
    disk->Add(deep);
    auto dialog = Show(deep, Edition::kEnglish, std::move(disk));
    // Checked first so that the refusal below is about the full 250 characters and not a shortened
    // path.
    ASSERT_EQ(PathField(*dialog).text(), deep);
    QString message;
    AnswerMessage(message);
    QTest::mouseClick(&Button(*dialog, "ok"), Qt::LeftButton);
    EXPECT_EQ(message, QStringLiteral("Please enter no more than 240 characters."));
    EXPECT_TRUE(dialog->isVisible());
    EXPECT_NE(dialog->result(), QDialog::Accepted);
    // The dialog stays open with the whole path selected in the field.
    EXPECT_EQ(PathField(*dialog).selectedText(), deep);
}

}  // namespace
}  // namespace zelba
