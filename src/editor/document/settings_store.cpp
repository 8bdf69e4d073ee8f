#include "editor/document/settings_store.h"

#include <QFile>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtDebug>

#include <sys/stat.h>

namespace zelba {

namespace {

// Whether the settings file may be read: a regular file, or nothing yet. Reading a named
// pipe or a device would block the editor's start or never end.
bool MayReadSettingsFile(const QString& path)
{
    struct stat status {};
    if (::stat(QFile::encodeName(path).constData(), &status) != 0) {
        return true;  // missing (or unreadable, which QSettings reports as empty)
    }
    return S_ISREG(status.st_mode);
}

}  // namespace

SettingsStore::SettingsStore()
{
    // The user's INI file, found anew for each store: QSettings would find it once per
    // process, and it reads the file while it is constructed, so the path is checked first.
    const QString path = QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) +
                         QStringLiteral("/Halvorsoft/ZelbaMaker.ini");
    if (MayReadSettingsFile(path)) {
        settings_ = std::make_unique<QSettings>(path, QSettings::IniFormat);
    } else {
        UseStandIn(path);
    }
}

SettingsStore::SettingsStore(const QString& path)
{
    if (MayReadSettingsFile(path)) {
        settings_ = std::make_unique<QSettings>(path, QSettings::IniFormat);
    } else {
        UseStandIn(path);
    }
}

SettingsStore::~SettingsStore() = default;

void SettingsStore::UseStandIn(const QString& refusedPath)
{
    qWarning().noquote() << "The settings file" << refusedPath
                         << "is not a regular file; this run neither reads nor keeps settings.";
    standIn_ = std::make_unique<QTemporaryDir>();
    settings_ = std::make_unique<QSettings>(standIn_->filePath(QStringLiteral("ZelbaMaker.ini")),
                                            QSettings::IniFormat);
}

QString SettingsStore::Path(const QString& section, const QString& key)
{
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
    settings_->sync();
}

}  // namespace zelba
