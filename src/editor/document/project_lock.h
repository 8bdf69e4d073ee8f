// The lock an editor holds on the project it has open, so that a second editor on the
// same project learns of the first instead of silently writing over its saves. The lock
// is a hidden file beside the archive (".ZELBA.ZLB.lock"); one left by an editor that
// died is taken over.
#pragma once

#include <QString>

#include <memory>

class QLockFile;

namespace zelba {

class ProjectLock {
public:
    enum class Result {
        kLocked,         // this editor holds the lock now
        kHeldElsewhere,  // another editor that is still running holds it
        kNotLockable,    // the folder takes no lock file (read-only medium): nothing held
    };

    ProjectLock();
    ~ProjectLock();  // releases the lock
    ProjectLock(ProjectLock&&) noexcept;
    ProjectLock& operator=(ProjectLock&&) noexcept;

    // Tries to lock the project whose archive is `archivePath`, without waiting.
    Result Take(const QString& archivePath);
    void Release();
    bool Holds() const;
    // The archive the lock is held for (empty when none is held).
    const QString& ArchivePath() const { return archivePath_; }
    // After kHeldElsewhere: who holds it, "process 1234 on host", or empty when unknown.
    const QString& Holder() const { return holder_; }

    static QString LockFilePath(const QString& archivePath);

private:
    std::unique_ptr<QLockFile> lock_;
    QString archivePath_;
    QString holder_;
};

}  // namespace zelba
