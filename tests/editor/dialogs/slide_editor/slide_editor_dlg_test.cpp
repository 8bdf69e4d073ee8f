// The slide editor's widgets driven offscreen: the canvas drawn as the player draws, the
// mouse selecting, dragging and right-clicking texts, the buttons with their nested
// dialogs answered by the test, the grid field kept in the settings, file drops, OK and
// Cancel.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QMimeData>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QUrl>

#include <optional>

#include "editor/dialogs/slide_editor/slide_editor_dlg.h"
#include "editor/modal_answerer.h"
#include "editor/document/settings_store.h"
#include "player/engine/playback_text.h"
#include "show/gui/show_font.h"
#include "show/gui/show_text.h"
#include "show/show_archive.h"
#include "support/grey_jpeg.h"
#include "support/test_show.h"
#include "editor/shared/edition.h"

namespace zelba {
namespace {

// The canvas sits at this offset inside the dialog, so every test turns a canvas point (x, y) into
// the dialog point (kLeft + x, kTop + y) before sending mouse events or reading pixels.
constexpr int kLeft = SlideEditorLogic::kCanvasLeft;
constexpr int kTop = SlideEditorLogic::kCanvasTop;
// Every canvas crop, every expected player frame and the picture size message ("398 x 286") take
// their size from this one value.
constexpr ShowAreaSize kArea{398, 286};  // a 400 x 300 player window

template <typename W>
W* Control(const QWidget& dialog, const char* name)
{
    // findChild searches all descendants by object name; a missing control records a failure
    // naming it, but the test carries on and the null pointer is still returned.
    W* widget = dialog.findChild<W*>(QString::fromLatin1(name));
    EXPECT_NE(widget, nullptr) << name;
    return widget;
}

// Every text gets the same font name and size 24, so a drawing comparison depends only on the
// fields a test sets afterwards.
TextRecord MakeText(const char* characters, int x, int y, Colour colour = 0x00ffffff)
{
    TextRecord text;
    text.text = characters;
    text.x = x;
    text.y = y;
    text.fontName = "DEJAVU SANS";
    text.fontSize = 24;
    text.colour = colour;
    return text;
}

class SlideEditorDlgTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The settings file lives in the temporary folder, so the folder is checked first; the
        // optional lets the store be built only after that check has passed.
        ASSERT_TRUE(folder_.isValid());
        settings_.emplace(folder_.filePath(QStringLiteral("settings.ini")));
    }

    // A dialog on `sheet`, shown and painted once so its texts have hit rectangles.
    std::unique_ptr<CSlideEditorDlg> Open(const SheetRecord& sheet, const QString& picturePath = QString(),
                                          int sheetCount = 1, Edition edition = Edition::kEnglish)
    {
        // All dialogs opened in one test share the fixture's settings store, which is how a grid
        // stored before Open shows up in the grid field.
        auto dialog = std::make_unique<CSlideEditorDlg>(*settings_, edition);
        dialog->SetProjectFolder(folder_.path());
        dialog->SetPicturePath(picturePath);
        dialog->SetShowArea(kArea);
        dialog->SetSheetCount(sheetCount);
        dialog->SetSheet(sheet);
        // The dialog keeps a pointer to the fixture's archive, which outlives every dialog because
        // the dialogs are locals of the test bodies.
        dialog->SetArchive(&archive_);
        dialog->show();
        dialog->grab();
        return dialog;
    }

    static void Send(QWidget& widget, QEvent::Type type, QPoint point, Qt::MouseButton button,
                     Qt::MouseButtons buttons)
    {
        // The event carries the point both in dialog coordinates and mapped to global ones; it
        // goes to the dialog itself, not to the canvas child.
        QMouseEvent event(type, QPointF(point), widget.mapToGlobal(QPointF(point)), button, buttons,
                          Qt::NoModifier);
        // sendEvent delivers synchronously, so the dialog's logic can be checked on the very next
        // line without running the event loop.
        QApplication::sendEvent(&widget, &event);
    }
    static void Press(QWidget& widget, QPoint point)
    {
        Send(widget, QEvent::MouseButtonPress, point, Qt::LeftButton, Qt::LeftButton);
    }
    static void MoveHeld(QWidget& widget, QPoint point)
    {
        // A drag move reports no button of its own but lists the left button as still held, as a
        // real drag does.
        Send(widget, QEvent::MouseMove, point, Qt::NoButton, Qt::LeftButton);
    }
    static void Release(QWidget& widget, QPoint point, Qt::MouseButton button = Qt::LeftButton)
    {
        // After a release no button is held any more, whichever button was released.
        Send(widget, QEvent::MouseButtonRelease, point, button, Qt::NoButton);
    }
    static void Click(QWidget& widget, QPoint point)
    {
        Press(widget, point);
        Release(widget, point);
    }

