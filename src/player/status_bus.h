// The player's status messages on the D-Bus session bus: it announces that it starts,
// runs and exits, and answers status requests. Without a session bus it stays silent.
#pragma once

#include <QObject>
#include <QString>

namespace zelba {

// Names on the bus. The signals carry no arguments.
struct StatusBusNames {
    static QString Service() { return QStringLiteral("org.halvorsoft.Zelba"); }
    static QString Path() { return QStringLiteral("/org/halvorsoft/Zelba"); }
    static QString Interface() { return QStringLiteral("org.halvorsoft.Zelba"); }
    static QString Starting() { return QStringLiteral("ZelbaStarting"); }  // "Zelba-Starting"
    static QString Running() { return QStringLiteral("ZelbaRunning"); }    // "Zelba-Running"
    static QString Exit() { return QStringLiteral("ZelbaExit"); }          // "Zelba-Exit"
    static QString Status() { return QStringLiteral("ZelbaStatus"); }      // "Zelba-Status"
};

class StatusBus : public QObject {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.halvorsoft.Zelba")
public:
    explicit StatusBus(QObject* parent = nullptr);
    ~StatusBus() override;

    bool Connected() const { return connected_; }

    void AnnounceStarting() { Send(StatusBusNames::Starting()); }
    void AnnounceRunning() { Send(StatusBusNames::Running()); }
    // Sent and handed to the bus before this returns, so it is out before the program ends.
    void AnnounceExit();

public Q_SLOTS:
    // The status request, as a method call on the player's object or as a signal that
    // any program sends to every player.
    Q_SCRIPTABLE void ZelbaStatus();

Q_SIGNALS:
    void StatusRequested();

private:
    void Send(const QString& member);

    bool connected_ = false;
    bool ownsName_ = false;
};

}  // namespace zelba
