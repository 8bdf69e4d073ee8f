// The bridge from SIGTERM, SIGINT and SIGHUP to the UI thread: each signal arrives as
// one Qt signal, ignored signals stay ignored, and the old handling comes back after.
#include "player/exit_signals.h"
#include "player/player_dialog.h"

#include <gtest/gtest.h>

#include <QMessageBox>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <csignal>

namespace zelba {
namespace {

using SignalHandler = void (*)(int);

SignalHandler CurrentHandler(int number)
{
    struct sigaction action {};
    ::sigaction(number, nullptr, &action);
    return action.sa_handler;
}

// Sets a signal's handling for the test's length and puts the old one back.
class ScopedHandler {
public:
    ScopedHandler(int number, SignalHandler handler) : number_(number)
    {
        struct sigaction action {};
        action.sa_handler = handler;
        sigemptyset(&action.sa_mask);
        ::sigaction(number_, &action, &previous_);
    }
    ~ScopedHandler() { ::sigaction(number_, &previous_, nullptr); }
    ScopedHandler(const ScopedHandler&) = delete;
    ScopedHandler& operator=(const ScopedHandler&) = delete;

private:
    int number_;
    struct sigaction previous_ {};
};

TEST(ExitSignalRelayTest, EachSignalArrivesOnTheUiThread)
{
    ExitSignalRelay relay;
    ASSERT_TRUE(relay.Active());
    QSignalSpy spy(&relay, &ExitSignalRelay::ExitRequested);
    for (const int number : {SIGTERM, SIGINT, SIGHUP, SIGTERM}) {
        ASSERT_EQ(std::raise(number), 0);  // the process lives on: only a byte was written
    }
    while (spy.size() < 4 && spy.wait(5000)) {
    }
    ASSERT_EQ(spy.size(), 4);
    EXPECT_EQ(spy.at(0).at(0).toInt(), SIGTERM);
    EXPECT_EQ(spy.at(1).at(0).toInt(), SIGINT);
    EXPECT_EQ(spy.at(2).at(0).toInt(), SIGHUP);
    EXPECT_EQ(spy.at(3).at(0).toInt(), SIGTERM);
}

TEST(ExitSignalRelayTest, IgnoredSignalsStayIgnoredAndOldHandlingReturns)
{
    ScopedHandler ignoreHangup(SIGHUP, SIG_IGN);  // as under nohup
    ScopedHandler defaultTerm(SIGTERM, SIG_DFL);
    {
        ExitSignalRelay relay;
        ASSERT_TRUE(relay.Active());
        EXPECT_EQ(CurrentHandler(SIGHUP), SIG_IGN);
        EXPECT_NE(CurrentHandler(SIGTERM), SIG_DFL);
        QSignalSpy spy(&relay, &ExitSignalRelay::ExitRequested);
        ASSERT_EQ(std::raise(SIGHUP), 0);
        ASSERT_EQ(std::raise(SIGTERM), 0);
        ASSERT_TRUE(spy.wait(5000));
        QCoreApplication::processEvents();
        ASSERT_EQ(spy.size(), 1);
        EXPECT_EQ(spy.at(0).at(0).toInt(), SIGTERM);

        // Only one relay at a time: a second one leaves the handlers alone.
        ExitSignalRelay second;
        EXPECT_FALSE(second.Active());
    }
    EXPECT_EQ(CurrentHandler(SIGTERM), SIG_DFL);
    EXPECT_EQ(CurrentHandler(SIGHUP), SIG_IGN);
    ExitSignalRelay later;  // the place is free again
    EXPECT_TRUE(later.Active());
}

// The path of Escape, even while the message about a show that cannot be opened waits
// for its OK.
TEST(ExitSignalRelayTest, SignalClosesTheMessageAndEndsThePlayer)
{
    QTemporaryDir folder;
    ExitSignalRelay relay;
    PlayerDialog dialog(folder.filePath(QStringLiteral("missing.zlb")));
    QObject::connect(&relay, &ExitSignalRelay::ExitRequested, &dialog,
                     &PlayerDialog::EndFromOutside);
    bool messageShown = false;
    bool confirmedByTest = false;
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (box != nullptr && !messageShown) {
            messageShown = true;
            std::raise(SIGTERM);
            // Should the signal leave the message open, the test confirms it to end.
            QTimer::singleShot(3000, box, [box, &confirmedByTest] {
                confirmedByTest = true;
                box->accept();
            });
        }
    });
    poll.start(10);
    dialog.show();
    ASSERT_TRUE(QTest::qWaitFor([&] { return dialog.Controller().Exited(); }, 5000));
    EXPECT_TRUE(messageShown);
    EXPECT_FALSE(confirmedByTest);
    EXPECT_FALSE(dialog.isVisible());
}

}  // namespace
}  // namespace zelba