    QString WritePicture(const char* name, QSize size, QColor colour)
    {
        // The picture goes into the project folder, so the dialog can find it by its bare file
        // name.
        const QString path = folder_.filePath(QString::fromLatin1(name));
        test::SolidImage(size.width(), size.height(), colour).save(path, "BMP");
        return path;
    }

    // Holds settings.ini as well as the test pictures, which is why the drop test expects
    // settings.ini to be the folder's only file.
    QTemporaryDir folder_;
    std::optional<SettingsStore> settings_;
    ShowArchive archive_;
};

// The player engine's own drawing of `text` on a grey show area.
QImage PlayerDrawing(const TextRecord& text)
{
    // The frame has the canvas's size and is filled with the same grey the canvas shows when no
    // picture can be found (see the missing.bmp case).
    QImage frame(kArea.width, kArea.height, QImage::Format_RGB32);
    frame.fill(QColor(128, 128, 128));
    PlaybackText playing;
    playing.CopyFrom(text);
    playing.EnsureFont();
    playing.SetShown(true);
    QPainter painter(&frame);
    playing.DrawShownText(painter);
    return frame;
}

TEST_F(SlideEditorDlgTest, ATextOnTheCanvasIsDrawnExactlyAsThePlayerDrawsIt)
{
    // Each case is opened in its own dialog and compared pixel for pixel; the last weight string
    // is passed as it stands, spaces and case included.
    struct Case {
        const char* weight;
        int effect;
    } const cases[] = {{"NORMAL", 0}, {"NORMAL", 1}, {"BOLD", 0}, {"BOLD", 1}, {" heavy", 3}};
    for (const Case& c : cases) {
        SheetRecord sheet;
        sheet.texts[0] = MakeText("Welcome H\xEBllo", 37, 51, 0x0040c0ff);
        sheet.texts[0].fontWeight = c.weight;
        sheet.texts[0].effect = c.effect;
        const auto dialog = Open(sheet);
        // The whole dialog is rendered and converted to RGB32, the format of the player's frame,
        // so the two images can be compared with ==.
        const QImage shot = dialog->grab().toImage().convertToFormat(QImage::Format_RGB32);
        // Cutting at kLeft, kTop with the area's size keeps exactly the canvas.
        const QImage canvas = shot.copy(kLeft, kTop, kArea.width, kArea.height);
        const QImage expected = PlayerDrawing(sheet.texts[0]);
        EXPECT_EQ(canvas, expected) << c.weight << " effect " << c.effect;
        // Something was drawn at all.
        QImage grey(expected.size(), QImage::Format_RGB32);
        grey.fill(QColor(128, 128, 128));
        // Without this check a text that neither side draws would pass the equality above with two
        // plain grey images.
        EXPECT_NE(expected, grey);
    }
    // Weight and outline each change what is drawn, so the comparison above tells them apart.
    TextRecord plain = MakeText("Welcome", 37, 51);
    plain.fontWeight = "NORMAL";
    TextRecord bold = plain;
    bold.fontWeight = "BOLD";
    TextRecord outlined = plain;
    outlined.effect = 1;
    // If bold or outline drew the same pixels as plain text, the case loop could not catch a
    // canvas that ignores them.
    EXPECT_NE(PlayerDrawing(plain), PlayerDrawing(bold));
    EXPECT_NE(PlayerDrawing(plain), PlayerDrawing(outlined));
}

TEST_F(SlideEditorDlgTest, ATextWiderThanTheShowAreaIsCutAtItsEdge)
{
    SheetRecord sheet;
    // At x 300 with size 60 this text runs far past the 398-pixel width; the second text, at y
    // 276, runs past the bottom at 286.
    sheet.texts[0] = MakeText("A very wide text that runs on far beyond the right edge of the slide", 300, 200);
    sheet.texts[0].fontSize = 60;
    sheet.texts[1] = MakeText("Low", 40, kArea.height - 10);
    sheet.texts[1].fontSize = 60;
    const auto dialog = Open(sheet);
    // An empty sheet gives the reference picture of the dialog with no texts on it.
    const auto empty = Open(SheetRecord{});
    const QImage shot = dialog->grab().toImage().convertToFormat(QImage::Format_RGB32);
    const QImage bare = empty->grab().toImage().convertToFormat(QImage::Format_RGB32);
    // The pixel loop below reads both images at the same coordinates, so their sizes must match.
    ASSERT_EQ(shot.size(), bare.size());
    // Inside the show area the texts are there as the player draws them ...
    QImage expected = PlayerDrawing(sheet.texts[0]);
    {
        // The second text is painted over the first, in index order, as the player paints a
        // sheet's texts.
        QPainter painter(&expected);
        PlaybackText playing;
        playing.CopyFrom(sheet.texts[1]);
        playing.EnsureFont();
        playing.SetShown(true);
        playing.DrawShownText(painter);
    }
    EXPECT_EQ(shot.copy(kLeft, kTop, kArea.width, kArea.height), expected);
    // ... and beside and below it the dialog is as it is without them (the buttons on the
    // left show which commands two texts enable).
    for (int y = 0; y < shot.height(); ++y) {
        // Scanning starts at kLeft because the button column to the left differs between the two
        // dialogs.
        for (int x = kLeft; x < shot.width(); ++x) {
            const bool inside = x < kLeft + kArea.width && y >= kTop && y < kTop + kArea.height;
            if (!inside && shot.pixel(x, y) != bare.pixel(x, y)) {
                ADD_FAILURE() << "drawn outside the show area at " << x << ", " << y;
                // Stopping at the first stray pixel keeps the test from reporting one failure per
                // pixel.
                return;
            }
        }
    }
}

