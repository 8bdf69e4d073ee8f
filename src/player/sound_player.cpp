/*
 * Wraps a mixer thread that plays one file at a time and tags each play with a fresh sound id, so
 * late notifications of an earlier sound are ignored. The mixer's reporter runs off the UI thread
 * and only queues Deliver. Deliver feeds OnModeChange and emits SoundStopped when the current
 * sound stops after playing. CloseSound zeroes the current id, so reports still queued for a
 * closed sound match nothing.
 */
#include "player/sound_player.h"

#include <QMetaObject>

#include "player/mixer_thread.h"

namespace zelba {

SoundPlayer::SoundPlayer(QObject* parent) : QObject(parent) {}

SoundPlayer::~SoundPlayer()
{
    CloseSound();
    mixer_.reset();  // no report is queued to this object from here on
}

void SoundPlayer::SetSource(const QString& file)
{
    CloseSound();
    file_ = file;
}

void SoundPlayer::Play()
{
    CloseSound();
    if (!file_.isEmpty()) {
        if (!mixer_) {
            // The reporter runs on the mixer thread: it only queues the notification.
            mixer_ = std::make_unique<MixerThread>(
                [this](std::uint32_t soundId, MixerThread::Event event) {
                    const int mode =
                        event == MixerThread::Event::kPlaying ? kModePlay : kModeStop;
                    QMetaObject::invokeMethod(
                        this, [this, soundId, mode] { Deliver(soundId, mode); },
                        Qt::QueuedConnection);
                });
        }
        // Ids wrap from UINT32_MAX back to 1 and skip 0, which means no sound, so 4294967295 is
        // followed by 1.
        lastId_ = lastId_ == UINT32_MAX ? 1 : lastId_ + 1;
        currentId_ = lastId_;
        mixer_->Play(currentId_, file_);
    }
    paused_ = false;
    ended_ = false;
}

void SoundPlayer::CloseSound()
{
    if (currentId_ != 0 && mixer_) {
        mixer_->Stop();
    }
    currentId_ = 0;
    playing_ = false;
}

bool SoundPlayer::OnModeChange(std::uint32_t soundId, int mode)
{
    // Guards against re-entry: a notification that arrives while another is being recorded is
    // dropped and reported as not mattering.
    if (busy_) {
        return false;
    }
    busy_ = true;
    bool matters = false;
    if (currentId_ != 0 && soundId == currentId_) {
        switch (mode) {
        case kModeStop:
            if (playing_) {
                ended_ = true;
                playing_ = false;
                matters = true;
            }
            break;
        case kModePlay:
            playing_ = true;
            ended_ = false;
            paused_ = false;
            matters = true;
            break;
        case kModePause:
            paused_ = true;
            matters = true;
            break;
        default:
            break;
        }
    }
    busy_ = false;
    return matters;
}

void SoundPlayer::Deliver(std::uint32_t soundId, int mode)
{
    if (OnModeChange(soundId, mode) && mode == kModeStop) {
        Q_EMIT SoundStopped();
    }
}

}  // namespace zelba
