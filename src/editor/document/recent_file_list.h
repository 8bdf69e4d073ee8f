// The recently-used archives: at most eight paths, newest first, kept in the settings
// section "Recent File List" as "File1" to "File8".
#pragma once

#include <QString>
#include <QStringList>

namespace zelba {

class SettingsStore;

class RecentFileList {
public:
    static constexpr int kSize = 8;
    static constexpr const char* kEntryKeyFormat = "File%1";

    // Reads the list from `store`, which must outlive it.
    explicit RecentFileList(SettingsStore& store);

    const QStringList& Entries() const { return entries_; }
    // Puts `path` first; an earlier entry of the same path moves up, the ninth drops off.
    void Add(const QString& path);
    // Drops entry `index` (for a recent file that no longer opens).
    void Remove(int index);

private:
    void Load();
    void Save();

    SettingsStore& store_;
    QStringList entries_;
};

}  // namespace zelba
