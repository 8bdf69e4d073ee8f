#include "player/exit_signals.h"

#include <QSocketNotifier>

#include <atomic>
#include <cerrno>
#include <sys/socket.h>
#include <unistd.h>

namespace zelba {
namespace {

// The one thing a signal handler may reach: the write end of the active relay's socket
// pair. A lock-free atomic is safe to read in a handler; it is the only global because a
// handler has no other way to find its relay.
std::atomic<int> activeWriteFd{-1};
static_assert(std::atomic<int>::is_always_lock_free);

extern "C" void RelaySignal(int signalNumber)
{
    const int savedErrno = errno;
    const int fd = activeWriteFd.load();
    if (fd >= 0) {
        const auto byte = static_cast<unsigned char>(signalNumber);
        // Non-blocking: with the pair full, enough requests are already waiting.
        [[maybe_unused]] const ssize_t written = ::write(fd, &byte, 1);
    }
    errno = savedErrno;
}

}  // namespace

ExitSignalRelay::ExitSignalRelay(QObject* parent) : QObject(parent)
{
    int fds[2];
    if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0, fds) != 0) {
        return;
    }
    int expected = -1;
    if (!activeWriteFd.compare_exchange_strong(expected, fds[1])) {
        ::close(fds[0]);  // another relay is active
        ::close(fds[1]);
        return;
    }
    readFd_ = fds[0];
    writeFd_ = fds[1];
    notifier_ = new QSocketNotifier(readFd_, QSocketNotifier::Read, this);
    connect(notifier_, &QSocketNotifier::activated, this, &ExitSignalRelay::ReadPendingSignals);

    struct sigaction action {};
    action.sa_handler = RelaySignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    for (std::size_t i = 0; i < kSignals.size(); ++i) {
        if (::sigaction(kSignals[i], nullptr, &previous_[i]) != 0 ||
            previous_[i].sa_handler == SIG_IGN) {
            continue;
        }
        installed_[i] = ::sigaction(kSignals[i], &action, nullptr) == 0;
    }
}

ExitSignalRelay::~ExitSignalRelay()
{
    if (!Active()) {
        return;
    }
    for (std::size_t i = 0; i < kSignals.size(); ++i) {
        if (installed_[i]) {
            ::sigaction(kSignals[i], &previous_[i], nullptr);
        }
    }
    activeWriteFd.store(-1);
    delete notifier_;
    ::close(readFd_);
    ::close(writeFd_);
}

void ExitSignalRelay::ReadPendingSignals()
{
    unsigned char numbers[16];
    for (;;) {
        const ssize_t got = ::read(readFd_, numbers, sizeof numbers);
        if (got < 0 && errno == EINTR) {
            continue;
        }
        if (got <= 0) {
            return;
        }
        for (ssize_t i = 0; i < got; ++i) {
            Q_EMIT ExitRequested(numbers[i]);
        }
    }
}

}  // namespace zelba
