// The dialog field checks: what counts as an integer, ranges and lengths with their
// standard messages, and the focus a failed field gets.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QTimer>

#include <optional>

#include "show/widgets/dialog_units.h"
#include "show/widgets/field_checks.h"

namespace zelba {
namespace {

// Runs the dialog field helpers through value tables and one live dialog. ParseIntegerField
// decides which text counts as an integer. ReadIntegerField and CheckTextLength add a range or
// length check on top and return the edition's standard message, where the letter 'E' or 'G' picks
// the language. ReportFieldFailure shows such a message in a modal box, then gives the failed
// field the focus with its text selected. The dialog test needs a running QApplication because it
// shows widgets and spins the event loop.
TEST(FieldChecksTest, IntegerFieldsTakeBlanksSignAndDigitsOnly)
{
    const struct {
        const char* text;
        std::optional<int> value;
    } cases[] = {
        {"640", 640},          {"  42 ", 42},        {"-7", -7},           {"+15", 15},
        {"0", 0},              {"2147483647", 2147483647}, {"-2147483648", -2147483647 - 1},
        {"", std::nullopt},    {"  ", std::nullopt}, {"-", std::nullopt},  {"12a", std::nullopt},
        {"1.5", std::nullopt}, {"1 2", std::nullopt}, {"0x10", std::nullopt},
        {"2147483648", std::nullopt}, {"-2147483649", std::nullopt},
        {"99999999999999999999", std::nullopt},
    };
    // Text with an inner blank, a decimal point or a hex prefix is refused whole, not read up to
    // the first bad character. Values one past either end of int are refused too, so the parse
    // must catch overflow and not wrap.
    for (const auto& c : cases) {
        EXPECT_EQ(ParseIntegerField(QString::fromLatin1(c.text)), c.value) << c.text;
    }
}

TEST(FieldChecksTest, ReadingsGiveTheValueOrTheStandardMessage)
{
    EXPECT_EQ(ReadIntegerField('E', QStringLiteral("480"), 30, 480).value, 480);
    // Both bounds are inclusive: 30 and 480 pass with the range 30 to 480, while 481 above it and
    // 39 below 40 fail.
    EXPECT_EQ(ReadIntegerField('E', QStringLiteral("30"), 30, 480).value, 30);

    const IntegerFieldReading tooBig = ReadIntegerField('E', QStringLiteral("481"), 30, 480);
    EXPECT_FALSE(tooBig.value);
    EXPECT_EQ(tooBig.failure, QStringLiteral("Please enter an integer between 30 and 480."));
    EXPECT_EQ(ReadIntegerField('E', QStringLiteral("39"), 40, 640).failure,
              QStringLiteral("Please enter an integer between 40 and 640."));

    const IntegerFieldReading text = ReadIntegerField('E', QStringLiteral("wide"), 40, 640);
    EXPECT_FALSE(text.value);
    EXPECT_EQ(text.failure, QStringLiteral("Please enter an integer."));
    // With no bounds given, only the integer check applies, so a negative value like -3 is read.
    EXPECT_EQ(ReadIntegerField('E', QString()).failure, QStringLiteral("Please enter an integer."));
    EXPECT_EQ(ReadIntegerField('E', QStringLiteral("-3")).value, -3);
}

TEST(FieldChecksTest, TheGermanEditionGivesTheMessagesInGerman)
{
    EXPECT_EQ(ReadIntegerField('G', QStringLiteral("481"), 30, 480).failure,
              QStringLiteral("Bitte geben Sie eine ganze Zahl zwischen 30 und 480 ein."));
    EXPECT_EQ(ReadIntegerField('G', QStringLiteral("breit")).failure,
              QStringLiteral("Bitte geben Sie eine ganze Zahl ein."));
    EXPECT_EQ(ReadIntegerField('G', QStringLiteral("-3")).value, -3);
    EXPECT_EQ(CheckTextLength('G', QString(241, u'x'), 240),
              QStringLiteral("Bitte geben Sie nicht mehr als 240 Zeichen ein."));
}

TEST(FieldChecksTest, TextLengthIsCheckedInCharacters)
{
    EXPECT_FALSE(CheckTextLength('E', QString(240, u'x'), 240));
    // This code point is above 0x7F and takes two bytes in UTF-8. So 240 of them are 480 bytes,
    // yet they still pass a limit of 240.
    EXPECT_FALSE(CheckTextLength('E', QString(240, QChar(0x00FC)), 240));  // not bytes
    EXPECT_EQ(CheckTextLength('E', QString(241, u'x'), 240),
              QStringLiteral("Please enter no more than 240 characters."));
}

TEST(FieldChecksTest, AFailedFieldShowsTheMessageThenHasTheFocusAndItsTextSelected)
{
    QDialog dialog;
    PrepareDialogTemplate(dialog, QStringLiteral("Create New Project"), 348, 269);
    // PrepareDialogTemplate sizes the dialog in dialog units, converted separately for width and
    // height.
    EXPECT_EQ(dialog.size(), QSize(DialogUnitsX(348), DialogUnitsY(269)));
    auto* other = new QLineEdit(QStringLiteral("first"), &dialog);
    auto* height = new QLineEdit(QStringLiteral("481"), &dialog);
    height->move(0, 30);
    dialog.show();
    // The focus starts on the other field, so ending on height shows that ReportFieldFailure moved
    // it.
    other->setFocus();
    QApplication::processEvents();

    QString shownText;
    QString shownCaption;
    // A zero timer fires once an event loop spins, which here is inside the modal box. The lambda
    // records the box and accepts it, so ReportFieldFailure can return.
    QTimer::singleShot(0, [&] {
        if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
            shownText = box->text();
            shownCaption = box->windowTitle();
            box->accept();
        }
    });
    ReportFieldFailure(*height, QStringLiteral("ZelbaMaker"), IntegerRangeMessage('E', 30, 480));
    QApplication::processEvents();

    EXPECT_EQ(shownText, QStringLiteral("Please enter an integer between 30 and 480."));
    EXPECT_EQ(shownCaption, QStringLiteral("ZelbaMaker"));
    // The field the dialog gives the focus to whenever it is active.
    EXPECT_EQ(dialog.focusWidget(), height);
    EXPECT_EQ(height->selectedText(), QStringLiteral("481"));
}

}  // namespace
}  // namespace zelba
