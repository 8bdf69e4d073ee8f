// The contact dialog driven through its controls, offscreen: its texts and order, the
// lines offered from the settings store, and what OK and Cancel keep.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

#include "editor/dialogs/project_settings/contact_dlg.h"
#include "editor/document/settings_store.h"
#include "show/widgets/dialog_units.h"
#include "editor/shared/edition.h"

namespace zelba {
namespace {

// Each test gets a fresh temporary folder, a settings store whose file lies in it, and an English
// contact dialog on that store. Members are built in declaration order, so temporary_ must come
// before store_, and store_ before dialog_.
class ContactDlgTest : public ::testing::Test {
protected:
    // Looks the line edit up by object name; it yields null when no child has that name.
    QLineEdit* Edit(const char* name) const { return dialog_.findChild<QLineEdit*>(QLatin1String(name)); }
    // Typed as QAbstractButton so one helper reaches both the "display" check box and the "ok" and
    // "cancel" push buttons.
    QAbstractButton* Button(const char* name) const
    {
        return dialog_.findChild<QAbstractButton*>(QLatin1String(name));
    }

    QTemporaryDir temporary_;
    SettingsStore store_{temporary_.filePath(QStringLiteral("ZelbaMaker.ini"))};
    CContactDlg dialog_{store_, Edition::kEnglish};
};

TEST_F(ContactDlgTest, ShowsTheTemplatesTextsAndVisitsTheFieldsInOrder)
{
    EXPECT_EQ(dialog_.windowTitle(), QStringLiteral("Your Contact and Copyright Information"));
    // The size is given in dialog units and converted to pixels by DialogUnitsX and DialogUnitsY.
    EXPECT_EQ(dialog_.size(), QSize(DialogUnitsX(348), DialogUnitsY(217)));
    QStringList labels;
    // The expected list is compared in the order findChildren returns the labels, so the intro
    // text must come first and the line labels must run 1 to 6.
    for (const QLabel* label : dialog_.findChildren<QLabel*>()) {
        labels << label->text();
    }
    EXPECT_EQ(labels, (QStringList{
                          QStringLiteral("Creating contact and/or copyright information for your users. The "
                                         "information entered here can be retrieved in the zelba player using "
                                         "the pop-up menu (by right clicking)."),
                          QStringLiteral("1. Line:"), QStringLiteral("2. Line:"), QStringLiteral("3. Line:"),
                          QStringLiteral("4. Line:"), QStringLiteral("5. Line:"), QStringLiteral("6. Line:"),
                          QStringLiteral("Your EMail Address"), QStringLiteral("Your Internet Address")}));
    EXPECT_EQ(Button("display")->text(), QStringLiteral("Display this information using the Player's pop-up menu"));
    EXPECT_TRUE(dialog_.findChild<QPushButton*>(QStringLiteral("ok"))->isDefault());
    // Exactly two push buttons exist; the "ok" default above is one of them.
    EXPECT_EQ(dialog_.findChildren<QPushButton*>().size(), 2);  // OK and Cancel, no Help

    QStringList order;
    QWidget* widget = Edit("line1");
    // Follows the focus chain from line1 until it comes back round to line1, keeping only widgets
    // that accept Tab focus, so labels drop out of the list.
    do {
        if (widget->focusPolicy() & Qt::TabFocus) {
            order << widget->objectName();
        }
        widget = widget->nextInFocusChain();
    } while (widget != Edit("line1"));
    EXPECT_EQ(order, (QStringList{QStringLiteral("line1"), QStringLiteral("line2"), QStringLiteral("line3"),
                                  QStringLiteral("line4"), QStringLiteral("line5"), QStringLiteral("line6"),
                                  QStringLiteral("email"), QStringLiteral("internet"), QStringLiteral("display"),
                                  QStringLiteral("ok"), QStringLiteral("cancel")}));
    for (const QLabel* label : dialog_.findChildren<QLabel*>()) {
        // Wrapping labels are left out, since their text breaks over several lines and may be
        // wider than the label on one line.
        if (!label->wordWrap()) {
            EXPECT_LE(label->fontMetrics().horizontalAdvance(label->text()), label->width())
                << label->text().toStdString();
        }
    }
}

TEST_F(ContactDlgTest, OkStoresTheTypedLinesAndGivesThemBack)
{
    ContactFields own;
    // lines is zero-based, so lines[2] is the third line edit. Because one line is set, the stored
    // lines are not offered, and the project's own fields show as given.
    own.lines[2] = QStringLiteral("Third");
    own.display = false;
    dialog_.SetFields(own);
    dialog_.show();
    EXPECT_EQ(Edit("line3")->text(), QStringLiteral("Third"));
    EXPECT_FALSE(static_cast<QCheckBox*>(Button("display"))->isChecked());
    // The edits start empty, so the typed text is the whole value.
    QTest::keyClicks(Edit("line1"), QStringLiteral("First"));
    QTest::keyClicks(Edit("email"), QStringLiteral("me@example.org"));
    QTest::keyClicks(Edit("internet"), QStringLiteral("www.example.org"));
    // Display starts off from SetFields, so one click turns it on; that is why expected.display is
    // true.
    QTest::mouseClick(Button("display"), Qt::LeftButton);
    QTest::mouseClick(Button("ok"), Qt::LeftButton);

    EXPECT_EQ(dialog_.result(), QDialog::Accepted);
    ContactFields expected;
    expected.lines[0] = QStringLiteral("First");
    expected.lines[2] = QStringLiteral("Third");
    expected.email = QStringLiteral("me@example.org");
    expected.internet = QStringLiteral("www.example.org");
    expected.display = true;
    EXPECT_EQ(dialog_.Fields(), expected);
    const QString section = QStringLiteral("CONTACTINFO");
    // The store's keys count from one: lines[0] is kept under LINE1 and lines[2] under LINE3.
    EXPECT_EQ(store_.GetText(section, QStringLiteral("LINE1")), QStringLiteral("First"));
    EXPECT_EQ(store_.GetText(section, QStringLiteral("LINE3")), QStringLiteral("Third"));
    EXPECT_EQ(store_.GetText(section, QStringLiteral("INTERNET")), QStringLiteral("www.example.org"));

    // The next project without lines is offered them.
    CContactDlg next(store_, Edition::kEnglish);
    // Empty fields have no lines, so the new dialog fills its edits from what the OK above stored,
    // email included.
    next.SetFields(ContactFields{});
    EXPECT_EQ(next.findChild<QLineEdit*>(QStringLiteral("line1"))->text(), QStringLiteral("First"));
    EXPECT_EQ(next.findChild<QLineEdit*>(QStringLiteral("email"))->text(), QStringLiteral("me@example.org"));
}

TEST_F(ContactDlgTest, CancelStoresNothing)
{
    dialog_.SetFields(ContactFields{});
    dialog_.show();
    QTest::keyClicks(Edit("line1"), QStringLiteral("Not kept"));
    QTest::mouseClick(Button("cancel"), Qt::LeftButton);
    EXPECT_EQ(dialog_.result(), QDialog::Rejected);
    // GetText returns the given default "-" when the key is absent, so this checks that Cancel
    // wrote no LINE1 at all.
    EXPECT_EQ(store_.GetText(QStringLiteral("CONTACTINFO"), QStringLiteral("LINE1"), QStringLiteral("-")),
              QStringLiteral("-"));
}

}  // namespace
}  // namespace zelba
