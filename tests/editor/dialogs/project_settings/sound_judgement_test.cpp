// The judgement of a chosen sound file: the player's own check on real files, one per
// reason a sound will not play, and the dialog's message for it.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <sys/stat.h>
#include <unistd.h>

#include "editor/dialogs/project_settings/project_settings_logic.h"
#include "editor/dialogs/project_settings/sound_judgement.h"
#include "support/sound_fixtures.h"
#include "editor/shared/edition.h"

namespace zelba {
namespace {

// Writes the bytes to a new file in the folder and returns its path. The QFile closes on return,
// so the bytes are on disk before they are judged. A failed open only records a test failure, and
// the path is returned anyway.
QString Write(const QTemporaryDir& folder, const char* name, const std::vector<std::uint8_t>& bytes)
{
    const QString path = folder.filePath(QLatin1String(name));
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(reinterpret_cast<const char*>(bytes.data()), static_cast<qint64>(bytes.size()));
    return path;
}

// JudgeSoundFile goes by the file's header, not its name: WAV, MIDI and MP3 headers play. Text, an
// empty file and a cut RIFF header do not play. A missing path gives kMissing, and a folder or a
// named pipe gives kNotAFile.
TEST(SoundJudgementTest, FilesAreJudgedByTheirHeadersAsThePlayerJudgesThem)
{
    QTemporaryDir folder;
    const std::vector<std::uint8_t> text = {'h', 'e', 'l', 'l', 'o', '\n'};
    std::vector<std::uint8_t> truncatedWave = testing::MakeWave({});
    truncatedWave.resize(20);  // RIFF header without its format
    ASSERT_TRUE(QDir(folder.path()).mkdir(QStringLiteral("folder.wav")));
    const QString fifo = folder.filePath(QStringLiteral("pipe.mp3"));
    // The pipe carries a sound extension to show that a path which exists but is not a regular
    // file is refused before any header is read.
    ASSERT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);

    const struct {
        QString path;
        SoundVerdict verdict;
    } cases[] = {
        {Write(folder, "tone.wav", testing::MakeWave({})), SoundVerdict::kPlays},
        {Write(folder, "song.mid", testing::MakeMidi(960)), SoundVerdict::kPlays},
        {Write(folder, "Silence.MP3", testing::MakeSilentMp3(8)), SoundVerdict::kPlays},
        // The name does not count, the header does.
        {Write(folder, "tone.mp2", testing::MakeWave({})), SoundVerdict::kPlays},
        {Write(folder, "notes.mp3", text), SoundVerdict::kNotPlayable},
        {Write(folder, "empty.wav", {}), SoundVerdict::kNotPlayable},
        {Write(folder, "cut.wav", truncatedWave), SoundVerdict::kNotPlayable},
        {folder.filePath(QStringLiteral("missing.wav")), SoundVerdict::kMissing},
        {folder.filePath(QStringLiteral("folder.wav")), SoundVerdict::kNotAFile},
        {fifo, SoundVerdict::kNotAFile},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(JudgeSoundFile(c.path), c.verdict) << c.path.toStdString();
    }

    const QString locked = Write(folder, "locked.wav", testing::MakeWave({}));
    // Write-only for the owner, so a non-root process cannot read the header.
    QFile::setPermissions(locked, QFileDevice::WriteOwner);
    if (::geteuid() != 0) {  // permissions do not bind the superuser
        EXPECT_EQ(JudgeSoundFile(locked), SoundVerdict::kUnreadable);
    }
}

// Without SetSoundJudge, the logic judges the real file on disk.
TEST(SoundJudgementTest, TheDialogWarnsOfAChosenFileThePlayerWillNotPlay)
{
    QTemporaryDir folder;
    const QString notes = Write(folder, "notes.mp3", {'n', 'o'});
    const QString tone = Write(folder, "tone.wav", testing::MakeWave({}));
    for (const Edition edition : {Edition::kEnglish, Edition::kGerman}) {
        ProjectSettingsLogic logic(edition);
        // The warning is exactly the dialog's message for kNotPlayable in that edition.
        EXPECT_EQ(logic.EndSoundBrowse(logic.OpeningFields(), notes).warning,
                  SoundVerdictMessage(SoundVerdict::kNotPlayable, notes, edition));
        EXPECT_TRUE(logic.EndSoundBrowse(logic.OpeningFields(), tone).warning.isEmpty());
        // A playable choice gives no warning and is stored in the fields.
        EXPECT_EQ(logic.Fields().sound, tone);
    }
}

}  // namespace
}  // namespace zelba
