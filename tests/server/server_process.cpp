/*
 * Runs the server binary as a child process for tests and talks to it over loopback HTTP. A start
 * launches the process with its standard error going to a log file, then polls that file until the
 * listening line gives the port. The request helpers build their client from that port, so they
 * need a finished start first. The port, settings and database value outlive a stop, which lets
 * the same object be started again. A failed start leaves its reason in startFailure_, which log()
 * appends to the server's own words.
 */
#include "server_process.h"

#include "support/child_start.h"

#include <QDeadlineTimer>
#include <QFile>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QThread>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <iostream>

#ifndef _WIN32
#include <csignal>
#endif

namespace tws::test {

namespace {
// Given to startChild and then counted afresh for the listening line, so it bounds each half of an
// attempt rather than the whole start.
constexpr int startTimeoutMs = 60000;

// Windows reports a process that the system ended (a DLL that failed to load, say) by an NTSTATUS.
std::string exitCodeText(const QProcess &process) {
    // QProcess hands the code over as a signed int, so an NTSTATUS arrives negative: -1073741515
    // becomes 0xc0000135 here, while an ordinary 3 stays "3".
    const auto code = static_cast<quint32>(process.exitCode());
    return code >= 0xC0000000u ? "0x" + QString::number(code, 16).toStdString() : std::to_string(code);
}
} // namespace

QString Backend::database(const QTemporaryDir &dir) const {
    // Every name but "sqlite" takes the environment variable; unset, it gives the empty string on
    // which the fixture skips the test.
    if (name == "sqlite")
        return dir.filePath(QStringLiteral("server.db"));
    return QString::fromLocal8Bit(qgetenv("TIDEWREN_TEST_POSTGRES"));
}

const std::string &Backend::unavailableReason() {
    static const std::string reason =
        "PostgreSQL tests skipped: TIDEWREN_TEST_POSTGRES is not set (scripts/test.sh sets it when it can start a cluster)";
    return reason;
}

ServerProcess::ServerProcess(QString database, std::map<QString, QString> settings)
    : database_(std::move(database)), settings_(std::move(settings)) {}

// A server the test has already stopped or killed is left alone.
ServerProcess::~ServerProcess() {
    if (process_.state() != QProcess::NotRunning)
        stop();
}

QProcessEnvironment ServerProcess::environment() const {
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // Settings inherited from the shell that runs the tests would change the server's behaviour,
    // so they go before the test's own are added; the other order would delete those too. keys()
    // returns a separate list, so removing while looping is fine.
    for (const QString &key : env.keys())
        if (key.startsWith(QStringLiteral("TIDEWREN_SERVER_")))
            env.remove(key);
    for (const auto &[key, value] : settings_)
        env.insert(key, value);
    // A server in a sanitizer build keeps its memory until exit; only real errors count.
    env.insert(QStringLiteral("ASAN_OPTIONS"), QStringLiteral("detect_leaks=0"));
    return env;
}

bool ServerProcess::start() {
    constexpr int attempts = 3;
    for (int attempt = 1;; ++attempt) {
        if (!launch())
            return false;
        if (waitUntilListening())
            return true;
        // Under Wine a loaded machine now and then ends a new process in the system's start-up,
        // after it counted as started and before the server wrote a word: such a start is tried again.
        if (attempt == attempts || !tw::test::endedBySystem(process_) || !writtenLog().empty())
            return false;
        std::cerr << "test: the system ended the server in its start-up (" << startFailure_ << "); started again\n";
        // Otherwise log() would still report the failed attempt after a later one succeeded.
        startFailure_.clear();
    }
}

bool ServerProcess::launch() {
    process_.setProcessEnvironment(environment());
    // The file is truncated at each launch. Both the retry check for an empty log and the search
    // for the listening line rely on this: an old line would pass for the new server's.
    process_.setStandardErrorFile(logDir_.filePath(QStringLiteral("server.log")));
    process_.setStandardOutputFile(QProcess::nullDevice());
    // A restart keeps the port, as a server that was down for a while comes back where it was.
    const QStringList arguments{QStringLiteral("--listen"), QStringLiteral("127.0.0.1:%1").arg(port_),
                                QStringLiteral("--database"), database_};
    // port_ is 0 before the first successful start, which lets the system pick a free port.
    if (!tw::test::startChild(process_, QStringLiteral(TIDEWREN_SERVER_BINARY), arguments, startTimeoutMs)) {
        startFailure_ = "did not start: " + process_.errorString().toStdString();
        return false;
    }
    return true;
}

bool ServerProcess::waitUntilListening() {
    static const QRegularExpression listening(QStringLiteral("listening on http://127\\.0\\.0\\.1:(\\d+)"));
    const QDeadlineTimer deadline(startTimeoutMs);
    while (!deadline.hasExpired() && process_.state() == QProcess::Running) {
        const auto match = listening.match(QString::fromStdString(log()));
        if (match.hasMatch()) {
            port_ = match.captured(1).toInt();
            return true;
        }
        // This is both the pause between polls and what lets QProcess notice an exit; without an
        // event loop, state() would stay at Running for a dead server.
        process_.waitForFinished(20);
    }
    startFailure_ = process_.state() == QProcess::Running
                        ? "no \"listening on\" line within " + std::to_string(startTimeoutMs / 1000) + " s"
                        : "ended before listening, exit code " + exitCodeText(process_) +
                              (process_.exitStatus() == QProcess::CrashExit ? " (crashed)" : "");
    return false;
}

int ServerProcess::stop() {
#ifdef _WIN32
    // A console program stops on a console event, which only a process sharing its console
    // can send; the test ends it the hard way.
    process_.kill();
    process_.waitForFinished();
    return -1;
#else
    ::kill(static_cast<pid_t>(process_.processId()), SIGTERM);
#endif
    // A server that ignores the signal for 30 seconds is killed, and its exit counts as -1, as
    // does one that ended by a crash.
    if (!process_.waitForFinished(30000)) {
        process_.kill();
        process_.waitForFinished();
        return -1;
    }
    return process_.exitStatus() == QProcess::NormalExit ? process_.exitCode() : -1;
}

void ServerProcess::kill9() {
    process_.kill();
    process_.waitForFinished();
}

std::string ServerProcess::writtenLog() const {
    QFile file(logDir_.filePath(QStringLiteral("server.log")));
    return file.open(QIODevice::ReadOnly) ? file.readAll().toStdString() : std::string();
}

std::string ServerProcess::log() const {
    const std::string written = writtenLog();
    return startFailure_.empty() ? written : written + "[test: the server " + startFailure_ + "]\n";
}

// Each request gets its own client and connection, so threads of a test can send requests at the
// same time without sharing one.
std::unique_ptr<httplib::Client> ServerProcess::client() const {
    auto client = std::make_unique<httplib::Client>("127.0.0.1", port_);
    client->set_read_timeout(30);
    return client;
}

httplib::Result ServerProcess::get(const std::string &path, const std::string &token) const {
    httplib::Headers headers;
    // An empty token sends no Authorization header at all, which is how tests ask as a stranger.
    if (!token.empty())
        headers.emplace("Authorization", "Bearer " + token);
    return client()->Get(path.c_str(), headers);
}

httplib::Result ServerProcess::post(const std::string &path, const std::string &body, const std::string &token) const {
    httplib::Headers headers;
    if (!token.empty())
        headers.emplace("Authorization", "Bearer " + token);
    return client()->Post(path.c_str(), headers, body, "application/json; charset=utf-8");
}

httplib::Result ServerProcess::del(const std::string &path, const std::string &token) const {
    httplib::Headers headers;
    if (!token.empty())
        headers.emplace("Authorization", "Bearer " + token);
    return client()->Delete(path.c_str(), headers);
}

std::string ServerProcess::registerAccount(const std::string &email, const std::string &password,
                                           const std::string &name) {
    const auto reply =
        post("/api/register", nlohmann::json{{"email", email}, {"name", name}, {"password", password}}.dump());
    EXPECT_TRUE(reply && reply->status == 200) << (reply ? reply->body : "no reply");
    // Parsing without exceptions turns a malformed body into a discarded value, which is no
    // object; that and a missing reply both end in an empty token after the failed expectation.
    const auto body = nlohmann::json::parse(reply ? reply->body : "{}", nullptr, false);
    return body.is_object() && body.contains("token") ? body["token"].get<std::string>() : std::string();
}

std::string ServerProcess::login(const std::string &email, const std::string &password) {
    const auto reply = post("/api/login", nlohmann::json{{"email", email}, {"password", password}}.dump());
    EXPECT_TRUE(reply && reply->status == 200) << (reply ? reply->body : "no reply");
    const auto body = nlohmann::json::parse(reply ? reply->body : "{}", nullptr, false);
    return body.is_object() && body.contains("token") ? body["token"].get<std::string>() : std::string();
}

std::pair<int, std::string> ServerProcess::admin(const QStringList &command) const {
    QProcess run;
    // The same environment as the server's, so the command sees the same settings.
    run.setProcessEnvironment(environment());
    run.start(QStringLiteral(TIDEWREN_SERVER_BINARY), QStringList{QStringLiteral("--database"), database_} + command);
    run.waitForFinished(60000);
    // Windows writes the console's line ends; the lines are what the tests compare.
    return {run.exitCode(), run.readAllStandardOutput().replace("\r\n", "\n").toStdString()};
}

std::string uniqueEmail(const std::string &who) {
    // Uniqueness rests on 64 random bits and not on a counter, so it also holds against accounts
    // that earlier runs left in a shared database.
    return who + "-" + std::to_string(QRandomGenerator::global()->generate64()) + "@test.de";
}

} // namespace tws::test
