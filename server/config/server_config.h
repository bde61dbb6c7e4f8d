#pragma once

#include <QString>

#include <algorithm>
#include <optional>
#include <thread>

namespace tws {

// One OAuth provider as this server talks to it.
struct ProviderConfig {
    QString clientId;
    QString clientSecret;
    QString authorizeUrl;
    QString tokenUrl;
    QString apiUrl; // Polar's AccessLink API; unused for Strava

    bool configured() const { return !clientId.isEmpty() && !clientSecret.isEmpty(); }
};

struct ServerConfig {
    QString host = QStringLiteral("127.0.0.1");
    int port = 8080;
    QString tlsCertificate;
    QString tlsKey;
    QString database = QStringLiteral("tidewren-server.db"); // a file path, or postgresql://…
    QString versionFile;
    QString learningFile;
    qint64 telemetryCapBytes = 100LL * 1000 * 1000;
    // Workers answer the requests, each with a database connection of its own: the server's
    // connection pool. Logins and registrations run on workers of their own, one per hash slot.
    int threads = std::max(4, 2 * static_cast<int>(std::thread::hardware_concurrency()));
    // What one client may cost; a connection waiting for a client holds no worker.
    int headBytes = 16 * 1024; // request line and header fields
    int headerCount = 100;
    int headSeconds = 10; // from a request's first byte to the end of its head
    int bodySeconds = 30;
    int idleSeconds = 5; // a kept-alive connection waiting for its next request
    int maxConnections = 10000;
    int maxConnectionsPerAddress = 100; // per peer; not applied behind a trusted proxy
    int authAttemptsPer15Min = 10; // per client address and e-mail
    int failedLoginsPer15Min = 20; // per client address; successful logins do not count
    int registrationsPerHour = 10; // per client address
    int telemetryPerMinute = 60;   // per client address
    // For tests only: the rate limits read their time, in seconds, from this file.
    QString limitsClockFile;
    // Behind a reverse proxy every request comes from the proxy; then the client is the
    // last address the proxy added to X-Forwarded-For. Only for a proxy that sets it.
    bool trustForwardedFor = false;
    // Where browsers reach this server; the OAuth callbacks are built from it. Empty:
    // the listen address itself.
    QString publicUrl;
    ProviderConfig polar{{}, {}, QStringLiteral("https://flow.polar.com/oauth2/authorization"),
                         QStringLiteral("https://polarremote.com/v2/oauth2/token"),
                         QStringLiteral("https://www.polaraccesslink.com")};
    ProviderConfig strava{{}, {}, QStringLiteral("https://www.strava.com/oauth/authorize"),
                          QStringLiteral("https://www.strava.com/oauth/token"), {}};

    bool tls() const { return !tlsCertificate.isEmpty() && !tlsKey.isEmpty(); }
    QString publicBase() const;
};

// The keys a configuration file may set, each also read from the environment as
// TIDEWREN_SERVER_ + the key in upper case with dots and word breaks as "_"
// ("polar.clientId" → TIDEWREN_SERVER_POLAR_CLIENT_ID).
QStringList configKeys();
QString environmentName(const QString &key);

// Embedded defaults, then the file (INI, or JSON when it ends in .json), then the
// environment. An error text when the file cannot be read or a value is invalid.
std::optional<QString> loadConfig(ServerConfig &config, const QString &file);

// Sets one key from its text form; an error text when the value is invalid.
std::optional<QString> setConfigValue(ServerConfig &config, const QString &key, const QString &value);

} // namespace tws