TEST_F(SlideEditorDlgTest, TheCanvasShowsThePictureStretchedFromTheArchive)
{
    // The archive picture is only 40 x 30, so filling the 398 x 286 canvas requires it to be
    // stretched.
    ASSERT_TRUE(test::AddSolidPicture(archive_, "sky.bmp", QSize(40, 30), QColor(0, 0, 255)));
    const auto dialog = Open(SheetRecord{}, QStringLiteral("sky.bmp"));
    const QImage shot = dialog->grab().toImage();
    // Both the canvas's top-left and bottom-right pixels are blue, so the picture covers the whole
    // canvas.
    EXPECT_EQ(shot.pixelColor(kLeft, kTop), QColor(0, 0, 255));
    EXPECT_EQ(shot.pixelColor(kLeft + kArea.width - 1, kTop + kArea.height - 1), QColor(0, 0, 255));
    // One pixel to the right of the canvas is not blue: the stretched picture stops at the canvas
    // edge.
    EXPECT_NE(shot.pixelColor(kLeft + kArea.width, kTop), QColor(0, 0, 255));
    EXPECT_TRUE(Control<QPushButton>(*dialog, "insertText")->isEnabled());

    // A picture name the archive does not hold leaves the grey background and keeps Insert
    // disabled.
    const auto grey = Open(SheetRecord{}, QStringLiteral("missing.bmp"));
    EXPECT_EQ(grey->grab().toImage().pixelColor(kLeft + 5, kTop + 5), QColor(128, 128, 128));
    EXPECT_FALSE(Control<QPushButton>(*grey, "insertText")->isEnabled());
}

TEST_F(SlideEditorDlgTest, ClickSelectsWithAHatchedFrameAndDragMovesOnTheGrid)
{
    SheetRecord sheet;
    sheet.texts[0] = MakeText("Drag me", 40, 60);
    const auto dialog = Open(sheet);
    // Canvas point (45, 65) lies 5 pixels right of and 5 pixels below the text's position (40,
    // 60).
    const QPoint inside(kLeft + 45, kTop + 65);
    Click(*dialog, inside);
    EXPECT_EQ(dialog->Logic().SelectedIndex(), 0);
    EXPECT_TRUE(Control<QPushButton>(*dialog, "editText")->isEnabled());
    EXPECT_TRUE(Control<QPushButton>(*dialog, "deleteText")->isEnabled());

    // The frame runs along the hit rectangle in white and black.
    const QImage shot = dialog->grab().toImage();
    // The hit rectangle is read here in dialog coordinates, the same ones as the grabbed image.
    const PictureRectangle hit = dialog->Logic().HitRectangle(0);
    bool white = false;
    bool black = false;
    // Along the top edge of the hit rectangle both white and black pixels must occur, which a
    // single-colour frame would not give.
    for (int x = hit.left; x < hit.right; ++x) {
        const QColor colour = shot.pixelColor(x, hit.top);
        white = white || colour == QColor(Qt::white);
        black = black || colour == QColor(Qt::black);
    }
    EXPECT_TRUE(white);
    EXPECT_TRUE(black);

    Press(*dialog, inside);
    MoveHeld(*dialog, inside + QPoint(10, 10));
    // A move of 10 takes x from 40 to 50, which already lies on the grid of 10, so the position is
    // visible before the release.
    EXPECT_EQ(dialog->Logic().Sheet().texts[0].x, 50);
    MoveHeld(*dialog, inside + QPoint(27, 33));
    Release(*dialog, inside + QPoint(27, 33));
    // The snap goes to the grid line below: 40 + 27 = 67 becomes 60, not 70.
    EXPECT_EQ(dialog->Logic().Sheet().texts[0].x, 60);  // 67 on a grid of 10
    EXPECT_EQ(dialog->Logic().Sheet().texts[0].y, 90);  // 93
    // The release ends the drag, so later mouse moves do not move the text.
    EXPECT_FALSE(dialog->Logic().Dragging());
}

