#pragma once

#include "core/records/online_records.h"

#include <QObject>
#include <QString>
#include <QTimer>

#include <qcorotask.h>

#include <chrono>
#include <optional>

namespace tw {

class AppState;

// The athlete's account on the account server: login, registration, status, profile
// sync, deletion and the addresses that connect Polar and Strava. Without a server
// address everything ends at once, without traffic. Texts returned are for the athlete.
class Account : public QObject {
    Q_OBJECT
public:
    explicit Account(AppState &state, QObject *parent = nullptr);

    bool loggedIn() const;
    bool available() const;

    // Absent on success, else the message to show.
    QCoro::Task<std::optional<QString>> login(QString email, QString password);
    QCoro::Task<std::optional<QString>> registerAccount(QString email, QString name, QString password);
    QCoro::Task<std::optional<QString>> deleteAccount();
    // Sets the connection flags from the server; a token it no longer knows logs out.
    QCoro::Task<> refreshStatus();
    // Applies the server's copy of the profile.
    QCoro::Task<> pullProfile();
    // Ends the session here and asks the server, best effort, to forget its token.
    void logout();
    // Marks the profile as changed and (re)starts the wait before it is pushed.
    void schedulePush();
    // Pushes a change the server has not confirmed yet: one made offline, one that failed,
    // or one still waiting when the app last quit. For the start and a returning network.
    void retryPendingPush();
    // A browser address that connects "polar" or "strava" through a one-time ticket, so
    // the account token never goes into a browser; else the message to show. A refused
    // token ends the session.
    QCoro::Task<ConnectTarget> connectUrl(QString provider);

    bool pushPending() const { return pushTimer_.isActive(); }

    static constexpr int pushDelayMs = 3000;
    // Tests that edit beside a slow call stretch the wait so no push overtakes it.
    void setPushDelay(std::chrono::milliseconds delay) { pushTimer_.setInterval(delay); }

Q_SIGNALS:
    // A push has ended; `confirmed` when the server took what it carried.
    void pushFinished(bool confirmed);

private:
    QCoro::Task<> push();
    void endSession();
    void signIn(const QString &token, const QString &email);

    AppState &state_;
    QTimer pushTimer_;
    // Counts changes, so a push confirms only what it carried.
    quint64 changes_ = 0;
};

} // namespace tw
