// The player's background sound: plays one file once and reports, on the UI thread and
// exactly once, that the sound stopped after playing.
#pragma once

#include <QObject>
#include <QString>

#include <cstdint>
#include <memory>

namespace zelba {

class MixerThread;

class SoundPlayer : public QObject {
    Q_OBJECT
public:
    // The sound's modes as its mode notifications name them.
    static constexpr int kModeStop = 525;
    static constexpr int kModePlay = 526;
    static constexpr int kModePause = 529;

    explicit SoundPlayer(QObject* parent = nullptr);
    ~SoundPlayer() override;

    // Closes an open sound, then keeps the file to play.
    void SetSource(const QString& file);
    // Starts playing the file (nothing for an empty file name).
    void Play();
    // Stops and forgets the current sound; no report follows.
    void CloseSound();

    // A mode notification of sound `soundId`: records it; true when it matters. Only
    // the current sound's notifications count; a stop matters only after playing.
    bool OnModeChange(std::uint32_t soundId, int mode);

    const QString& File() const { return file_; }
    bool Playing() const { return playing_; }
    bool Ended() const { return ended_; }
    bool Paused() const { return paused_; }
    // The sound currently open, 0 when none.
    std::uint32_t CurrentSound() const { return currentId_; }

Q_SIGNALS:
    // The sound stopped after playing.
    void SoundStopped();

private:
    void Deliver(std::uint32_t soundId, int mode);

    std::unique_ptr<MixerThread> mixer_;
    QString file_;
    bool paused_ = false;
    bool playing_ = false;
    bool ended_ = false;
    bool busy_ = false;
    std::uint32_t currentId_ = 0;
    std::uint32_t lastId_ = 0;
};

}  // namespace zelba