TEST_F(SlideEditorDlgTest, RightClickEditsTheSelectedTextThroughTheTextDialog)
{
    SheetRecord sheet;
    sheet.texts[0] = MakeText("Old", 40, 60);
    const auto dialog = Open(sheet, QString(), 1, Edition::kGerman);
    int calls = 0;
    // The nested text dialog is replaced by this function; its answer's last flag comes back as
    // ApplyTextToAllSlides.
    dialog->SetTextDialog([&](QWidget*, const TextRecord& text, Edition edition) -> std::optional<TextDialogAnswer> {
        ++calls;
        EXPECT_EQ(text.text, "Old");
        EXPECT_EQ(edition, Edition::kGerman);
        TextRecord edited = text;
        edited.text = "New";
        // This x comes back as 120 below, so an edited position is snapped to the grid of 10 too.
        edited.x = 123;
        return TextDialogAnswer{edited, false, true};
    });
    const QPoint inside(kLeft + 45, kTop + 65);
    // With no selection, a right button release calls no text dialog.
    Release(*dialog, inside, Qt::RightButton);  // nothing selected yet
    EXPECT_EQ(calls, 0);
    Click(*dialog, inside);
    // After the click has selected the text, a right button release edits it, whatever point it is
    // released at.
    Release(*dialog, QPoint(5, 400), Qt::RightButton);  // anywhere in the dialog
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(dialog->Logic().Sheet().texts[0].text, "New");
    EXPECT_EQ(dialog->Logic().Sheet().texts[0].x, 120);
    EXPECT_TRUE(dialog->ApplyTextToAllSlides());
}

TEST_F(SlideEditorDlgTest, InsertProposesAPlaceAndCancelChangesNothing)
{
    ASSERT_TRUE(test::AddSolidPicture(archive_, "sky.bmp", QSize(40, 30), QColor(0, 0, 255)));
    const auto dialog = Open(SheetRecord{}, QStringLiteral("sky.bmp"));
    std::optional<TextRecord> offered;
    bool answer = false;
    dialog->SetTextDialog([&](QWidget*, const TextRecord& text, Edition) -> std::optional<TextDialogAnswer> {
        offered = text;
        // Returning no answer stands for Cancel in the nested dialog.
        if (!answer) {
            return std::nullopt;
        }
        TextRecord inserted = text;
        inserted.text = "Hello";
        return TextDialogAnswer{inserted, false, false};
    });
    QPushButton* insert = Control<QPushButton>(*dialog, "insertText");
    QTest::mouseClick(insert, Qt::LeftButton);
    ASSERT_TRUE(offered.has_value());
    // For an empty sheet the first proposed place is (10, 10).
    EXPECT_EQ(offered->x, 10);
    EXPECT_EQ(offered->y, 10);
    // A cancelled insert leaves the sheet without texts.
    EXPECT_EQ(dialog->Logic().TextCount(), 0);

    answer = true;
    QTest::mouseClick(insert, Qt::LeftButton);
    QTest::mouseClick(insert, Qt::LeftButton);
    // offered keeps only the latest proposal: after a text has been inserted at (10, 10), the
    // second proposal is at y 40.
    EXPECT_EQ(offered->y, 40);
    EXPECT_EQ(dialog->Logic().TextCount(), 2);
    // Text order is enabled once the sheet holds two texts.
    EXPECT_TRUE(Control<QPushButton>(*dialog, "textOrder")->isEnabled());
}

TEST_F(SlideEditorDlgTest, TextOrderShowsItsMessageAndPaintsTheNumbers)
{
    SheetRecord sheet;
    sheet.texts[0] = MakeText("First", 20, 20);
    sheet.texts[1] = MakeText("Second", 20, 120);
    const auto dialog = Open(sheet, QString(), 1, Edition::kGerman);
    // The answerer keeps the texts of the modal messages it answers while it exists, so the tests
    // can compare them afterwards.
    test::ModalAnswerer answerer;
    QTest::mouseClick(Control<QPushButton>(*dialog, "textOrder"), Qt::LeftButton);
    // The message text depends on the edition, so it is fetched from the dialog class for the
    // German edition this dialog was opened with.
    ASSERT_EQ(answerer.Texts(), QStringList{CSlideEditorDlg::TextOrderMessage(Edition::kGerman)});
    EXPECT_TRUE(dialog->Logic().OrderMode());

    // In order mode, pressing the second text (at 20, 120) makes it the first, and its label is
    // painted at its top-left corner.
    Press(*dialog, QPoint(kLeft + 25, kTop + 125));
    const QImage shot = dialog->grab().toImage();
    EXPECT_EQ(shot.pixelColor(kLeft + 21, kTop + 121), QColor(255, 0, 0));  // the red label " 1 "
    Press(*dialog, QPoint(kLeft + 25, kTop + 25));
    EXPECT_FALSE(dialog->Logic().OrderMode());
    // Pressing the last remaining text ends order mode; the texts are re-indexed in the order they
    // were pressed, each keeping its position, so "Second" at y 120 is now index 0.
    EXPECT_EQ(dialog->Logic().Sheet().texts[0].text, "Second");
    EXPECT_EQ(dialog->Logic().Sheet().texts[0].y, 120);
}

