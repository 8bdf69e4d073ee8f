/*
 * Judges a chosen sound file in steps that stop at the first failure: whether anything exists at
 * the path, whether the player's own RegularSoundFile can open it, and whether CheckSoundFile
 * recognises its kind. SoundVerdictMessage turns a failing verdict into one message that names the
 * path and the reason.
 */
#include "editor/dialogs/project_settings/sound_judgement.h"

#include <QFile>
#include <QFileInfo>

#include "editor/shared/edition_text.h"
#include "show/sound_file_check.h"

namespace zelba {

SoundVerdict JudgeSoundFile(const QString& path)
{
    const QFileInfo info(path);
    if (!info.exists()) {
        return SoundVerdict::kMissing;
    }
    // The path is passed through QFile::encodeName, so the player's file class gets it in the file
    // system's encoding rather than as a QString.
    const RegularSoundFile file(QFile::encodeName(path).toStdString());
    if (!file.IsOpen()) {
        // Something exists but could not be opened. A regular file is reported as unreadable;
        // anything else, such as a folder, device or pipe, is reported as not a file.
        return info.isFile() ? SoundVerdict::kUnreadable : SoundVerdict::kNotAFile;
    }
    // Only kUnsupported counts as not playable; any other kind the check reports is taken as
    // playing.
    return CheckSoundFile(file).kind == SoundKind::kUnsupported ? SoundVerdict::kNotPlayable
                                                                 : SoundVerdict::kPlays;
}

QString SoundVerdictMessage(SoundVerdict verdict, const QString& path, Edition edition)
{
    QString reason;
    switch (verdict) {
    case SoundVerdict::kPlays:
        // A playable file gives an empty string, which is what the sound Browse warning holds when
        // the file will play.
        return QString();
    case SoundVerdict::kMissing:
        reason = EditionText(edition, "The file does not exist.", "Die Datei existiert nicht.");
        break;
    case SoundVerdict::kNotAFile:
        reason = EditionText(edition, "It is not a regular file.", "Sie ist keine gewöhnliche Datei.");
        break;
    case SoundVerdict::kUnreadable:
        reason = EditionText(edition, "The file cannot be opened for reading.",
                             "Die Datei kann nicht zum Lesen geöffnet werden.");
        break;
    case SoundVerdict::kNotPlayable:
        reason = EditionText(edition,
                             "It is not a WAV, MIDI, MP3 or Ogg Vorbis sound, or its header is damaged.",
                             "Sie ist kein WAV-, MIDI-, MP3- oder Ogg-Vorbis-Klang, oder ihr Dateikopf ist beschädigt.");
        break;
    }
    return EditionText(edition, "The player cannot play this sound file:\n%1\n\n%2",
                       "Der Player kann diese Sounddatei nicht abspielen:\n%1\n\n%2")
        .arg(path, reason);
}

}  // namespace zelba
