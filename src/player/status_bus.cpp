#include "player/status_bus.h"

#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusMessage>

namespace zelba {

StatusBus::StatusBus(QObject* parent) : QObject(parent)
{
    QDBusConnection bus = QDBusConnection::sessionBus();
    connected_ = bus.isConnected();
    if (!connected_) {
        return;
    }
    // The object answers method calls; the well-known name belongs to the first player
    // only, every player still hears the status signal.
    bus.registerObject(StatusBusNames::Path(), this, QDBusConnection::ExportScriptableSlots);
    ownsName_ = bus.registerService(StatusBusNames::Service());
    bus.connect(QString(), QString(), StatusBusNames::Interface(), StatusBusNames::Status(), this,
                SLOT(ZelbaStatus()));
}

StatusBus::~StatusBus()
{
    if (!connected_) {
        return;
    }
    QDBusConnection bus = QDBusConnection::sessionBus();
    bus.disconnect(QString(), QString(), StatusBusNames::Interface(), StatusBusNames::Status(),
                   this, SLOT(ZelbaStatus()));
    bus.unregisterObject(StatusBusNames::Path());
    if (ownsName_) {
        bus.unregisterService(StatusBusNames::Service());
    }
}

void StatusBus::ZelbaStatus()
{
    Q_EMIT StatusRequested();
}

void StatusBus::Send(const QString& member)
{
    if (!connected_) {
        return;
    }
    QDBusConnection::sessionBus().send(
        QDBusMessage::createSignal(StatusBusNames::Path(), StatusBusNames::Interface(), member));
}

void StatusBus::AnnounceExit()
{
    if (!connected_) {
        return;
    }
    Send(StatusBusNames::Exit());
    // A round trip to the bus: its answer comes after the signal has left.
    QDBusMessage ping = QDBusMessage::createMethodCall(
        QStringLiteral("org.freedesktop.DBus"), QStringLiteral("/org/freedesktop/DBus"),
        QStringLiteral("org.freedesktop.DBus.Peer"), QStringLiteral("Ping"));
    QDBusConnection::sessionBus().call(ping, QDBus::Block, 500);
}

}  // namespace zelba