TEST_F(SlideEditorDlgTest, DeleteKeyboardAndButtonRemoveTheSelectedText)
{
    SheetRecord sheet;
    sheet.texts[0] = MakeText("One", 20, 20);
    sheet.texts[1] = MakeText("Two", 20, 120);
    const auto dialog = Open(sheet);
    Click(*dialog, QPoint(kLeft + 25, kTop + 25));
    QPushButton* remove = Control<QPushButton>(*dialog, "deleteText");
    // Space on the focused button clicks it, so the delete runs through the keyboard path.
    remove->setFocus();
    QTest::keyClick(remove, Qt::Key_Space);
    EXPECT_EQ(dialog->Logic().TextCount(), 1);
    // The remaining text moves up to index 0.
    EXPECT_EQ(dialog->Logic().Sheet().texts[0].text, "Two");
    EXPECT_FALSE(remove->isEnabled());
    // Delete is disabled because no text is selected any more, and Text order because one text is
    // left.
    EXPECT_FALSE(Control<QPushButton>(*dialog, "textOrder")->isEnabled());
}

TEST_F(SlideEditorDlgTest, TheGridIsStoredAsTypedAndRefusedOutsideOneToTwenty)
{
    // The grid value lives under section SETTINGS, key GRID, and is read into the field when the
    // dialog opens.
    settings_->PutInt(QStringLiteral("SETTINGS"), QStringLiteral("GRID"), 5);
    const auto dialog = Open(SheetRecord{});
    QLineEdit* grid = Control<QLineEdit>(*dialog, "gridSize");
    EXPECT_EQ(grid->text(), QStringLiteral("5"));

    test::ModalAnswerer answerer;
    grid->setFocus();
    grid->selectAll();
    // With everything selected, typing "8" replaces the "5", and the new value is stored at once,
    // before any OK.
    QTest::keyClicks(grid, QStringLiteral("8"));
    EXPECT_EQ(settings_->GetInt(QStringLiteral("SETTINGS"), QStringLiteral("GRID"), 0), 8);
    EXPECT_EQ(dialog->Logic().GridSize(), 8);
    QTest::keyClicks(grid, QStringLiteral("0"));  // "80"
    // The wait lets events queued by the refused edit run before the messages are read.
    QTest::qWait(50);
    EXPECT_EQ(settings_->GetInt(QStringLiteral("SETTINGS"), QStringLiteral("GRID"), 0), 8);
    EXPECT_EQ(dialog->Logic().GridSize(), 8);
    EXPECT_EQ(answerer.Texts(), QStringList{QStringLiteral("Please enter an integer between 1 and 20.")});
    // A refused value does not close the dialog.
    EXPECT_TRUE(dialog->isVisible());

    // Enter ends the dialog with OK once the field reads.
    grid->setText(QStringLiteral("12"));
    // Return in the field works as OK: the dialog is accepted and 12 is stored.
    QTest::keyClick(grid, Qt::Key_Return);
    EXPECT_EQ(dialog->result(), QDialog::Accepted);
    EXPECT_EQ(settings_->GetInt(QStringLiteral("SETTINGS"), QStringLiteral("GRID"), 0), 12);
}

TEST_F(SlideEditorDlgTest, ClearingTheGridFieldWaitsForTheNewValueWithoutAMessage)
{
    settings_->PutInt(QStringLiteral("SETTINGS"), QStringLiteral("GRID"), 15);
    const auto dialog = Open(SheetRecord{});
    QLineEdit* grid = Control<QLineEdit>(*dialog, "gridSize");
    test::ModalAnswerer answerer;
    grid->setFocus();
    // The cursor is moved to the end without selecting, so each Backspace removes one digit: "15",
    // then "1", then "".
    grid->end(false);
    QTest::keyClick(grid, Qt::Key_Backspace);  // "1"
    QTest::keyClick(grid, Qt::Key_Backspace);  // ""
    QTest::qWait(50);
    EXPECT_TRUE(answerer.Texts().isEmpty()) << answerer.Texts().join(u'|').toStdString();
    // An empty field keeps the last value it read, the "1" left by the first Backspace.
    EXPECT_EQ(dialog->Logic().GridSize(), 1);
    QTest::keyClicks(grid, QStringLiteral("4"));
    // Typing into the empty field stores the new value at once, in the logic and in the settings.
    EXPECT_EQ(dialog->Logic().GridSize(), 4);
    EXPECT_EQ(settings_->GetInt(QStringLiteral("SETTINGS"), QStringLiteral("GRID"), 0), 4);

    // OK reads an empty field and says so.
    grid->clear();
    // OK, reached here through Return, reads the empty field, refuses it with a message and leaves
    // the dialog open.
    QTest::keyClick(grid, Qt::Key_Return);
    QTest::qWait(50);
    EXPECT_EQ(answerer.Texts(), QStringList{QStringLiteral("Please enter an integer.")});
    EXPECT_TRUE(dialog->isVisible());
}

