// Answers the modal windows that a test's action opens: every message box is recorded
// (caption, text) and closed with its default button; any other modal dialog goes to a
// handler of the test's own.
#pragma once

#include <QApplication>
#include <QElapsedTimer>
#include <QMessageBox>
#include <QPointer>
#include <QTimer>

#include <functional>
#include <vector>

namespace zelba::test {

class ModalAnswerer {
public:
    struct Message {
        QString caption;
        QString text;
    };

    explicit ModalAnswerer(std::function<void(QWidget*)> otherDialog = {})
        : otherDialog_(std::move(otherDialog))
    {
        timer_.setInterval(5);
        QObject::connect(&timer_, &QTimer::timeout, [this] { Answer(); });
        timer_.start();
    }

    const std::vector<Message>& Messages() const { return messages_; }
    // Lets the event loop run until `count` message boxes have been answered (those a
    // drop shows come once it is over), for at most two seconds.
    void WaitForMessages(std::size_t count)
    {
        QElapsedTimer clock;
        clock.start();
        while (messages_.size() < count && clock.elapsed() < 2000) {
            QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        }
    }
    QStringList Texts() const
    {
        QStringList texts;
        for (const Message& message : messages_) {
            texts << message.text;
        }
        return texts;
    }

private:
    void Answer()
    {
        QWidget* modal = QApplication::activeModalWidget();
        if (modal == nullptr || modal == handled_) {
            return;
        }
        if (auto* box = qobject_cast<QMessageBox*>(modal)) {
            messages_.push_back({box->windowTitle(), box->text()});
            box->done(QMessageBox::Ok);
        } else if (otherDialog_) {
            handled_ = modal;
            otherDialog_(modal);
        }
    }

    std::function<void(QWidget*)> otherDialog_;
    std::vector<Message> messages_;
    QPointer<QWidget> handled_;
    QTimer timer_;
};

}  // namespace zelba::test
