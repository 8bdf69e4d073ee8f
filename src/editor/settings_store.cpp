/*
 * Reads and writes settings grouped by section in an INI file, either the user-scope one named by
 * the organisation and application strings, or one at an explicit path. Values are kept under
 * "section/key", and reads fall back to a given default.
 */
#include "editor/settings_store.h"

namespace zelba {

SettingsStore::SettingsStore()
    : settings_(std::make_unique<QSettings>(QSettings::IniFormat, QSettings::UserScope,
                                            QStringLiteral("Halvorsoft"), QStringLiteral("ZelbaMaker")))
{
}

SettingsStore::SettingsStore(const QString& path)
    : settings_(std::make_unique<QSettings>(path, QSettings::IniFormat))
{
}

QString SettingsStore::Path(const QString& section, const QString& key)
{
    // QSettings treats the "/" as a group separator, so each section becomes an INI group.
    return section + u'/' + key;
}

QString SettingsStore::GetText(const QString& section, const QString& key, const QString& defaultValue) const
{
    const QVariant value = settings_->value(Path(section, key));
    return value.isValid() ? value.toString() : defaultValue;
}

int SettingsStore::GetInt(const QString& section, const QString& key, int defaultValue) const
{
    const QVariant value = settings_->value(Path(section, key));
    bool ok = false;
    // Reading through text accepts either a stored int or a string: " 12 " gives 12, while "abc"
    // or a missing key gives defaultValue.
    const int number = value.toString().trimmed().toInt(&ok);
    return value.isValid() && ok ? number : defaultValue;
}

void SettingsStore::PutText(const QString& section, const QString& key, const QString& value)
{
    settings_->setValue(Path(section, key), value);
}

void SettingsStore::PutInt(const QString& section, const QString& key, int value)
{
    settings_->setValue(Path(section, key), value);
}

void SettingsStore::Flush()
{
    // sync writes pending changes to the file and reads in changes made outside.
    settings_->sync();
}

}  // namespace zelba
