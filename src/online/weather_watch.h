#pragma once

#include "net/endpoints.h"

#include <QObject>
#include <QTimer>

#include <qcorotask.h>

#include <chrono>

namespace tw {

class AppState;

// Runs the weather lookups and keeps the card honest about them: a first lookup that has shown
// nothing after a few seconds counts as unavailable, and an unavailable weather is asked for
// again when retry() is called (the network returned, the app came to the front).
class WeatherWatch : public QObject {
    Q_OBJECT
public:
    static constexpr std::chrono::milliseconds defaultPatience{8000};

    WeatherWatch(AppState &state, Endpoints endpoints, std::chrono::milliseconds patience = defaultPatience);

    void refresh();
    // Looks again only when the weather is unavailable and no lookup is running.
    void retry();

private:
    QCoro::Task<> lookup();

    AppState &state_;
    Endpoints endpoints_;
    QTimer patience_;
    int running_ = 0; // lookups under way
};

} // namespace tw
