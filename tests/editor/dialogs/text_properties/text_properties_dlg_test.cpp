// The text properties dialog's widgets, driven offscreen as an author would: the template's
// controls and texts, typing, OK, the refusals that keep it open, and its buttons.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>

#include "editor/dialogs/text_properties/text_properties_dlg.h"
#include "show/gui/show_font.h"
#include "show/widgets/dialog_units.h"
#include "editor/shared/edition.h"

namespace zelba {
namespace {

// Finds a child of type W by its object name. When none matches, EXPECT_NE marks the test failed
// with the name in the message, and the null pointer is still returned as found.
template <typename W>
W* Control(const QDialog& dialog, const char* name)
{
    W* widget = dialog.findChild<W*>(QString::fromLatin1(name));
    EXPECT_NE(widget, nullptr) << name;
    return widget;
}

// Builds a record whose values the dialog tests read back: position 40,60, delay 800 and
// ShiftFromLeft, which the animation box shows as item 1.
TextRecord SampleText()
{
    TextRecord text;
    text.x = 40;
    text.y = 60;
    text.text = "Welcome";
    text.delay = 800;
    text.animation.Set(TextAnimation::ShiftFromLeft);
    return text;
}

// Closes the next message box once it shows and keeps its text.
struct MessageCatcher {
    // Filled only when a modal QMessageBox is the active modal widget at the moment the timer
    // fires; otherwise both strings stay empty.
    QString text;
    QString caption;
    // The zero-delay single shot fires only when an event loop runs, which here is the message
    // box's own modal loop. Arm must therefore come before the click or key that opens the box.
    // Accepting the box ends that loop so the refusal path returns to the test.
    void Arm()
    {
        QTimer::singleShot(0, [this] {
            if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
                text = box->text();
                caption = box->windowTitle();
                box->accept();
            }
        });
    }
};

// Compares the dialog with its template: title, size in dialog units, label captions, button texts
// and the Tab order.
TEST(TextPropertiesDlgTest, TheTemplatesControlsTextsAndOrder)
{
    CTextPropertiesDlg dialog(SampleText(), Edition::kEnglish);
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Insert / Edit Text"));
    // The expected sizes go through DialogUnitsX/Y, so the check follows whatever pixel size a
    // dialog unit has under the test's font rather than fixed pixels.
    EXPECT_EQ(dialog.size(), QSize(DialogUnitsX(348), DialogUnitsY(273)));
    EXPECT_EQ(Control<QLineEdit>(dialog, "text")->width(), DialogUnitsX(324));

    // Gathers every label's text so each caption can be checked for presence, whichever label
    // holds it and in whatever order.
    QStringList captions;
    for (const QLabel* label : dialog.findChildren<QLabel*>()) {
        captions.append(label->text());
    }
    for (const char* caption :
         {"x-Position:", "Pixel", "y-Position:", "Text", "Text-Animation:",
          "Time delay 1/1000 seconds (delay between last text event and display)",
          "1/1000 seconds (1000 = 1 second)"}) {
        EXPECT_TRUE(captions.contains(QString::fromLatin1(caption))) << caption;
    }
    // Pixel must appear twice; contains alone would also pass with a single label.
    EXPECT_EQ(captions.count(QStringLiteral("Pixel")), 2);
    EXPECT_EQ(dialog.findChild<QGroupBox*>()->title(), QStringLiteral("Text Position"));
    EXPECT_EQ(Control<QPushButton>(dialog, "selectFont")->text(), QStringLiteral("Select Font..."));
    EXPECT_EQ(Control<QPushButton>(dialog, "fontColour")->text(), QStringLiteral("Font Color..."));
    EXPECT_EQ(Control<QCheckBox>(dialog, "applyToThisSlide")->text(),
              QStringLiteral("Apply these settings for all the texts in this slide"));
    // The comparison is exact, so the trailing space is part of the expected caption.
    EXPECT_EQ(Control<QCheckBox>(dialog, "applyToAllSlides")->text(),
              QStringLiteral("Apply these setting for all the texts in all the slides "));
    EXPECT_TRUE(Control<QPushButton>(dialog, "ok")->isDefault());
    EXPECT_EQ(Control<QPushButton>(dialog, "cancel")->text(), QStringLiteral("Cancel"));
    EXPECT_EQ(Control<QPushButton>(dialog, "help")->text(), QStringLiteral("Help"));

    // Tab goes through the controls in the template's order.
    const char* order[] = {"xPosition", "yPosition", "text", "selectFont", "fontColour", "outline", "animation",
                           "delay", "applyToThisSlide", "applyToAllSlides", "ok", "cancel", "help"};
    // Starts at the first control and follows nextInFocusChain, the chain Tab moves along.
    QWidget* widget = Control<QWidget>(dialog, order[0]);
    // i starts at 1 because order[0] is the starting widget, and each step must land on order[i].
    for (std::size_t i = 1; i < std::size(order); ++i) {
        widget = widget->nextInFocusChain();
        // Controls' own parts (the animation box's edit field) come with their control.
        while (widget->focusPolicy() == Qt::NoFocus || widget->parentWidget() != &dialog) {
            widget = widget->nextInFocusChain();
        }
        EXPECT_EQ(widget->objectName(), QString::fromLatin1(order[i]));
    }
}

// Both editions are run because the field values do not change with the edition, while the
// animation labels do.
TEST(TextPropertiesDlgTest, OpeningShowsTheTextWithItsAnimationInEitherEdition)
{
    for (const Edition edition : {Edition::kEnglish, Edition::kGerman}) {
        CTextPropertiesDlg dialog(SampleText(), edition);
        // Fields() reads the widgets back as strings, so the numbers are compared in their text
        // form.
        const TextPropertiesFields fields = dialog.Fields();
        EXPECT_EQ(fields.xPosition, QStringLiteral("40"));
        EXPECT_EQ(fields.yPosition, QStringLiteral("60"));
        EXPECT_EQ(fields.text, QStringLiteral("Welcome"));
        EXPECT_EQ(fields.delay, QStringLiteral("800"));
        EXPECT_FALSE(fields.applyToAllSlides);
        EXPECT_FALSE(fields.applyToThisSlide);
        auto* animation = Control<QComboBox>(dialog, "animation");
        ASSERT_EQ(animation->count(), 4);
        // Index 1 is the stored ShiftFromLeft; item 3 checks that the last label is translated
        // too.
        EXPECT_EQ(animation->currentIndex(), 1);
        EXPECT_EQ(animation->currentText(), edition == Edition::kGerman ? QStringLiteral("Von links schieben")
                                                           : QStringLiteral("Shift from left"));
        EXPECT_EQ(animation->itemText(3), edition == Edition::kGerman ? QStringLiteral("Schreibmaschine")
                                                         : QStringLiteral("Typewriter"));
    }
    // A label no item begins with stands in the box's edit field.
    CTextPropertiesDlg dialog(SampleText(), Edition::kEnglish);
    // Sets a label that matches no item: the edit field keeps it as given instead of snapping to
    // an item, and Fields() returns exactly what was set.
    TextPropertiesFields fields = dialog.Fields();
    fields.animationLabel = QStringLiteral("Blink");
    dialog.SetFields(fields);
    EXPECT_EQ(Control<QComboBox>(dialog, "animation")->currentText(), QStringLiteral("Blink"));
    EXPECT_EQ(dialog.Fields(), fields);
}

TEST(TextPropertiesDlgTest, TheOutlineBoxIsLabelledInBothEditionsAndSetsTheEffect)
{
    const struct {
        Edition edition;
        const char* label;
    } editions[] = {{Edition::kEnglish, "Outline (light and dark edge)"}, {Edition::kGerman, "Umriss (heller und dunkler Rand)"}};
    for (const auto& e : editions) {
        TextRecord outlined = SampleText();
        // Effect 1 opens the box checked; the space key then clears it, so OK must store 0.
        outlined.effect = 1;
        CTextPropertiesDlg dialog(outlined, e.edition);
        // Shown so the layout gives the controls their geometry before positions are compared and
        // clicks are sent.
        dialog.show();
        auto* outline = Control<QCheckBox>(dialog, "outline");
        EXPECT_EQ(outline->text(), QString::fromUtf8(e.label));
        EXPECT_TRUE(outline->isChecked());
        // Beside the font and colour buttons, inside the dialog.
        EXPECT_TRUE(dialog.rect().contains(outline->geometry()));
        EXPECT_GT(outline->geometry().left(), Control<QPushButton>(dialog, "fontColour")->geometry().right());
        QTest::keyClick(outline, Qt::Key_Space);
        QTest::mouseClick(Control<QPushButton>(dialog, "ok"), Qt::LeftButton);
        ASSERT_EQ(dialog.result(), QDialog::Accepted);
        // EditionCharacter in the failure message tells which edition's pass failed.
        EXPECT_EQ(dialog.Text().effect, 0) << EditionCharacter(e.edition);
    }
    // The other direction: SampleText sets no effect and the box opens unchecked, and a mouse
    // click checks it so OK stores 1.
    CTextPropertiesDlg plain(SampleText(), Edition::kEnglish);
    plain.show();
    EXPECT_FALSE(Control<QCheckBox>(plain, "outline")->isChecked());
    QTest::mouseClick(Control<QCheckBox>(plain, "outline"), Qt::LeftButton);
    QTest::mouseClick(Control<QPushButton>(plain, "ok"), Qt::LeftButton);
    EXPECT_EQ(plain.Text().effect, 1);
}

TEST(TextPropertiesDlgTest, TypingATextAndADelayThenOkTakesThemOver)
{
    CTextPropertiesDlg dialog(SampleText(), Edition::kEnglish);
    dialog.show();
    auto* text = Control<QLineEdit>(dialog, "text");
    auto* delay = Control<QLineEdit>(dialog, "delay");
    text->clear();
    QTest::keyClicks(text, QStringLiteral("Good night"));
    delay->clear();
    QTest::keyClicks(delay, QStringLiteral("2500"));
    auto* animation = Control<QComboBox>(dialog, "animation");
    // The animation box is editable. Typing Type into its line edit selects Typewriter on OK,
    // because the first label beginning with the typed text is taken.
    animation->lineEdit()->clear();
    QTest::keyClicks(animation->lineEdit(), QStringLiteral("Type"));
    QTest::mouseClick(Control<QCheckBox>(dialog, "applyToThisSlide"), Qt::LeftButton);
    QTest::mouseClick(Control<QPushButton>(dialog, "ok"), Qt::LeftButton);

    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    // Accepting also hides the dialog.
    EXPECT_FALSE(dialog.isVisible());
    EXPECT_EQ(dialog.Text().text, "Good night");
    EXPECT_EQ(dialog.Text().delay, 2500);
    EXPECT_EQ(dialog.Text().animation.Value(), TextAnimation::Typewriter);
    // x was not edited, so it keeps the record's 40.
    EXPECT_EQ(dialog.Text().x, 40);
    EXPECT_TRUE(dialog.ApplyToThisSlide());
    EXPECT_FALSE(dialog.ApplyToAllSlides());
}

TEST(TextPropertiesDlgTest, AnEmptyTextKeepsTheDialogOpenWithTheEditionsMessage)
{
    CTextPropertiesDlg dialog(SampleText(), Edition::kGerman);
    dialog.show();
    // Made the active window so that focusWidget reports where the refusal put the focus.
    QApplication::setActiveWindow(&dialog);
    auto* text = Control<QLineEdit>(dialog, "text");
    text->clear();
    MessageCatcher catcher;
    // Armed before Return, so the timer is already pending when OK opens the message box.
    catcher.Arm();
    // Return presses the default button, OK.
    QTest::keyClick(Control<QLineEdit>(dialog, "delay"), Qt::Key_Return);

    EXPECT_EQ(catcher.text, QStringLiteral("Bitte einen Text eingeben !"));
    EXPECT_EQ(catcher.caption, QStringLiteral("ZelbaMaker"));
    EXPECT_TRUE(dialog.isVisible());
    // The refused OK leaves the result unset to Accepted, and the dialog stays visible.
    EXPECT_NE(dialog.result(), QDialog::Accepted);
    EXPECT_EQ(dialog.focusWidget(), text);

    QTest::keyClick(text, Qt::Key_Space);  // a single blank is a text
    // Return in the text field also presses OK, this time with a single blank as the text.
    QTest::keyClick(text, Qt::Key_Return);
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_EQ(dialog.Text().text, " ");
}

TEST(TextPropertiesDlgTest, ADelayOutOfRangeIsRefusedWithTheFieldSelected)
{
    CTextPropertiesDlg dialog(SampleText(), Edition::kEnglish);
    dialog.show();
    QApplication::setActiveWindow(&dialog);
    auto* delay = Control<QLineEdit>(dialog, "delay");
    delay->clear();
    // 49 is one below the lowest delay OK takes, 50.
    QTest::keyClicks(delay, QStringLiteral("49"));
    MessageCatcher catcher;
    catcher.Arm();
    QTest::mouseClick(Control<QPushButton>(dialog, "ok"), Qt::LeftButton);

    EXPECT_EQ(catcher.text, QStringLiteral("Please enter an integer between 50 and 10000."));
    EXPECT_TRUE(dialog.isVisible());
    EXPECT_EQ(dialog.focusWidget(), delay);
    // The refusal selects the field's whole content, so the next keystroke replaces it.
    EXPECT_EQ(delay->selectedText(), QStringLiteral("49"));
    // A refusal leaves the record exactly as it was opened.
    EXPECT_EQ(dialog.Text(), SampleText());
}

TEST(TextPropertiesDlgTest, TheFontColourAndHelpButtons)
{
    CTextPropertiesDlg dialog(SampleText(), Edition::kEnglish);
    // SetFontDialog and SetColourDialog swap the real pickers for functions that answer at once,
    // so the buttons run with no modal dialog.
    dialog.SetFontDialog([](const QFont&) {
        return std::optional<QFont>(MakeShowFont("Times New Roman", "NORMAL", 30));
    });
    dialog.SetColourDialog([](Colour) { return std::optional<Colour>(MakeColour(0, 0, 255)); });
    // Records each HelpRequested emission together with its arguments.
    QSignalSpy help(&dialog, &CTextPropertiesDlg::HelpRequested);
    QTest::mouseClick(Control<QPushButton>(dialog, "selectFont"), Qt::LeftButton);
    QTest::mouseClick(Control<QPushButton>(dialog, "fontColour"), Qt::LeftButton);
    QTest::mouseClick(Control<QPushButton>(dialog, "help"), Qt::LeftButton);

    EXPECT_EQ(dialog.Text().fontName, "Times New Roman");
    EXPECT_EQ(dialog.Text().fontWeight, "NORMAL");
    EXPECT_EQ(dialog.Text().colour, MakeColour(0, 0, 255));
    ASSERT_EQ(help.count(), 1);
    // The signal's first argument is the help page name.
    EXPECT_EQ(help.at(0).at(0).toString(), QStringLiteral("zelbamaker.htm"));
    EXPECT_FALSE(dialog.isVisible());  // help leaves the dialog as it was

    // Cancel still ends with Rejected, even after font and colour have been picked.
    QTest::mouseClick(Control<QPushButton>(dialog, "cancel"), Qt::LeftButton);
    EXPECT_EQ(dialog.result(), QDialog::Rejected);
}

}  // namespace
}  // namespace zelba
