// The font and colour dialogs of the text properties dialog: the show font dialog and Qt's
// colour dialog, driven from a timer while they run, and the font dialog's answer in whole
// points made into a font that the player draws exactly so.
#include <gtest/gtest.h>

#include <QApplication>
#include <QColorDialog>
#include <QFontDatabase>
#include <QCheckBox>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QFontInfo>
#include <QImage>
#include <QTimer>

#include <cmath>
#include <functional>
#include <string>

#include "editor/dialogs/text_properties/font_and_colour_dialogs.h"
#include "editor/dialogs/text_properties/font_choice.h"
#include "editor/dialogs/text_properties/show_font_dlg.h"
#include "show/gui/show_font.h"
#include "editor/dialogs/text_properties/font_test_support.h"
#include "editor/shared/edition.h"

namespace zelba {
namespace {

using test::Drawn;

// Runs `drive` on the modal dialog of type D once it is shown.
template <typename D>
void WhenShown(std::function<void(D&)> drive)
{
    // A zero-delay shot runs only when the event loop turns, which happens inside the modal
    // dialog's own loop. By then the dialog is the active modal widget; if that widget is not a D,
    // drive is not called.
    QTimer::singleShot(0, [drive] {
        if (auto* dialog = qobject_cast<D*>(QApplication::activeModalWidget())) {
            drive(*dialog);
        }
    });
}

TEST(FontAndColourDialogsTest, ColoursKeepRedInTheLowestByte)
{
    // A show colour keeps red in the lowest byte, so 250, 128, 0 packs as 0x000080FA. Hue 0 at
    // full saturation and value is pure red.
    EXPECT_EQ(ShowColourToQColor(MakeColour(1, 2, 3)), QColor(1, 2, 3));
    EXPECT_EQ(QColorToShowColour(QColor(250, 128, 0)), 0x000080FAu);
    EXPECT_EQ(QColorToShowColour(QColor::fromHsv(0, 255, 255)), MakeColour(255, 0, 0));
}

TEST(FontAndColourDialogsTest, TheDialogShowsWholePointsAtTheShowsResolution)
{
    QFont font = MakeShowFont("ARIAL", "NORMAL", 22);
    font.setPixelSize(16);
    // Pixels become points at 96 dots per inch: 16 * 72 / 96 = 12, and 19 pixels give 14.25, shown
    // as 14.
    EXPECT_EQ(DialogPointSize(font), 12);
    font.setPixelSize(19);
    EXPECT_EQ(DialogPointSize(font), 14);
    font.setPixelSize(1);
    // A single pixel gives 0.75 points, and the dialog shows 1, not 0.
    EXPECT_EQ(DialogPointSize(font), 1);
    QFont points(QStringLiteral("Liberation Sans"));
    points.setPointSize(10);
    // A font that already has a point size keeps it.
    EXPECT_EQ(DialogPointSize(points), 10);
}

TEST(FontAndColourDialogsTest, AnAnswerAsShownIsTheStartingFontAgain)
{
    // Odd cell heights use the bold weight and even ones the normal weight, so both weights are
    // covered from 6 to 100 pixels.
    for (int cell = 6; cell <= 100; ++cell) {
        const QFont initial = MakeShowFont("ARIAL", cell % 2 ? "BOLD" : "NORMAL", cell);
        // What the dialog hands back when nothing was changed.
        const QFont answer = DialogStartFont(initial);
        // The unchanged answer must give back the text's own face name and pixel size, upright and
        // not underlined.
        const QFont shown = ShowFontOfDialogAnswer(answer, initial);
        EXPECT_EQ(shown.family(), QStringLiteral("ARIAL"));
        EXPECT_EQ(shown.pixelSize(), initial.pixelSize()) << cell;
        EXPECT_EQ(shown.weight(), initial.weight());
        EXPECT_FALSE(shown.italic());
        EXPECT_FALSE(shown.underline());
    }
}

// Every whole point size the dialog offers, in the three faces, bold and not: the font the
// answer becomes is within a pixel of that size, and the text's stored fields make the
// player draw it exactly.
TEST(FontAndColourDialogsTest, EveryAnswerDrawsAsThePlayerDrawsItsStoredFields)
{
    const QFont initial = MakeShowFont("ARIAL", "BOLD", 22);
    for (const char* family : {"Liberation Sans", "Liberation Serif", "Liberation Mono"}) {
        for (const char* style : {"Regular", "Bold"}) {
            for (int points = 5; points <= 75; ++points) {
                const QFont answer =
                    QFontDatabase::font(QString::fromLatin1(family), QString::fromLatin1(style), points);
                const QFont shown = ShowFontOfDialogAnswer(answer, initial);
                // 96 / 72 turns points into pixels, so 30 points are 40 pixels. A pixel of
                // tolerance allows for rounding to whole pixels.
                EXPECT_NEAR(shown.pixelSize(), points * 96.0 / 72.0, 1.0) << family << ' ' << points;

                CFontChoice choice;
                std::string face = "ARIAL";
                std::string weight = "BOLD";
                int size = 22;
                int underline = 0;
                int italic = 0;
                Colour colour = 0;
                choice.SetFrom(face, size, weight, underline, italic, colour);
                // The fake dialog ignores the starting font and answers with the shown font.
                ASSERT_TRUE(choice.RunDialog([&shown](const QFont&) { return shown; }));
                choice.GetInto(face, size, weight, underline, italic, colour);
                EXPECT_EQ(weight, std::string(style) == "Bold" ? "BOLD" : "NORMAL");
                // The fields stored for the text must draw pixel for pixel like the font chosen in
                // the dialog.
                EXPECT_EQ(Drawn(MakeShowFont(face, weight, size)), Drawn(shown))
                    << family << ' ' << style << ' ' << points;
            }
        }
    }
}

TEST(FontAndColourDialogsTest, TheFontDialogStartsAtTheTextsFontAndGivesTheChoiceBack)
{
    const QFont initial = MakeShowFont("ARIAL", "BOLD", 22);
    QFont started;
    // The first run accepts without changing anything and records what the dialog started with.
    WhenShown<CShowFontDlg>([&started](CShowFontDlg& dialog) {
        started = dialog.SelectedFont();
        dialog.accept();
    });
    std::optional<QFont> chosen = RunShowFontDialog(nullptr, initial, Edition::kEnglish);
    ASSERT_TRUE(chosen);
    // The family is compared with the one the text's font resolves to, because the stored face
    // name need not be an installed family.
    EXPECT_EQ(started.family(), QFontInfo(initial).family());
    EXPECT_EQ(started.pointSize(), DialogPointSize(initial));
    EXPECT_TRUE(started.bold());
    // Accepting unchanged gives back the stored face name and the same pixel size.
    EXPECT_EQ(chosen->family(), QStringLiteral("ARIAL"));
    EXPECT_EQ(chosen->pixelSize(), initial.pixelSize());

    WhenShown<CShowFontDlg>([](CShowFontDlg& dialog) {
        QFont serif(QStringLiteral("Liberation Serif"));
        serif.setPointSize(30);
        dialog.SetSelectedFont(serif);
        // The sample is the choice as the player draws it: 30 points are 40 pixels.
        EXPECT_EQ(dialog.SampleFont().pixelSize(), 40);
        EXPECT_EQ(Drawn(dialog.SampleFont()), Drawn(MakeShowFont("Liberation Serif", "NORMAL", -40)));
        dialog.accept();
    });
    chosen = RunShowFontDialog(nullptr, initial, Edition::kEnglish);
    ASSERT_TRUE(chosen);
    EXPECT_EQ(chosen->family(), QStringLiteral("Liberation Serif"));
    EXPECT_FALSE(chosen->bold());
    EXPECT_NEAR(chosen->pixelSize(), 40, 1);

    // A rejected dialog yields no font.
    WhenShown<CShowFontDlg>([](CShowFontDlg& dialog) { dialog.reject(); });
    EXPECT_FALSE(RunShowFontDialog(nullptr, initial, Edition::kEnglish));
}

// The player draws a face in two weights at a size; nothing else is offered.
TEST(FontAndColourDialogsTest, TheFontDialogOffersOnlyWhatThePlayerDrawsInBothEditions)
{
    const struct {
        Edition edition;
        const char* title;
        const char* regular;
        const char* bold;
        const char* cancel;
    } editions[] = {{Edition::kEnglish, "Font", "Regular", "Bold", "Cancel"}, {Edition::kGerman, "Schriftart", "Standard", "Fett", "Abbrechen"}};
    for (const auto& e : editions) {
        CShowFontDlg dialog(DialogStartFont(MakeShowFont("ARIAL", "NORMAL", 22)), e.edition);
        EXPECT_EQ(dialog.windowTitle(), QString::fromUtf8(e.title));
        // The style list is found by its object name and must offer exactly a regular and a bold
        // entry, with regular selected for a normal font.
        const auto* styles = dialog.findChild<QListWidget*>(QStringLiteral("style"));
        ASSERT_NE(styles, nullptr);
        ASSERT_EQ(styles->count(), 2);
        EXPECT_EQ(styles->item(0)->text(), QString::fromUtf8(e.regular));
        EXPECT_EQ(styles->item(1)->text(), QString::fromUtf8(e.bold));
        EXPECT_EQ(styles->currentRow(), 0);
        // No italic, underline or strike-out anywhere.
        EXPECT_TRUE(dialog.findChildren<QCheckBox*>().isEmpty());
        EXPECT_EQ(dialog.findChild<QPushButton*>(QStringLiteral("cancel"))->text(), QString::fromUtf8(e.cancel));
        for (const QLabel* label : dialog.findChildren<QLabel*>()) {
            EXPECT_FALSE(label->text().contains(QStringLiteral("Effect"), Qt::CaseInsensitive));
        }
        const QFont selected = dialog.SelectedFont();
        EXPECT_FALSE(selected.italic());
        EXPECT_FALSE(selected.underline());
        EXPECT_FALSE(selected.strikeOut());
    }
}

TEST(FontAndColourDialogsTest, QtsColourDialogStartsAtTheColourAndGivesTheChoiceBack)
{
    QColor started;
    WhenShown<QColorDialog>([&started](QColorDialog& dialog) {
        // The dialog starts at the text's colour, converted with red taken from the lowest byte.
        started = dialog.currentColor();
        dialog.setCurrentColor(QColor(12, 34, 56));
        dialog.accept();
    });
    EXPECT_EQ(RunShowColourDialog(nullptr, MakeColour(200, 100, 50)), MakeColour(12, 34, 56));
    EXPECT_EQ(started, QColor(200, 100, 50));

    WhenShown<QColorDialog>([](QColorDialog& dialog) {
        dialog.setCurrentColor(QColor(1, 1, 1));
        // Changing the colour and then rejecting still yields no colour.
        dialog.reject();
    });
    EXPECT_FALSE(RunShowColourDialog(nullptr, MakeColour(200, 100, 50)));
}

}  // namespace
}  // namespace zelba