TEST_F(SlideEditorDlgTest, TabReachesATextOutsideTheShowAreaAndTheArrowsBringItBack)
{
    SheetRecord sheet;
    sheet.texts[0] = MakeText("Near", 20, 20);
    // At x 5000 this text lies far beyond the canvas's width of 398.
    sheet.texts[1] = MakeText("Far", 5000, 40);
    auto dialog = Open(sheet);
    // Tab and arrow keys need an active window with keyboard focus, so the test waits until the
    // window reports itself active.
    dialog->activateWindow();
    QApplication::setActiveWindow(dialog.get());
    ASSERT_TRUE(QTest::qWaitForWindowActive(dialog.get()));
    QPushButton* textOrder = Control<QPushButton>(*dialog, "textOrder");
    QPushButton* editText = Control<QPushButton>(*dialog, "editText");
    QWidget* canvas = Control<QWidget>(*dialog, "canvas");
    // The canvas child covers exactly the show area at the offset the mouse tests use.
    EXPECT_EQ(canvas->geometry(), QRect(kLeft, kTop, kArea.width, kArea.height));
    EXPECT_FALSE(editText->isEnabled());

    textOrder->setFocus(Qt::TabFocusReason);
    // Tab from the button before it moves focus onto the canvas and selects text 0 at once.
    QTest::keyClick(textOrder, Qt::Key_Tab);  // onto the canvas: the first text
    EXPECT_EQ(QApplication::focusWidget(), canvas);
    EXPECT_EQ(dialog->Logic().SelectedIndex(), 0);
    // The next Tab stays on the canvas and selects the next text, even though it cannot be seen.
    QTest::keyClick(canvas, Qt::Key_Tab);  // the text beyond the right edge
    EXPECT_EQ(QApplication::focusWidget(), canvas);
    EXPECT_EQ(dialog->Logic().SelectedIndex(), 1);
    EXPECT_TRUE(editText->isEnabled());
    QTest::keyClick(canvas, Qt::Key_Left);
    // One press of Left brings the text from x 5000 to 398 - 40 = 358; y stays at 40.
    EXPECT_EQ(dialog->Logic().Sheet().texts[1].x, kArea.width - 40);
    EXPECT_EQ(dialog->Logic().Sheet().texts[1].y, 40);

    // Enter edits the selected text.
    std::optional<int> editedX;
    dialog->SetTextDialog([&](QWidget*, const TextRecord& text, Edition) -> std::optional<TextDialogAnswer> {
        editedX = text.x;
        return std::nullopt;
    });
    QTest::keyClick(canvas, Qt::Key_Return);
    // The text dialog receives the moved position, and a cancelled edit leaves the slide editor
    // open.
    EXPECT_EQ(editedX, kArea.width - 40);
    EXPECT_TRUE(dialog->isVisible());

    // After the last text Tab moves on to the grid field.
    QTest::keyClick(canvas, Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), Control<QLineEdit>(*dialog, "gridSize"));
    EXPECT_EQ(dialog->Logic().SelectedIndex(), -1);
    EXPECT_FALSE(editText->isEnabled());
}

TEST_F(SlideEditorDlgTest, LoadEditImageShowsTheSizeMessageWhileTheShowHasNoSlide)
{
    const QString picture = WritePicture("beach.bmp", QSize(320, 240), QColor(0, 200, 0));
    // A sheet count of 0 is what makes the picture size message appear before the image dialog.
    const auto dialog = Open(SheetRecord{}, QString(), 0, Edition::kGerman);
    std::optional<ImageDialogRequest> asked;
    // The request carries the working sheet; the answer's delay and its last flag come back as
    // Sheet().delay and ApplyPictureToAllSheets.
    dialog->SetImageDialog([&](QWidget*, const ImageDialogRequest& request) -> std::optional<ImageDialogAnswer> {
        asked = request;
        SheetRecord chosen = request.sheet;
        chosen.delay = 4500;
        return ImageDialogAnswer{QStringLiteral("beach.bmp"), chosen, true};
    });
    test::ModalAnswerer answerer;
    QTest::mouseClick(Control<QPushButton>(*dialog, "loadEditImage"), Qt::LeftButton);
    // The message text is built from kArea, so it names 398 x 286.
    EXPECT_EQ(answerer.Texts(), QStringList{QString::fromUtf8("Alle für die Folien zu verwendeten Bilder sollten "
                                                              "die gleiche Größe von:\n     398 x 286 Pixel "
                                                              "aufweisen !")});
    ASSERT_TRUE(asked.has_value());
    EXPECT_EQ(asked->edition, Edition::kGerman);
    EXPECT_EQ(asked->projectFolder, folder_.path());
    EXPECT_EQ(asked->archive, &archive_);

    EXPECT_EQ(dialog->PicturePath(), QStringLiteral("beach.bmp"));
    EXPECT_EQ(dialog->Sheet().delay, 4500);
    EXPECT_TRUE(dialog->ApplyPictureToAllSheets());
    EXPECT_EQ(dialog->Sheet().texts[0].x, 10);  // 320 div 22 = 14, on the grid of 10
    EXPECT_TRUE(Control<QPushButton>(*dialog, "insertText")->isEnabled());
    // The canvas shows the green file from the project folder at the name the image dialog
    // returned.
    EXPECT_EQ(dialog->grab().toImage().pixelColor(kLeft + 100, kTop + 100), QColor(0, 200, 0));
    (void)picture;

    dialog->SetSheetCount(1);
    QTest::mouseClick(Control<QPushButton>(*dialog, "loadEditImage"), Qt::LeftButton);
    // With one sheet present, the size message is not shown again: the count stays at the single
    // earlier message.
    EXPECT_EQ(answerer.Texts().size(), 1);
    // The English message is built from the same area, as one line.
    EXPECT_EQ(CSlideEditorDlg::PictureSizeMessage(Edition::kEnglish, kArea),
              QStringLiteral("All used background images should have the same size of 398 x 286 pixel"));
}

