/*
 * Builds one Notify method call and queues it on the session bus; with no bus connected it gives
 * up before building anything.
 */
#include "DesktopNotification.h"

#include <QDBusConnection>
#include <QDBusMessage>
#include <QStringList>
#include <QVariantMap>

bool showDesktopNotification(const QString& sSummary, const QString& sBody) {
    QDBusConnection bus = QDBusConnection::sessionBus();
    if (!bus.isConnected())
        return false;
    QDBusMessage notify = QDBusMessage::createMethodCall(
        QStringLiteral("org.freedesktop.Notifications"),
        QStringLiteral("/org/freedesktop/Notifications"),
        QStringLiteral("org.freedesktop.Notifications"), QStringLiteral("Notify"));
    const QVariantMap hints{
        {QStringLiteral("desktop-entry"), QStringLiteral("halvane-dashboard-uploader")}};
    // Application name, no notification to replace, icon, texts, no actions, hints and the
    // server's own display time.
    notify << QStringLiteral("Halvane Dashboard Uploader") << 0u
           << QStringLiteral("halvane-dashboard-uploader") << sSummary << sBody << QStringList()
           << hints << -1;
    // send() only queues the message and waits for no reply, so true means the connection took it,
    // not that a notification appeared.
    return bus.send(notify);
}
