/*
 * Fills a ServerConfig from text settings, each known by a dotted key. setters() maps a key to the
 * function that checks its text and writes one field; the key list and the environment lookup are
 * drawn from the same map, so a new entry there serves both file and environment. loadConfig
 * gathers the values of both sources in one map, where the environment overwrites the file, and
 * only then applies them. A setter gives nullopt for success or an error text, and the first error
 * ends the loading.
 */
#include "config/server_config.h"

#include <QFile>
#include <QRegularExpression>
#include <QSettings>

#include <nlohmann/json.hpp>

#include <functional>
#include <map>

namespace tws {

namespace {

using Setter = std::function<std::optional<QString>(ServerConfig &, const QString &)>;

// Makes a setter for a plain text field. It takes any text, the empty one included, and so never
// reports an error.
Setter text(QString ServerConfig::*member) {
    return [member](ServerConfig &c, const QString &v) -> std::optional<QString> {
        c.*member = v;
        return std::nullopt;
    };
}

// Two member pointers, first the provider and then its field, let one function serve polar and
// strava alike.
Setter providerText(ProviderConfig ServerConfig::*provider, QString ProviderConfig::*member) {
    return [provider, member](ServerConfig &c, const QString &v) -> std::optional<QString> {
        (c.*provider).*member = v;
        return std::nullopt;
    };
}

std::optional<QString> setListen(ServerConfig &c, const QString &value) {
    // The last colon splits host and port, since an IPv6 host has colons of its own: "[::1]:8080"
    // is cut at index 5 into "[::1]" and "8080", and the host is kept without brackets as "::1".
    const qsizetype colon = value.lastIndexOf(QLatin1Char(':'));
    bool ok = false;
    // A missing colon and an empty host, as in ":8080", both leave ok false and so end in the
    // error below.
    const int port = colon > 0 ? value.mid(colon + 1).toInt(&ok) : 0;
    if (!ok || port < 0 || port > 65535)
        return QStringLiteral("listen: expected HOST:PORT, got \"%1\"").arg(value);
    // Fields are written only after the check, so a bad value leaves host and port unchanged.
    c.host = value.left(colon);
    if (c.host.startsWith(QLatin1Char('[')) && c.host.endsWith(QLatin1Char(']')))
        c.host = c.host.mid(1, c.host.size() - 2);
    c.port = port;
    return std::nullopt;
}

std::optional<QString> setCap(ServerConfig &c, const QString &value) {
    bool ok = false;
    const qint64 bytes = value.toLongLong(&ok);
    // Units are not understood: "100MB" fails to convert, while 0 is accepted.
    if (!ok || bytes < 0)
        return QStringLiteral("telemetry.capBytes: expected a number of bytes, got \"%1\"").arg(value);
    c.telemetryCapBytes = bytes;
    return std::nullopt;
}

// Makes a setter for a whole number from 1 to max. The key is there for the error text and must
// match the map key; only its pointer is kept, so it has to outlive the setter, as a literal does.
Setter count(int ServerConfig::*member, const char *key, int max) {
    return [member, key, max](ServerConfig &c, const QString &value) -> std::optional<QString> {
        bool ok = false;
        const int n = value.toInt(&ok);
        if (!ok || n < 1 || n > max)
            return QStringLiteral("%1: expected 1 to %2, got \"%3\"").arg(QLatin1String(key)).arg(max).arg(value);
        c.*member = n;
        return std::nullopt;
    };
}

std::optional<QString> setTrustForwardedFor(ServerConfig &c, const QString &value) {
    const QString v = value.toLower();
    // Upper and lower case are alike, but "1" or "yes" is refused rather than read as false.
    if (v != QStringLiteral("true") && v != QStringLiteral("false"))
        return QStringLiteral("trustForwardedFor: expected true or false, got \"%1\"").arg(value);
    c.trustForwardedFor = v == QStringLiteral("true");
    return std::nullopt;
}

const std::map<QString, Setter> &setters() {
    // Built once, on first use. A key without an entry here is an error when a file sets it, and
    // strava has no apiUrl entry.
    static const std::map<QString, Setter> all{
        {QStringLiteral("listen"), setListen},
        {QStringLiteral("tls.certificate"), text(&ServerConfig::tlsCertificate)},
        {QStringLiteral("tls.key"), text(&ServerConfig::tlsKey)},
        {QStringLiteral("database"), text(&ServerConfig::database)},
        {QStringLiteral("files.version"), text(&ServerConfig::versionFile)},
        {QStringLiteral("files.learning"), text(&ServerConfig::learningFile)},
        {QStringLiteral("telemetry.capBytes"), setCap},
        {QStringLiteral("threads"), count(&ServerConfig::threads, "threads", 256)},
        {QStringLiteral("limits.headBytes"), count(&ServerConfig::headBytes, "limits.headBytes", 1024 * 1024)},
        {QStringLiteral("limits.headerCount"), count(&ServerConfig::headerCount, "limits.headerCount", 10000)},
        {QStringLiteral("limits.headSeconds"), count(&ServerConfig::headSeconds, "limits.headSeconds", 3600)},
        {QStringLiteral("limits.bodySeconds"), count(&ServerConfig::bodySeconds, "limits.bodySeconds", 3600)},
        {QStringLiteral("limits.idleSeconds"), count(&ServerConfig::idleSeconds, "limits.idleSeconds", 3600)},
        {QStringLiteral("limits.connections"), count(&ServerConfig::maxConnections, "limits.connections", 1000000)},
        {QStringLiteral("limits.connectionsPerAddress"),
         count(&ServerConfig::maxConnectionsPerAddress, "limits.connectionsPerAddress", 1000000)},
        {QStringLiteral("limits.authAttempts"),
         count(&ServerConfig::authAttemptsPer15Min, "limits.authAttempts", 1000000)},
        {QStringLiteral("limits.failedLogins"),
         count(&ServerConfig::failedLoginsPer15Min, "limits.failedLogins", 1000000)},
        {QStringLiteral("limits.registrations"),
         count(&ServerConfig::registrationsPerHour, "limits.registrations", 1000000)},
        {QStringLiteral("limits.telemetryPerMinute"),
         count(&ServerConfig::telemetryPerMinute, "limits.telemetryPerMinute", 1000000)},
        {QStringLiteral("limits.clockFile"), text(&ServerConfig::limitsClockFile)},
        {QStringLiteral("trustForwardedFor"), setTrustForwardedFor},
        {QStringLiteral("publicUrl"), text(&ServerConfig::publicUrl)},
        {QStringLiteral("polar.clientId"), providerText(&ServerConfig::polar, &ProviderConfig::clientId)},
        {QStringLiteral("polar.clientSecret"), providerText(&ServerConfig::polar, &ProviderConfig::clientSecret)},
        {QStringLiteral("polar.authorizeUrl"), providerText(&ServerConfig::polar, &ProviderConfig::authorizeUrl)},
        {QStringLiteral("polar.tokenUrl"), providerText(&ServerConfig::polar, &ProviderConfig::tokenUrl)},
        {QStringLiteral("polar.apiUrl"), providerText(&ServerConfig::polar, &ProviderConfig::apiUrl)},
        {QStringLiteral("strava.clientId"), providerText(&ServerConfig::strava, &ProviderConfig::clientId)},
        {QStringLiteral("strava.clientSecret"), providerText(&ServerConfig::strava, &ProviderConfig::clientSecret)},
        {QStringLiteral("strava.authorizeUrl"), providerText(&ServerConfig::strava, &ProviderConfig::authorizeUrl)},
        {QStringLiteral("strava.tokenUrl"), providerText(&ServerConfig::strava, &ProviderConfig::tokenUrl)},
    };
    return all;
}

// {"polar": {"clientId": "…"}} and {"polar.clientId": "…"} alike, as dotted keys.
void flatten(const nlohmann::json &value, const std::string &prefix, std::map<QString, QString> &out) {
    // Objects recurse with their name added to the prefix, so an empty object adds nothing and a
    // member already named with a dot ends up under the same key as the nested form.
    if (value.is_object()) {
        for (const auto &[key, member] : value.items())
            flatten(member, prefix.empty() ? key : prefix + "." + key, out);
        return;
    }
    const QString key = QString::fromStdString(prefix);
    // Numbers and booleans turn back into text, so {"threads": 8} gives "8" and passes the same
    // checks as an INI value. A null is left out, which keeps the default.
    if (value.is_string())
        out[key] = QString::fromStdString(value.get<std::string>());
    else if (!value.is_null())
        out[key] = QString::fromStdString(value.dump());
}

std::optional<QString> readFile(const QString &file, std::map<QString, QString> &out) {
    if (file.endsWith(QStringLiteral(".json"), Qt::CaseInsensitive)) {
        QFile f(file);
        if (!f.open(QIODevice::ReadOnly))
            return QStringLiteral("cannot read %1").arg(file);
        // With exceptions off, malformed text gives a discarded value, which is no object either,
        // so one check covers both cases.
        const nlohmann::json doc = nlohmann::json::parse(f.readAll().toStdString(), nullptr, false);
        if (!doc.is_object())
            return QStringLiteral("%1 is no JSON object").arg(file);
        flatten(doc, {}, out);
        return std::nullopt;
    }
    // QSettings takes a missing file for an empty one without an error, so existence is tested
    // first.
    if (!QFile::exists(file))
        return QStringLiteral("cannot read %1").arg(file);
    QSettings ini(file, QSettings::IniFormat);
    if (ini.status() != QSettings::NoError)
        return QStringLiteral("%1 is no INI file").arg(file);
    for (const QString &key : ini.allKeys()) {
        // QSettings joins section and key with a slash: clientId under [polar] arrives as
        // "polar/clientId" and becomes "polar.clientId".
        QString dotted = key;
        dotted.replace(QLatin1Char('/'), QLatin1Char('.'));
        // The 8 characters of "General." go, so such a key counts as a top-level one.
        if (dotted.startsWith(QStringLiteral("General.")))
            dotted = dotted.mid(8);
        out[dotted] = ini.value(key).toString();
    }
    return std::nullopt;
}

} // namespace

QString ServerConfig::publicBase() const {
    // One trailing slash is dropped, so the base normally ends without one, like the form built
    // from host and port below.
    if (!publicUrl.isEmpty())
        return publicUrl.endsWith(QLatin1Char('/')) ? publicUrl.chopped(1) : publicUrl;
    const QString shownHost = host.contains(QLatin1Char(':')) ? QLatin1Char('[') + host + QLatin1Char(']') : host;
    return QStringLiteral("%1://%2:%3").arg(tls() ? QStringLiteral("https") : QStringLiteral("http"), shownHost).arg(port);
}

QStringList configKeys() {
    QStringList keys;
    for (const auto &[key, setter] : setters())
        keys << key;
    return keys;
}

QString environmentName(const QString &key) {
    QString name = key;
    // Word breaks are found by letter case, so this must come before toUpper: "limits.headBytes"
    // turns into "limits.head_Bytes" and finally into TIDEWREN_SERVER_LIMITS_HEAD_BYTES.
    name.replace(QRegularExpression(QStringLiteral("([a-z])([A-Z])")), QStringLiteral("\\1_\\2"));
    name.replace(QLatin1Char('.'), QLatin1Char('_'));
    return QStringLiteral("TIDEWREN_SERVER_") + name.toUpper();
}

std::optional<QString> setConfigValue(ServerConfig &config, const QString &key, const QString &value) {
    const auto setter = setters().find(key);
    if (setter == setters().end())
        return QStringLiteral("unknown configuration key \"%1\"").arg(key);
    // Trimming here spares the setters from dealing with surrounding blanks.
    return setter->second(config, value.trimmed());
}

std::optional<QString> loadConfig(ServerConfig &config, const QString &file) {
    std::map<QString, QString> values;
    if (!file.isEmpty())
        if (auto error = readFile(file, values))
            return error;
    // Only known keys are looked up, so a misspelled variable goes unnoticed, whereas an unknown
    // key in the file is an error.
    for (const QString &key : configKeys()) {
        const QByteArray env = qgetenv(environmentName(key).toLatin1().constData());
        // A variable that is set but empty still counts and replaces the file's value with empty
        // text.
        if (!env.isNull())
            values[key] = QString::fromUtf8(env);
    }
    // A file value that the environment replaced is never checked. Values are applied in key
    // order, so after an error config may already hold some of the new ones.
    for (const auto &[key, value] : values)
        if (auto error = setConfigValue(config, key, value))
            return error;
    return std::nullopt;
}

} // namespace tws