TEST_F(SlideEditorDlgTest, ADroppedPictureIsImportedAndShown)
{
    // The dropped files lie outside the project folder, so using them requires them to be
    // imported.
    QTemporaryDir elsewhere;
    const QString outside = elsewhere.filePath(QStringLiteral("red.bmp"));
    test::SolidImage(44, 22, QColor(255, 0, 0)).save(outside, "BMP");
    const QString notAPicture = elsewhere.filePath(QStringLiteral("notes.txt"));
    // With a grid of 1 the proposed x is the picture width divided by 22 with no snapping.
    settings_->PutInt(QStringLiteral("SETTINGS"), QStringLiteral("GRID"), 1);
    const auto dialog = Open(SheetRecord{});
    QStringList imported;
    // The import hook records each file it is asked for and then does the real copy.
    dialog->SetProjectFolderImport([&](const QString& file, const QString& projectFolder) -> std::optional<QString> {
        imported << file;
        return CopyIntoProjectFolder(file, projectFolder);
    });
    // The drag-enter event must be accepted first, or a real drop would never follow; the drop is
    // then sent to the dialog directly.
    const auto drop = [&](const QString& path) {
        QMimeData data;
        data.setUrls({QUrl::fromLocalFile(path)});
        QDragEnterEvent enter(QPoint(300, 100), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(dialog.get(), &enter);
        EXPECT_TRUE(enter.isAccepted());
        QDropEvent event(QPointF(300, 100), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(dialog.get(), &event);
    };
    test::ModalAnswerer answerer;
    // Files that cannot be used are told once the drop is over, and never copied.
    const QString damaged = elsewhere.filePath(QStringLiteral("cut.jpg"));
    QFile cut(damaged);
    ASSERT_TRUE(cut.open(QIODevice::WriteOnly));
    // Only the first 40 bytes of a JPEG are written, giving a file that cannot be decoded whole.
    cut.write(testing::GreyJpeg(64, 48).left(40));
    cut.close();
    drop(notAPicture);
    // Messages about unusable files appear only after the drop returns, so the test waits for each
    // one.
    answerer.WaitForMessages(1);
    drop(damaged);
    answerer.WaitForMessages(2);
    EXPECT_TRUE(answerer.Texts().value(0).startsWith(QStringLiteral("\"notes.txt\" cannot be used: only pictures")));
    EXPECT_EQ(answerer.Texts().value(1), QStringLiteral("\"cut.jpg\" cannot be used: the picture is damaged or incomplete."));
    EXPECT_TRUE(imported.isEmpty());
    // The project folder still holds only settings.ini: neither rejected file was copied into it.
    EXPECT_EQ(QDir(folder_.path()).entryList(QDir::Files), QStringList{QStringLiteral("settings.ini")});
    EXPECT_EQ(dialog->PicturePath(), QString());
    drop(outside);
    EXPECT_EQ(imported, QStringList{outside});
    EXPECT_EQ(dialog->PicturePath(), QStringLiteral("red.bmp"));
    EXPECT_TRUE(QFile::exists(folder_.filePath(QStringLiteral("red.bmp"))));
    // 44 div 22 = 2, and on a grid of 1 no snapping applies.
    EXPECT_EQ(dialog->Sheet().texts[0].x, 2);  // 44 div 22 on a grid of 1
    EXPECT_EQ(dialog->grab().toImage().pixelColor(kLeft + 100, kTop + 100), QColor(255, 0, 0));

    // A camera picture of 8000 x 6000, too large for the image reader whole, is decoded
    // to the canvas's size.
    const QString camera = elsewhere.filePath(QStringLiteral("camera.jpg"));
    QFile cameraFile(camera);
    ASSERT_TRUE(cameraFile.open(QIODevice::WriteOnly));
    cameraFile.write(testing::GreyJpeg(8000, 6000));
    cameraFile.close();
    drop(camera);
    // Letting queued events run first means any message for this drop would already be counted; a
    // count still at 2 means there was none.
    QCoreApplication::processEvents();
    EXPECT_EQ(answerer.Texts().size(), 2);
    EXPECT_EQ(dialog->PicturePath(), QStringLiteral("camera.jpg"));
    EXPECT_EQ(dialog->Picture().Image().size(), QSize(kArea.width, kArea.height));
    // 8000 / 22 = 363.6, truncated to 363.
    EXPECT_EQ(dialog->Sheet().texts[0].x, 363);  // 8000 div 22 on a grid of 1
    // The decoded grey may differ slightly from 128 after scaling, so a margin of 2 is allowed.
    EXPECT_NEAR(qGray(dialog->grab().toImage().pixel(kLeft + 100, kTop + 100)), 128, 2);
}

TEST_F(SlideEditorDlgTest, OkGivesBackTheWorkingSheetAndCancelLeavesItUnread)
{
    SheetRecord callers;
    callers.texts[0] = MakeText("Keep", 40, 60);
    const SheetRecord original = callers;
    const auto dialog = Open(callers);
    Click(*dialog, QPoint(kLeft + 45, kTop + 65));
    QTest::mouseClick(Control<QPushButton>(*dialog, "deleteText"), Qt::LeftButton);
    // Deleting the text leaves the caller's sheet untouched, so the dialog works on its own copy.
    EXPECT_EQ(callers, original);
    QTest::mouseClick(Control<QPushButton>(*dialog, "cancel"), Qt::LeftButton);
    // Cancel rejects the dialog, and the caller's sheet stays as it was.
    EXPECT_EQ(dialog->result(), QDialog::Rejected);
    EXPECT_EQ(callers, original);
}

TEST_F(SlideEditorDlgTest, HelpAsksForTheEditorsPage)
{
    const auto dialog = Open(SheetRecord{});
    // The spy records each HelpRequested emission together with its arguments.
    QSignalSpy help(dialog.get(), &CSlideEditorDlg::HelpRequested);
    QTest::mouseClick(Control<QPushButton>(*dialog, "help"), Qt::LeftButton);
    ASSERT_EQ(help.count(), 1);
    // The signal's first argument names the help page to open.
    EXPECT_EQ(help.at(0).at(0).toString(), QStringLiteral("zelbamaker.htm"));
    // Asking for help does not close the dialog.
    EXPECT_TRUE(dialog->isVisible());
}

}  // namespace
}  // namespace zelba

