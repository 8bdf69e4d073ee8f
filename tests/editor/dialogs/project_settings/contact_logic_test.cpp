// The contact dialog's rules without a window: a project with no lines is offered the
// lines last confirmed in any project; OK remembers them in "CONTACTINFO".
#include <gtest/gtest.h>

#include <QTemporaryDir>

#include "editor/dialogs/project_settings/contact_logic.h"
#include "editor/document/settings_store.h"

namespace zelba {
namespace {

ContactFields Sample()
{
    ContactFields fields;
    fields.lines = {QStringLiteral("Ana Lund"), QStringLiteral("Photos © 2024"), QString(),
                    QStringLiteral("Straße 5"), QString(), QStringLiteral("Zürich")};
    fields.email = QStringLiteral("ana@example.org");
    fields.internet = QStringLiteral("www.example.org");
    fields.display = false;
    return fields;
}

TEST(ContactLogicTest, ConfirmedLinesCarryOverToTheNextProjectWithoutLines)
{
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("ZelbaMaker.ini"));
    {
        SettingsStore store(path);
        ContactLogic(store).Accept(Sample());
    }
    SettingsStore store(path);
    const QString section = QStringLiteral("CONTACTINFO");
    EXPECT_EQ(store.GetText(section, QStringLiteral("LINE1")), QStringLiteral("Ana Lund"));
    EXPECT_EQ(store.GetText(section, QStringLiteral("LINE6")), QStringLiteral("Zürich"));
    EXPECT_EQ(store.GetText(section, QStringLiteral("EMAIL")), QStringLiteral("ana@example.org"));
    EXPECT_EQ(store.GetText(section, QStringLiteral("INTERNET")), QStringLiteral("www.example.org"));

    // A new project: no lines, display on; the addresses given are replaced too.
    ContactFields fresh;
    fresh.email = QStringLiteral("old@example.org");
    const ContactFields offered = ContactLogic(store).OpeningFields(fresh);
    ContactFields expected = Sample();
    expected.display = true;  // the flag is the project's own
    EXPECT_EQ(offered, expected);
}

TEST(ContactLogicTest, AProjectWithOneLineKeepsItsOwnData)
{
    QTemporaryDir folder;
    SettingsStore store(folder.filePath(QStringLiteral("ZelbaMaker.ini")));
    ContactLogic logic(store);
    logic.Accept(Sample());
    for (std::size_t i = 0; i < 6; ++i) {
        ContactFields own;
        own.lines[i] = QStringLiteral("only this");
        own.email = QStringLiteral("own@example.org");
        EXPECT_EQ(logic.OpeningFields(own), own) << i;
    }
}

TEST(ContactLogicTest, AnEmptyStoreOffersEmptyLines)
{
    QTemporaryDir folder;
    SettingsStore store(folder.filePath(QStringLiteral("ZelbaMaker.ini")));
    ContactFields given;
    given.internet = QStringLiteral("www.example.org");
    const ContactFields offered = ContactLogic(store).OpeningFields(given);
    EXPECT_EQ(offered, ContactFields{});
}

}  // namespace
}  // namespace zelba
