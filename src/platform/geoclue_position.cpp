/*
 * Asks GeoClue for one position over the system bus. The calls depend on each other: GetClient
 * yields the path of a client object, that client is given a desktop id and started, and its first
 * LocationUpdated signal names the location object whose properties hold the coordinates.
 * LocationSignal turns that D-Bus signal into one a coroutine can await. A failure at any step
 * ends the attempt with no position.
 */
#include "platform/geoclue_position.h"

#include <QCoroDBusPendingCall>
#include <QCoroSignal>
#include <QDBusConnection>
#include <QDBusArgument>
#include <QDBusMessage>
#include <QDBusObjectPath>
#include <QDBusVariant>
#include <QObject>

#include <memory>

namespace tw::platform {

namespace {

const QString service = QStringLiteral("org.freedesktop.GeoClue2");
const QString clientInterface = QStringLiteral("org.freedesktop.GeoClue2.Client");
const QString propertiesInterface = QStringLiteral("org.freedesktop.DBus.Properties");

// Turns the client's LocationUpdated signal into a Qt signal to wait on.
class LocationSignal : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;
Q_SIGNALS:
    void arrived(const QDBusObjectPath &location);
public Q_SLOTS:
    // The signal carries the old and the new location path; only the new one is passed on.
    void onLocationUpdated(const QDBusObjectPath &, const QDBusObjectPath &location) { Q_EMIT arrived(location); }
};

QDBusMessage managerCall(const QString &method) {
    return QDBusMessage::createMethodCall(service, QStringLiteral("/org/freedesktop/GeoClue2/Manager"),
                                          QStringLiteral("org.freedesktop.GeoClue2.Manager"), method);
}

QDBusMessage clientCall(const QString &path, const QString &method) {
    return QDBusMessage::createMethodCall(service, path, clientInterface, method);
}

QDBusMessage setDesktopId(const QString &path) {
    QDBusMessage set = QDBusMessage::createMethodCall(service, path, propertiesInterface, QStringLiteral("Set"));
    // The Set call expects a variant as its third argument, hence the QDBusVariant wrapper; a
    // plain string would not match the signature.
    set << clientInterface << QStringLiteral("DesktopId")
        << QVariant::fromValue(QDBusVariant(QStringLiteral("tidewren")));
    return set;
}

QDBusMessage getAll(const QString &path) {
    QDBusMessage get = QDBusMessage::createMethodCall(service, path, propertiesInterface, QStringLiteral("GetAll"));
    get << QStringLiteral("org.freedesktop.GeoClue2.Location");
    return get;
}

// Error replies count as failures, and so do calls that ran into their timeout, which Qt also
// reports as error messages.
bool failed(const QDBusMessage &reply) { return reply.type() != QDBusMessage::ReplyMessage; }

} // namespace

QCoro::Task<std::optional<std::pair<double, double>>> geoCluePosition(std::chrono::milliseconds limit) {
    QDBusConnection bus = QDBusConnection::systemBus();
    if (!bus.isConnected())
        co_return std::nullopt;
    // The limit applies to each wait on its own, not to the whole lookup. Four calls and the wait
    // for the signal make five, so a limit of 2000 ms can add up to 10 seconds.
    const int callMs = static_cast<int>(limit.count());
    const QDBusMessage client = co_await bus.asyncCall(managerCall(QString::fromLatin1("GetClient")), callMs);
    if (failed(client) || client.arguments().isEmpty())
        co_return std::nullopt;
    const QString path = qvariant_cast<QDBusObjectPath>(client.arguments().constFirst()).path();
    // GeoClue identifies the asking application by this id, so it has to be set before Start.
    if (failed(co_await bus.asyncCall(setDesktopId(path), callMs)))
        co_return std::nullopt;

    const auto updates = std::make_unique<LocationSignal>();
    // Subscribed before Start, so that an early update is not missed. The slot is matched by its
    // text, so renaming it or changing its parameters breaks the connection without a compile
    // error.
    bus.connect(service, path, clientInterface, QString::fromLatin1("LocationUpdated"), updates.get(),
                SLOT(onLocationUpdated(QDBusObjectPath, QDBusObjectPath)));
    if (failed(co_await bus.asyncCall(clientCall(path, QString::fromLatin1("Start")), callMs)))
        co_return std::nullopt;
    const auto location = co_await qCoro(updates.get(), &LocationSignal::arrived, limit);
    // Sent whether a fix arrived or the wait timed out, so the client does not keep locating; its
    // reply is not awaited.
    bus.asyncCall(clientCall(path, QString::fromLatin1("Stop")));
    if (!location)
        co_return std::nullopt;
    const QDBusMessage properties = co_await bus.asyncCall(getAll(location->path()), callMs);
    if (failed(properties) || properties.arguments().isEmpty())
        co_return std::nullopt;
    const QVariantMap values = qdbus_cast<QVariantMap>(properties.arguments().constFirst());
    // A missing property converts to 0 with the flag false. Without the flags, it would pass for a
    // real position at 0, 0.
    bool latOk = false, lonOk = false;
    const double lat = values.value(QString::fromLatin1("Latitude")).toDouble(&latOk);
    const double lon = values.value(QString::fromLatin1("Longitude")).toDouble(&lonOk);
    if (!latOk || !lonOk)
        co_return std::nullopt;
    co_return std::pair(lat, lon);
}

} // namespace tw::platform

#include "geoclue_position.moc"
