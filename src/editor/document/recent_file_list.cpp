/*
 * Keeps the recent list in memory and mirrors it to the settings store: the constructor loads it,
 * and Add and Remove write the whole list back at once.
 */
#include "editor/document/recent_file_list.h"

#include "editor/document/settings_store.h"

namespace zelba {

RecentFileList::RecentFileList(SettingsStore& store) : store_(store)
{
    Load();
}

void RecentFileList::Add(const QString& path)
{
    if (path.isEmpty()) {
        return;
    }
    // Removing the path first and then prepending it moves an existing entry to the front instead
    // of listing it twice.
    entries_.removeAll(path);
    entries_.prepend(path);
    while (entries_.size() > kSize) {
        entries_.removeLast();
    }
    Save();
}

void RecentFileList::Remove(int index)
{
    if (index < 0 || index >= entries_.size()) {
        return;
    }
    entries_.removeAt(index);
    Save();
}

void RecentFileList::Load()
{
    entries_.clear();
    for (int i = 1; i <= kSize; ++i) {
        const QString path = store_.GetText(QString::fromLatin1(SettingsStore::kRecentFileList),
                                            QString::fromLatin1(kEntryKeyFormat).arg(i));
        // Blank keys and repeated paths in the file are skipped, so with File2 empty the path
        // under File3 becomes the second entry.
        if (!path.isEmpty() && !entries_.contains(path)) {
            entries_.append(path);
        }
    }
}

void RecentFileList::Save()
{
    // Every key is written, so a shortened list leaves no stale entries behind.
    for (int i = 1; i <= kSize; ++i) {
        store_.PutText(QString::fromLatin1(SettingsStore::kRecentFileList), QString::fromLatin1(kEntryKeyFormat).arg(i),
                       i <= entries_.size() ? entries_[i - 1] : QString());
    }
}

}  // namespace zelba
