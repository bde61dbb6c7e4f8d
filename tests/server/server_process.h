#pragma once

#include <QProcess>
#include <QString>
#include <QTemporaryDir>

#include <httplib.h>

#include <map>
#include <memory>
#include <string>

namespace tws::test {

// Where a test server keeps its data: a fresh SQLite file, or the PostgreSQL test
// database named by TIDEWREN_TEST_POSTGRES (shared, so tests use unique e-mails).
struct Backend {
    std::string name; // "sqlite" or "postgres"

    // The --database value; empty when this backend is not available here.
    QString database(const QTemporaryDir &dir) const;
    static const std::string &unavailableReason();
};

// The real tidewren-server binary on a free loopback port, stopped with SIGTERM at the end.
class ServerProcess {
public:
    // settings: configuration keys given as TIDEWREN_SERVER_* variables.
    ServerProcess(QString database, std::map<QString, QString> settings = {});
    ~ServerProcess();

    // Starts and waits until the server listens; false otherwise, with the log and why in `log()`.
    // After a stop it starts again on the same port, with a new log.
    bool start();
    // The two halves of start, for servers that start at the same time.
    bool launch();
    bool waitUntilListening();
    // SIGTERM, then waits for the exit; the exit code, or -1 when it did not end in time.
    int stop();
    // Ends the process the hard way, as a power cut of the process would.
    void kill9();

    int port() const { return port_; }
    qint64 pid() const { return process_.processId(); }
    std::string url() const { return "http://127.0.0.1:" + std::to_string(port_); }
    std::string log() const;

    std::unique_ptr<httplib::Client> client() const;
    httplib::Result get(const std::string &path, const std::string &token = {}) const;
    httplib::Result post(const std::string &path, const std::string &body, const std::string &token = {}) const;
    httplib::Result del(const std::string &path, const std::string &token = {}) const;

    // Registers and gives the token; fails the test when that does not work.
    std::string registerAccount(const std::string &email, const std::string &password = "geheim123",
                                const std::string &name = "Ann");
    std::string login(const std::string &email, const std::string &password = "geheim123");

    // Runs the binary once with an admin command on the same database; exit code and stdout.
    std::pair<int, std::string> admin(const QStringList &command) const;

private:
    QProcessEnvironment environment() const;
    std::string writtenLog() const; // what the server wrote, without the test's words

    QString database_;
    std::map<QString, QString> settings_;
    QTemporaryDir logDir_;
    std::string startFailure_;
    QProcess process_;
    int port_ = 0;
};

// An e-mail no other test of this run uses, also on a shared database.
std::string uniqueEmail(const std::string &who = "ann");

} // namespace tws::test
