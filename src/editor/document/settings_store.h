// The editor's per-user settings: sections of named text and integer values, kept by
// QSettings in INI form under the organisation "Halvorsoft" and the application
// "ZelbaMaker" ($XDG_CONFIG_HOME/Halvorsoft/ZelbaMaker.ini). A value that does not exist
// reads as the caller's default; values that cannot be written are not reported. A
// settings file that is not a regular file (a named pipe, a device) is never opened: the
// run then keeps its settings in a temporary file of its own.
#pragma once

#include <QSettings>
#include <QString>

#include <memory>

class QTemporaryDir;

namespace zelba {

class SettingsStore {
public:
    // Section and key names the editor uses.
    static constexpr const char* kSettings = "SETTINGS";
    static constexpr const char* kProject = "PROJECT";
    static constexpr const char* kContactInfo = "CONTACTINFO";
    static constexpr const char* kRecentFileList = "Recent File List";

    // The user's own store.
    SettingsStore();
    // A store in the INI file at `path` (tests, and a portable set-up).
    explicit SettingsStore(const QString& path);
    ~SettingsStore();
    SettingsStore(const SettingsStore&) = delete;
    SettingsStore& operator=(const SettingsStore&) = delete;

    QString GetText(const QString& section, const QString& key, const QString& defaultValue = QString()) const;
    // The integer, or `defaultValue` when the value is missing or holds no integer.
    int GetInt(const QString& section, const QString& key, int defaultValue) const;
    void PutText(const QString& section, const QString& key, const QString& value);
    void PutInt(const QString& section, const QString& key, int value);
    // Writes what was put to the file now (it is written on destruction anyway).
    void Flush();

    QString FilePath() const { return settings_->fileName(); }

private:
    static QString Path(const QString& section, const QString& key);
    void UseStandIn(const QString& refusedPath);

    std::unique_ptr<QTemporaryDir> standIn_;  // only in place of a file that may not be read
    std::unique_ptr<QSettings> settings_;
};

}  // namespace zelba
