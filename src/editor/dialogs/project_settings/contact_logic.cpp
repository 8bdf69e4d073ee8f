/*
 * Reads and writes the contact dialog's remembered texts in the settings store section named by
 * SettingsStore::kContactInfo, one key per text. OpeningFields only reads the store, and Accept
 * only writes to it and then flushes it.
 */
#include "editor/dialogs/project_settings/contact_logic.h"

#include <algorithm>

#include "editor/document/settings_store.h"

namespace zelba {

namespace {

QString Section()
{
    return QString::fromLatin1(SettingsStore::kContactInfo);
}

QString LineKey(std::size_t index)
{
    // The key counts from one: index 0 gives "LINE1" and index 5 gives "LINE6".
    return QStringLiteral("LINE%1").arg(index + 1);
}

QString EmailKey()
{
    return QStringLiteral("EMAIL");
}

QString InternetKey()
{
    return QStringLiteral("INTERNET");
}

}  // namespace

ContactFields ContactLogic::OpeningFields(const ContactFields& given) const
{
    const bool noLines = std::all_of(given.lines.begin(), given.lines.end(),
                                     [](const QString& line) { return line.isEmpty(); });
    // A single non-empty line keeps everything as given, the e-mail and web address included, even
    // when those two are empty.
    if (!noLines) {
        return given;
    }
    ContactFields offered = given;
    for (std::size_t i = 0; i < offered.lines.size(); ++i) {
        // Each of the lines is replaced, so stored texts take the place of the given empty ones in
        // every position.
        offered.lines[i] = store_.GetText(Section(), LineKey(i));
    }
    offered.internet = store_.GetText(Section(), InternetKey());
    offered.email = store_.GetText(Section(), EmailKey());
    return offered;
}

void ContactLogic::Accept(const ContactFields& confirmed)
{
    for (std::size_t i = 0; i < confirmed.lines.size(); ++i) {
        store_.PutText(Section(), LineKey(i), confirmed.lines[i]);
    }
    store_.PutText(Section(), InternetKey(), confirmed.internet);
    store_.PutText(Section(), EmailKey(), confirmed.email);
    store_.Flush();
}

}  // namespace zelba
