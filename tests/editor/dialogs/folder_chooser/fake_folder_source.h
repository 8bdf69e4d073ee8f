// An in-memory disk for the folder tree: folders by path, drives and a desktop folder,
// with a record of the folders listed.
#pragma once

#include <QString>
#include <QStringList>

#include <optional>
#include <set>

#include "editor/dialogs/folder_chooser/folder_source.h"

namespace zelba {

class FakeFolderSource final : public FolderSource {
public:
    QStringList drives{QStringLiteral("/")};
    QString desktop = QStringLiteral("/home/ana/Desktop");
    std::set<QString> folders{QStringLiteral("/")};  // paths without a final "/"
    std::optional<FolderCreation> refusal;          // creating answers this when set
    mutable QStringList listed;                     // folders listed, as asked

    // Adds the folder and every folder above it.
    void Add(const QString& path)
    {
        for (QString folder = Plain(path); folder != QLatin1String("/"); folder = Parent(folder)) {
            folders.insert(folder);
        }
    }

    QStringList DriveRoots() const override { return drives; }
    QString DesktopPath() const override { return desktop; }
    QStringList SubfolderNames(const QString& folder) const override
    {
        listed.append(folder);
        QStringList names;
        for (const QString& path : folders) {
            if (path != QLatin1String("/") && Parent(path) == Plain(folder)) {
                names.append(path.mid(path.lastIndexOf(u'/') + 1));
            }
        }
        return names;
    }
    FolderCreation CreateFolder(const QString& path) override
    {
        if (refusal) {
            return *refusal;
        }
        if (folders.count(Plain(path)) != 0) {
            return FolderCreation::AlreadyExists;
        }
        if (folders.count(Parent(Plain(path))) == 0) {
            return FolderCreation::ParentMissing;
        }
        folders.insert(Plain(path));
        return FolderCreation::Created;
    }

    static QString Plain(QString path)
    {
        while (path.size() > 1 && path.endsWith(u'/')) {
            path.chop(1);
        }
        return path;
    }
    static QString Parent(const QString& path)
    {
        const qsizetype slash = path.lastIndexOf(u'/');
        return slash <= 0 ? QStringLiteral("/") : path.left(slash);
    }
};

}  // namespace zelba