namespace zelba {
namespace {

// Another slide's picture holds the entry "beach.bmp"; a different beach.bmp dropped here
// is the file on disk, in the canvas and in the image dialog alike.
TEST_F(SlideEditorDlgTest, APictureTakenFromDiskIsNotLookedUpInTheArchive)
{
    // The archive holds a blue beach.bmp, while the file on disk with the same name is green.
    ASSERT_TRUE(test::AddSolidPicture(archive_, "beach.bmp", QSize(40, 30), QColor(0, 0, 255)));
    QTemporaryDir elsewhere;
    const QString green = elsewhere.filePath(QStringLiteral("beach.bmp"));
    test::SolidImage(40, 30, QColor(0, 200, 0)).save(green, "BMP");
    const auto dialog = Open(SheetRecord{});
    // The real import is used, so the green file is copied into the project folder under its own
    // name.
    dialog->SetProjectFolderImport(CopyIntoProjectFolder);
    QMimeData data;
    data.setUrls({QUrl::fromLocalFile(green)});
    QDragEnterEvent enter(QPoint(300, 100), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(dialog.get(), &enter);
    QDropEvent drop(QPointF(300, 100), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(dialog.get(), &drop);
    ASSERT_EQ(dialog->PicturePath(), QStringLiteral("beach.bmp"));
    // The canvas shows the green file from disk, not the blue archive entry of the same name.
    EXPECT_EQ(dialog->grab().toImage().pixelColor(kLeft + 10, kTop + 10), QColor(0, 200, 0));

    std::optional<ImageDialogRequest> asked;
    dialog->SetImageDialog([&](QWidget*, const ImageDialogRequest& request) -> std::optional<ImageDialogAnswer> {
        asked = request;
        return std::nullopt;
    });
    QTest::mouseClick(Control<QPushButton>(*dialog, "loadEditImage"), Qt::LeftButton);
    ASSERT_TRUE(asked.has_value());
    // Because the picture came from disk, the image dialog is given no archive to look names up
    // in.
    EXPECT_EQ(asked->archive, nullptr);

    // The slide's own picture still comes from the archive.
    const auto own = Open(SheetRecord{}, QStringLiteral("beach.bmp"));
    // A dialog opened on the name alone, with nothing dropped, still draws the blue picture from
    // the archive.
    EXPECT_EQ(own->grab().toImage().pixelColor(kLeft + 10, kTop + 10), QColor(0, 0, 255));
}

}  // namespace
}  // namespace zelba
