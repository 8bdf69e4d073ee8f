// The image properties dialog driven through its real controls: layout and texts, the
// duration and picture checks of OK, a file dropped onto it, Browse, Help and Cancel.
#include <gtest/gtest.h>

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QDropEvent>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMimeData>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QUrl>

#include "editor/dialogs/image_properties/image_properties_dlg.h"
#include "editor/dialogs/image_properties/picture_preview.h"
#include "editor/modal_answerer.h"
#include "editor/dialogs/image_properties/image_dialog_test_support.h"
#include "show/widgets/dialog_units.h"
#include "support/test_show.h"
#include "editor/shared/edition.h"

namespace zelba {
namespace {

// An ASSERT inside this void helper ends only the helper, not the calling test. The QFile closes
// when it leaves scope, so the picture is on disk once the call returns.
void WritePicture(const QString& path, int width, int height, QColor colour)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(test::EncodePicture(test::SolidImage(width, height, colour)));
}

// Looks a control up by its object name anywhere below the dialog. A missing name records a
// failure that names the control, but the call still returns, null in that case.
template <typename T>
T* Control(const QDialog& dialog, const char* name)
{
    T* control = dialog.findChild<T*>(QLatin1String(name));
    EXPECT_NE(control, nullptr) << name;
    return control;
}

// A project folder, and the dialog opened on a sheet whose picture lies there (or none).
struct DialogFixture {
    // The project folder is declared before the dialog and removed after it. The picture is
    // written into it before the dialog is given the sheet, the relative name and the folder.
    // show() is needed because clicks, focus and grabs act only on visible widgets.
    explicit DialogFixture(Edition edition, bool withPicture = true) : dialog(edition)
    {
        if (withPicture) {
            WritePicture(project.filePath(QStringLiteral("Sunset.bmp")), 60, 40, Qt::red);
        }
        dialog.SetSheet(test::SampleSheet());
        dialog.SetPicturePath(QStringLiteral("Sunset.bmp"));
        dialog.SetProjectFolder(project.path());
        dialog.show();
    }
    QLineEdit* Duration() { return Control<QLineEdit>(dialog, "displayDuration"); }
    void ClickOk() { QTest::mouseClick(Control<QPushButton>(dialog, "ok"), Qt::LeftButton); }
    // Selecting all first makes the keystrokes replace the sample's "4500" instead of adding to
    // it.
    void TypeDuration(const char* text)
    {
        Duration()->selectAll();
        QTest::keyClicks(Duration(), QLatin1String(text));
    }

