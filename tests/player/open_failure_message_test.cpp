// The player's message for a show file it cannot open, with the reason for a file that
// is no regular file, in both editions.
#include "player/open_failure_message.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QTemporaryDir>

#include <sys/stat.h>

namespace zelba {
namespace {

TEST(OpenFailureMessageTest, NamesTheReasonOnlyForFilesThatAreNotRegular)
{
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const QString pipe = folder.filePath(QStringLiteral("pipe.zlb"));
    ASSERT_EQ(::mkfifo(QFile::encodeName(pipe).constData(), 0600), 0);
    const QString missing = folder.filePath(QStringLiteral("missing.zlb"));
    const QString english = QStringLiteral("ERROR\n\nCannot open show file:\n%1");
    const QString german = QStringLiteral("Fehler\n\nDie Datei %1 kann nicht ge\u00f6ffnet werden");
    const QString englishReason = QStringLiteral("\n\nIt is not a regular file.");
    const QString germanReason = QStringLiteral("\n\nSie ist keine regul\u00e4re Datei.");

    struct Case {
        QString path;
        RegularFileFault fault;
        bool reason;
    };
    const Case cases[] = {
        {pipe, RegularFileFault::kNotRegular, true},
        {folder.path(), RegularFileFault::kDirectory, true},
        {QStringLiteral("/dev/null"), RegularFileFault::kNotRegular, true},
        {missing, RegularFileFault::kCannotOpen, false},
    };
    for (const Case& c : cases) {
        const RegularFileFault fault = ArchiveFileFault(c.path);
        EXPECT_EQ(fault, c.fault) << c.path.toStdString();
        EXPECT_EQ(ArchiveOpenFailureMessage('E', c.path, fault),
                  english.arg(c.path) + (c.reason ? englishReason : QString()));
        EXPECT_EQ(ArchiveOpenFailureMessage('G', c.path, fault),
                  german.arg(c.path) + (c.reason ? germanReason : QString()));
    }
    // A regular file that is no show: the plain message.
    EXPECT_EQ(ArchiveOpenFailureMessage('E', missing, RegularFileFault::kNone), english.arg(missing));
}

}  // namespace
}  // namespace zelba
