// Ending the player from outside: SIGTERM, SIGINT and SIGHUP (a desktop logging out, a
// kiosk script stopping the show) become a Qt signal on the UI thread, so the window
// closes by the same orderly path as Escape. The signal handler does nothing but write
// the signal's number to a socket pair, which a QSocketNotifier reads on the UI thread.
#pragma once

#include <QObject>

#include <array>
#include <csignal>

class QSocketNotifier;

namespace zelba {

class ExitSignalRelay : public QObject {
    Q_OBJECT
public:
    // The signals relayed. One that is ignored when the relay starts (a player started
    // under nohup, or as a background job of a script) stays ignored.
    static constexpr std::array<int, 3> kSignals = {SIGTERM, SIGINT, SIGHUP};

    // Installs the handlers. Only one relay can be active in a process at a time.
    explicit ExitSignalRelay(QObject* parent = nullptr);
    // Puts back the handling each signal had before.
    ~ExitSignalRelay() override;
    ExitSignalRelay(const ExitSignalRelay&) = delete;
    ExitSignalRelay& operator=(const ExitSignalRelay&) = delete;

    bool Active() const { return notifier_ != nullptr; }

Q_SIGNALS:
    // On the UI thread, once for each signal that arrived.
    void ExitRequested(int signalNumber);

private:
    void ReadPendingSignals();

    int readFd_ = -1;
    int writeFd_ = -1;
    QSocketNotifier* notifier_ = nullptr;
    std::array<struct sigaction, kSignals.size()> previous_{};
    std::array<bool, kSignals.size()> installed_{};
};

}  // namespace zelba