    QTemporaryDir project;
    CImagePropertiesDlg dialog;
};

// Collects label texts, button texts and group titles from the whole widget tree, not only from
// direct children.
QStringList Texts(const QDialog& dialog)
{
    QStringList texts;
    for (const QLabel* label : dialog.findChildren<QLabel*>()) {
        texts << label->text();
    }
    for (const QAbstractButton* button : dialog.findChildren<QAbstractButton*>()) {
        texts << button->text();
    }
    for (const QGroupBox* group : dialog.findChildren<QGroupBox*>()) {
        texts << group->title();
    }
    return texts;
}

TEST(ImagePropertiesDlgTest, TemplateTextsPlacesAndTabOrder)
{
    DialogFixture fixture(Edition::kEnglish);
    const CImagePropertiesDlg& dialog = fixture.dialog;
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Image Properties"));
    // The expected size is given in dialog units, 412 by 253, and the preview in pixels.
    EXPECT_EQ(dialog.size(), QSize(DialogUnitsX(412), DialogUnitsY(253)));
    EXPECT_EQ(dialog.Preview()->size(), QSize(360, 267));
    const QStringList texts = Texts(dialog);
    // Each text must match exactly, including its double blanks, its trailing blank and its mix of
    // "sec." and "Sek.".
    for (const char* text :
         {"Browse Image...", "quick (~ 0.5 sec.)", "medium  (~ 1 Sek.)", "slow  (~ 1.5 sec)",
          "Apply these settings to all of the show's slides ", "OK", "Cancel", "Help", "Background Image:",
          "Fade In Effect:", "Fade Out Effect", "Display Duration in 1/1000 Seconds",
          "Display duration starting from output of last text element", "50...10000 \n1000 = 1 Second",
          "Fading Duration", "Display Duration"}) {
        EXPECT_TRUE(texts.contains(QString::fromUtf8(text))) << text;
    }
    EXPECT_TRUE(Control<QPushButton>(dialog, "ok")->isDefault());
    EXPECT_FALSE(Control<QPushButton>(dialog, "cancel")->isDefault());

    // Every control lies inside the dialog.
    const QList<QWidget*> controls = dialog.findChildren<QWidget*>(Qt::FindDirectChildrenOnly);
    for (const QWidget* control : controls) {
        EXPECT_TRUE(dialog.rect().contains(control->geometry())) << qPrintable(control->objectName());
    }

    // The controls the Tab key visits, in the order it visits them.
    QList<QWidget*> visited;
    // Walks the focus chain once around, starting and ending at Browse. It keeps only direct
    // children that take Tab focus, so labels and the line edits inside the combo boxes drop out.
    QWidget* widget = Control<QWidget>(dialog, "browseImage");
    do {
        if (widget->parentWidget() == &dialog && (widget->focusPolicy() & Qt::TabFocus)) {
            visited << widget;
        }
        widget = widget->nextInFocusChain();
    } while (widget != Control<QWidget>(dialog, "browseImage"));
    QStringList names;
    for (const QWidget* control : visited) {
        names << control->objectName();
    }
    EXPECT_EQ(names.join(u' '), QStringLiteral("browseImage fadeIn fadeOut quick medium slow displayDuration "
                                               "applyToAll ok cancel help"));
}

TEST(ImagePropertiesDlgTest, OpeningFillsTheControlsInTheEditionsLanguage)
{
    const struct {
        Edition edition;
        const char* fadeIn;
        const char* fadeOut;
        const char* lastItem;
    } editions[] = {{Edition::kEnglish, "Shift from left", "Rotate to right", "Rotate to bottom"},
                    {Edition::kGerman, "Von links schieben", "Nach rechts rotieren", "Nach unten rotieren"}};
    // The sample sheet's fade-in sits at index 9 and its fade-out at index 13 of 15 effects. Its
    // delay of 4500 fills the duration field, and its fade speed of 2 checks "slow".
    for (const auto& e : editions) {
        DialogFixture fixture(e.edition);
        auto* fadeIn = Control<QComboBox>(fixture.dialog, "fadeIn");
        auto* fadeOut = Control<QComboBox>(fixture.dialog, "fadeOut");
        ASSERT_EQ(fadeIn->count(), 15);
        ASSERT_EQ(fadeOut->count(), 15);
        EXPECT_EQ(fadeIn->itemText(14), QString::fromUtf8(e.lastItem));
        EXPECT_EQ(fadeIn->currentIndex(), 9);
        EXPECT_EQ(fadeIn->currentText(), QString::fromUtf8(e.fadeIn));
        EXPECT_EQ(fadeOut->currentIndex(), 13);
        EXPECT_EQ(fadeOut->currentText(), QString::fromUtf8(e.fadeOut));
        EXPECT_EQ(fixture.Duration()->text(), QStringLiteral("4500"));
        EXPECT_TRUE(Control<QRadioButton>(fixture.dialog, "slow")->isChecked());
        EXPECT_FALSE(Control<QRadioButton>(fixture.dialog, "medium")->isChecked());
        EXPECT_FALSE(Control<QCheckBox>(fixture.dialog, "applyToAll")->isChecked());
        ASSERT_NE(fixture.dialog.Preview()->Picture(), nullptr);
        EXPECT_TRUE(fixture.dialog.Preview()->Picture()->Loaded());
        // The 60 x 40 picture sits in the middle of the preview.
        EXPECT_EQ(fixture.dialog.Preview()->grab().toImage().pixelColor(180, 133), QColor(Qt::red));
    }
}

TEST(ImagePropertiesDlgTest, ALabelThatSelectsNoItemStaysTypedInTheBox)
{
    DialogFixture fixture(Edition::kEnglish);
    ImagePropertiesFields fields = fixture.dialog.Fields();
    // "shift from t" selects "Shift from top" despite its case and missing letters. "Sideways"
    // begins no item and stays typed in the box.
    fields.fadeInLabel = QStringLiteral("shift from t");
    fields.fadeOutLabel = QStringLiteral("Sideways");
    // Only 0, 1 and 2 have radio buttons; 5 is outside them.
    fields.fadeSpeed = 5;
    fixture.dialog.SetFields(fields);
    EXPECT_EQ(Control<QComboBox>(fixture.dialog, "fadeIn")->currentText(), QStringLiteral("Shift from top"));
    EXPECT_EQ(Control<QComboBox>(fixture.dialog, "fadeOut")->currentText(), QStringLiteral("Sideways"));
    // A speed outside the three checks no radio button, and reads back as -1.
    for (const char* name : {"quick", "medium", "slow"}) {
        EXPECT_FALSE(Control<QRadioButton>(fixture.dialog, name)->isChecked()) << name;
    }
    EXPECT_EQ(fixture.dialog.Fields().fadeSpeed, -1);
}

TEST(ImagePropertiesDlgTest, ABadDurationIsReportedAtItsFieldAndTheDialogStaysOpen)
{
    const struct {
        const char* typed;
        const char* message;
        const char* german;
    } cases[] = {{"49", "Please enter an integer between 50 and 10000.",
                  "Bitte geben Sie eine ganze Zahl zwischen 50 und 10000 ein."},
                 {"10001", "Please enter an integer between 50 and 10000.",
                  "Bitte geben Sie eine ganze Zahl zwischen 50 und 10000 ein."},
                 {"12a", "Please enter an integer.", "Bitte geben Sie eine ganze Zahl ein."}};
    // Each case gets a fresh dialog, so an earlier refusal cannot leave focus or text behind.
    for (const Edition edition : {Edition::kEnglish, Edition::kGerman}) {
        for (const auto& c : cases) {
            DialogFixture fixture(edition);
            fixture.TypeDuration(c.typed);
            // The answer must be armed before the click: the click blocks inside the modal box,
            // and the zero-delay timer fires only once that box's own event loop runs.
            const auto seen = test::AnswerNextMessageBox();
            fixture.ClickOk();
            EXPECT_TRUE(seen->shown);
            EXPECT_EQ(seen->text, QString::fromUtf8(edition == Edition::kGerman ? c.german : c.message));
            EXPECT_EQ(seen->caption, QStringLiteral("ZelbaMaker"));
            EXPECT_TRUE(fixture.dialog.isVisible());
            EXPECT_NE(fixture.dialog.result(), QDialog::Accepted);
            // After the message, focus goes back to the duration field with its whole text
            // selected, ready to be typed over.
            EXPECT_EQ(fixture.dialog.focusWidget(), fixture.Duration());
            EXPECT_EQ(fixture.Duration()->selectedText(), QString::fromUtf8(c.typed));
            // A refused OK leaves the dialog's sheet exactly as it was given.
            EXPECT_EQ(fixture.dialog.Sheet(), test::SampleSheet());
        }
    }
}

TEST(ImagePropertiesDlgTest, OkWithoutAPictureAsksForOneInBothEditions)
{
    const struct {
        Edition edition;
        const char* message;
    } editions[] = {{Edition::kEnglish, "Please specify a background image !"}, {Edition::kGerman, "Bitte ein Hintergrundbild angeben !"}};
    for (const auto& e : editions) {
        // No picture file is written, so the preview has nothing loaded and OK must refuse.
        DialogFixture fixture(e.edition, false);
        EXPECT_FALSE(fixture.dialog.Preview()->Picture()->Loaded());
        const auto seen = test::AnswerNextMessageBox();
        fixture.ClickOk();
        EXPECT_EQ(seen->text, QString::fromUtf8(e.message));
        EXPECT_TRUE(fixture.dialog.isVisible());
        EXPECT_NE(fixture.dialog.result(), QDialog::Accepted);
        EXPECT_EQ(fixture.dialog.Sheet(), test::SampleSheet());
    }
}

TEST(ImagePropertiesDlgTest, OkTakesWhatTheControlsWereSetTo)
{
    DialogFixture fixture(Edition::kEnglish);
    QLineEdit* fadeIn = Control<QComboBox>(fixture.dialog, "fadeIn")->lineEdit();
    fadeIn->selectAll();
    // The fade-in box is editable. Typing "Vert" over its text selects the first effect beginning
    // with it, vertical stripes.
    QTest::keyClicks(fadeIn, QStringLiteral("Vert"));
    auto* fadeOut = Control<QComboBox>(fixture.dialog, "fadeOut");
    fadeOut->setFocus();
    // One step down from "Rotate to right" at index 13 lands on the last item, "Rotate to bottom".
    QTest::keyClick(fadeOut, Qt::Key_Down);
    QTest::mouseClick(Control<QRadioButton>(fixture.dialog, "quick"), Qt::LeftButton);
    QTest::mouseClick(Control<QCheckBox>(fixture.dialog, "applyToAll"), Qt::LeftButton);
    fixture.TypeDuration("8000");
    fixture.ClickOk();
    // An ASSERT, so the sheet is not compared when the dialog never accepted.
    ASSERT_EQ(fixture.dialog.result(), QDialog::Accepted);

    SheetRecord expected = test::SampleSheet();
    expected.fadeIn.Set(Transition::VerticalStripes);
    expected.fadeOut.Set(Transition::RotateBottom);
    // "quick" reads back as fade speed 0.
    expected.fadeSpeed = 0;
    expected.delay = 8000;
    EXPECT_EQ(fixture.dialog.Sheet(), expected);
    EXPECT_TRUE(fixture.dialog.ApplyToAllSheets());
    EXPECT_EQ(fixture.dialog.PicturePath(), QStringLiteral("Sunset.bmp"));
}

TEST(ImagePropertiesDlgTest, AFileDroppedOntoTheDialogIsCopiedIntoTheProjectFolder)
{
    DialogFixture fixture(Edition::kEnglish);
    QTemporaryDir elsewhere;
    const QString beach = elsewhere.filePath(QStringLiteral("Beach.bmp"));
    WritePicture(beach, 30, 20, Qt::blue);
    WritePicture(elsewhere.filePath(QStringLiteral("Beach.txt")), 30, 20, Qt::green);

    // Each drop also carries a second file that does not exist. Only the first file is named in
    // messages, copied or shown, so the second plays no part. The enter event must be accepted for
    // the drop that follows to be delivered.
    const auto drop = [&](const QString& file) {
        QMimeData data;
        data.setUrls({QUrl::fromLocalFile(file), QUrl::fromLocalFile(elsewhere.filePath(QStringLiteral("x.gif")))});
        const QPoint middle = fixture.dialog.rect().center();
        QDragEnterEvent enter(middle, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(&fixture.dialog, &enter);
        EXPECT_TRUE(enter.isAccepted());
        QDropEvent dropped(QPointF(middle), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(&fixture.dialog, &dropped);
    };

    // Not a picture by its name, or not by its content: the author is told once the drop
    // is over, and nothing is copied.
    QFile fake(elsewhere.filePath(QStringLiteral("Fake.bmp")));
    ASSERT_TRUE(fake.open(QIODevice::WriteOnly));
    fake.write("BM and then nothing a picture has");
    fake.close();
    // Collects the message boxes that come up once each drop has finished; WaitForMessages waits
    // until that many have been seen.
    test::ModalAnswerer answerer;
    drop(elsewhere.filePath(QStringLiteral("Beach.txt")));
    answerer.WaitForMessages(1);
    drop(fake.fileName());
    answerer.WaitForMessages(2);
    ASSERT_EQ(answerer.Texts().size(), 2);
    EXPECT_TRUE(answerer.Texts()[0].startsWith(QStringLiteral("\"Beach.txt\" cannot be used: only pictures named")));
    EXPECT_EQ(answerer.Texts()[1], QStringLiteral("\"Fake.bmp\" cannot be used: the picture is damaged or incomplete."));
    EXPECT_EQ(answerer.Messages()[1].caption, QStringLiteral("ZelbaMaker"));
    EXPECT_FALSE(QFile::exists(fixture.project.filePath(QStringLiteral("Beach.txt"))));
    EXPECT_FALSE(QFile::exists(fixture.project.filePath(QStringLiteral("Fake.bmp"))));
    // Both refused drops left the preview showing the first picture.
    EXPECT_EQ(fixture.dialog.Preview()->grab().toImage().pixelColor(180, 133), QColor(Qt::red));

    drop(beach);
    // A good drop copies the file into the project folder and shows it at once.
    EXPECT_TRUE(QFile::exists(fixture.project.filePath(QStringLiteral("Beach.bmp"))));
    EXPECT_EQ(fixture.dialog.Preview()->grab().toImage().pixelColor(180, 133), QColor(Qt::blue));

    fixture.ClickOk();
    ASSERT_EQ(fixture.dialog.result(), QDialog::Accepted);
    // After the copy, the picture is named relative to the project folder.
    EXPECT_EQ(fixture.dialog.PicturePath(), QStringLiteral("Beach.bmp"));
    EXPECT_EQ(fixture.dialog.Sheet().imageFile, "Beach.bmp");
}

TEST(ImagePropertiesDlgTest, DropsCarryingNoLocalFileAreRefused)
{
    DialogFixture fixture(Edition::kEnglish);
    QMimeData data;
    data.setUrls({QUrl(QStringLiteral("https://example.com/picture.jpg"))});
    QDragEnterEvent enter(QPoint(10, 10), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    // Qt events start out accepted, so it is cleared first; otherwise the check below would pass
    // even if the dialog ignored the event.
    enter.setAccepted(false);
    QApplication::sendEvent(&fixture.dialog, &enter);
    EXPECT_FALSE(enter.isAccepted());
}

TEST(ImagePropertiesDlgTest, BrowseOffersThePictureFilterInTheProjectFolder)
{
    DialogFixture fixture(Edition::kEnglish);
    QTemporaryDir pictures;
    const QString chosen = pictures.filePath(QStringLiteral("Sunset.JPG"));
    WritePicture(chosen, 30, 20, Qt::green);

    QString initialName;
    QString filter;
    QString answer = chosen;
    // Stands in for the file dialog: it records the initial name and the filter it was given, and
    // returns whatever "answer" holds at the time of the call.
    fixture.dialog.SetFileChooser([&](QWidget*, const QString& initial, const QString& nameFilter) {
        initialName = initial;
        filter = nameFilter;
        return answer;
    });
    // Recorded so the end of the test can show that browsing left the process's working folder
    // alone.
    const QString workingFolder = QDir::currentPath();
    auto* browse = Control<QPushButton>(fixture.dialog, "browseImage");

    // A cancelled dialog gives back its initial name: nothing changes.
    answer = fixture.project.path() + QStringLiteral("/*.*");
    QTest::mouseClick(browse, Qt::LeftButton);
    EXPECT_EQ(initialName, fixture.project.path() + QStringLiteral("/*.*"));
    EXPECT_EQ(filter, CImageFileFilter::NameFilter(fixture.dialog.Logic().CurrentEdition()));
    EXPECT_EQ(fixture.dialog.Logic().PicturePath(), QStringLiteral("Sunset.bmp"));

    EXPECT_EQ(fixture.dialog.Logic().Refusal(), QString());

    // A chosen file that is no picture is told, in the edition's language.
    answer = pictures.filePath(QStringLiteral("missing.gif"));
    const auto told = test::AnswerNextMessageBox();
    QTest::mouseClick(browse, Qt::LeftButton);
    EXPECT_EQ(told->text, QStringLiteral("\"missing.gif\" cannot be used: the file cannot be read."));
    EXPECT_EQ(fixture.dialog.Logic().PicturePath(), QStringLiteral("Sunset.bmp"));

    answer = chosen;
    QTest::mouseClick(browse, Qt::LeftButton);
    // A browsed file keeps its full path outside the project and, unlike a dropped one, is not
    // copied.
    EXPECT_EQ(fixture.dialog.Logic().PicturePath(), chosen);
    EXPECT_EQ(fixture.dialog.Preview()->grab().toImage().pixelColor(180, 133), QColor(Qt::green));
    EXPECT_EQ(QDir::currentPath(), workingFolder);
    // Nothing was copied by browsing.
    EXPECT_FALSE(QFile::exists(fixture.project.filePath(QStringLiteral("Sunset.JPG"))));
}

TEST(ImagePropertiesDlgTest, BrowseWithABadDurationReportsItAndStillBrowses)
{
    DialogFixture fixture(Edition::kEnglish);
    QTemporaryDir pictures;
    const QString chosen = pictures.filePath(QStringLiteral("Other.gif"));
    WritePicture(chosen, 30, 20, Qt::green);
    int asked = 0;
    fixture.dialog.SetFileChooser([&](QWidget*, const QString&, const QString&) {
        ++asked;
        return chosen;
    });
    QLineEdit* fadeIn = Control<QComboBox>(fixture.dialog, "fadeIn")->lineEdit();
    fadeIn->selectAll();
    QTest::keyClicks(fadeIn, QStringLiteral("Sideways"));
    // 20 is below the allowed minimum of 50.
    fixture.TypeDuration("20");
    const auto seen = test::AnswerNextMessageBox();
    QTest::mouseClick(Control<QPushButton>(fixture.dialog, "browseImage"), Qt::LeftButton);
    EXPECT_EQ(seen->text, QStringLiteral("Please enter an integer between 50 and 10000."));
    // The duration is reported, yet the chooser is still asked exactly once and its answer is
    // taken.
    EXPECT_EQ(asked, 1);
    EXPECT_EQ(fixture.dialog.Logic().PicturePath(), chosen);
    // What the user typed is still there to be mended.
    EXPECT_EQ(fixture.Duration()->text(), QStringLiteral("20"));
    EXPECT_EQ(fadeIn->text(), QStringLiteral("Sideways"));
}

TEST(ImagePropertiesDlgTest, HelpAsksForTheEditorsPageAndCancelEndsTheDialog)
{
    DialogFixture fixture(Edition::kGerman);
    QSignalSpy help(&fixture.dialog, &CImagePropertiesDlg::HelpRequested);
    QTest::mouseClick(Control<QPushButton>(fixture.dialog, "help"), Qt::LeftButton);
    ASSERT_EQ(help.count(), 1);
    // The German edition asks for the same help page name as the English one, and Help leaves the
    // dialog open.
    EXPECT_EQ(help.at(0).at(0).toString(), QStringLiteral("zelbamaker.htm"));
    EXPECT_TRUE(fixture.dialog.isVisible());

    fixture.TypeDuration("7000");
    QTest::mouseClick(Control<QPushButton>(fixture.dialog, "cancel"), Qt::LeftButton);
    EXPECT_EQ(fixture.dialog.result(), QDialog::Rejected);
    EXPECT_FALSE(fixture.dialog.isVisible());
    // Cancel discards the typed 7000, so the sheet stays as it was given.
    EXPECT_EQ(fixture.dialog.Sheet(), test::SampleSheet());
}

}  // namespace
}  // namespace zelba
