// tidewren-server: accounts, profile sync, telemetry, version and learning files and
// the Polar and Strava connections of the TIDEWREN app.
#include "admin/admin_commands.h"
#include "auth/secrets.h"
#include "config/server_config.h"
#include "http/http_server.h"
#include "store/database.h"
#include "store/migrations.h"
#include "stop_requests.h"

#include <QCoreApplication>
#include <QTextStream>

namespace {

using namespace tws;

constexpr const char *usage =
    "usage: tidewren-server [--config FILE] [--listen HOST:PORT] [--database PATH|postgresql://…]\n"
    "       tidewren-server [options] [--] reset-password EMAIL | delete-account EMAIL | stats\n";

// The command line split up but not yet applied: overrides wait here as key and value because the
// configuration file is loaded first. An empty command means running the server.
struct Arguments {
    QString configFile;
    QList<std::pair<QString, QString>> overrides;
    QString command;
    QStringList commandArguments;
};

// Walks the arguments once, from index 1 because index 0 is the program. Options can stand before
// or after the command. An unknown option, one without its value or an unknown command gives
// nothing.
std::optional<Arguments> parse(const QStringList &args) {
    Arguments out;
    bool options = true;
    for (qsizetype i = 1; i < args.size(); ++i) {
        const QString &arg = args[i];
        const bool hasValue = i + 1 < args.size();
        if (!options || !arg.startsWith(QStringLiteral("--"))) {
            // The first plain word is the command and later ones are its arguments, so
            // "delete-account X" gives delete-account with the list X.
            if (out.command.isEmpty())
                out.command = arg;
            else
                out.commandArguments.append(arg);
        } else if (arg == QStringLiteral("--")) {
            options = false; // what follows is never an option, even an e-mail starting with "--"
        } else if (arg == QStringLiteral("--config") && hasValue) {
            // The increment consumes the value, so the loop does not read it again as a word of
            // its own. A value is taken as it is, even when it starts with "--".
            out.configFile = args[++i];
        } else if (arg == QStringLiteral("--listen") && hasValue) {
            out.overrides.append({QStringLiteral("listen"), args[++i]});
        } else if (arg == QStringLiteral("--database") && hasValue) {
            out.overrides.append({QStringLiteral("database"), args[++i]});
        } else {
            // Also reached when --config, --listen or --database comes last, because hasValue is
            // then false.
            return std::nullopt;
        }
    }
    if (!out.command.isEmpty() && !isAdminCommand(out.command))
        return std::nullopt;
    return out;
}

int fail(const QString &message) {
    QTextStream(stderr) << "tidewren-server: " << message << '\n';
    return 1;
}

int serve(const ServerConfig &config, const Database &database) {
    StopRequests stopRequests; // before the workers start
    // The hashed token is kept nowhere, so the dummy hash has no known password. It is made before
    // the server, whose constructor needs it.
    const auto dummyHash = hashPassword(randomToken());
    if (!dummyHash)
        return fail(QStringLiteral("cannot hash passwords (out of memory)"));
    HttpServer server(config, database, *dummyHash);
    // Binding comes before the message below, so a failure ends the program without announcing a
    // server, and the port printed is asked from the server after it is bound.
    if (auto error = server.bind())
        return fail(*error);
    stopRequests.listen([&server] { server.stop(); });
    QTextStream(stderr) << "tidewren-server listening on " << (config.tls() ? "https" : "http") << "://" << config.host
                        << ':' << server.port() << " with " << database.describe() << Qt::endl;
    server.run();
    QTextStream(stderr) << "tidewren-server stopped" << Qt::endl;
    return 0;
}

} // namespace

// The order matters: configuration, overrides, libsodium, migration, then either one admin command
// or the server. A bad command line exits with 2, a failed start with 1.
int main(int argc, char *argv[]) {
    QCoreApplication app(argc, argv);
    const auto args = parse(QCoreApplication::arguments());
    if (!args) {
        QTextStream(stderr) << usage;
        return 2;
    }
    ServerConfig config;
    if (auto error = loadConfig(config, args->configFile))
        return fail(*error);
    // Applied after the file, in the order given, so the command line has the last word over the
    // file's values.
    for (const auto &[key, value] : args->overrides)
        if (auto error = setConfigValue(config, key, value))
            return fail(*error);
    // Has to come before serve, which makes a random token and a password hash as its first steps.
    if (!initSecrets())
        return fail(QStringLiteral("libsodium cannot start"));
    const Database database(config.database);
    // One handler covers migration, admin commands and the server: a DatabaseError becomes a line
    // on stderr and exit code 1.
    try {
        // Runs for admin commands too, so they work on the same schema as the server.
        migrate(database);
        if (!args->command.isEmpty())
            return runAdminCommand(database, args->command, args->commandArguments);
        return serve(config, database);
    } catch (const DatabaseError &e) {
        return fail(QString::fromStdString(e.what()));
    }
}
