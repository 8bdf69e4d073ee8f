/*
 * Takes the project lock as a QLockFile at a hidden path beside the archive and keeps it until
 * Release or destruction. Take first drops any lock already held, so one object holds at most one
 * project. When the lock is refused, Take reads who holds it into the holder text for the caller
 * to show.
 */
#include "editor/document/project_lock.h"

#include <QFileInfo>
#include <QLockFile>

namespace zelba {

ProjectLock::ProjectLock() = default;
ProjectLock::~ProjectLock() = default;
ProjectLock::ProjectLock(ProjectLock&&) noexcept = default;
ProjectLock& ProjectLock::operator=(ProjectLock&&) noexcept = default;

QString ProjectLock::LockFilePath(const QString& archivePath)
{
    const QFileInfo archive(archivePath);
    // For "/shows/ZELBA.ZLB" the lock file is "/shows/.ZELBA.ZLB.lock"; the path is made absolute
    // so a relative archive path still names the same lock.
    return archive.absolutePath() + QStringLiteral("/.") + archive.fileName() + QStringLiteral(".lock");
}

ProjectLock::Result ProjectLock::Take(const QString& archivePath)
{
    // A failed Take leaves nothing held and an empty archive path, since the old lock is dropped
    // before the new one is tried.
    Release();
    holder_.clear();
    auto lock = std::make_unique<QLockFile>(LockFilePath(archivePath));
    // Only a lock whose editor is gone is stale: an editor may keep a project open for
    // days, so the lock's age says nothing.
    lock->setStaleLockTime(0);
    if (lock->tryLock(0)) {
        lock_ = std::move(lock);
        archivePath_ = archivePath;
        return Result::kLocked;
    }
    // Any error other than a lock held by someone else, such as no permission to create the file,
    // means no lock can be taken here.
    if (lock->error() != QLockFile::LockFailedError) {
        return Result::kNotLockable;
    }
    qint64 pid = 0;
    QString host;
    QString application;
    if (lock->getLockInfo(&pid, &host, &application)) {
        // Gives "1234@host", or only the process number when the host is unknown; unreadable lock
        // info leaves the holder empty.
        holder_ = host.isEmpty() ? QStringLiteral("%1").arg(pid) : QStringLiteral("%1@%2").arg(pid).arg(host);
    }
    return Result::kHeldElsewhere;
}

void ProjectLock::Release()
{
    lock_.reset();
    archivePath_.clear();
}

bool ProjectLock::Holds() const
{
    return lock_ != nullptr;
}

}  // namespace zelba
