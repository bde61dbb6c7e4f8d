#pragma once

#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

namespace tw {
class AppState;
}

namespace tw::ui {

// What the athlete has answered so far; nothing reaches the state before the end.
struct OnboardingAnswers {
    QString name;
    QString weight;
    QString hrMax;
    QString goalTime;
    std::optional<QString> gender;
    std::optional<QString> sport;
    double distanceKm = 10;
    std::optional<QString> goal;
    QList<int> days{2, 4, 6, 7};
    QStringList stock;
    std::optional<bool> historyConsent;
    std::optional<QString> brand;
    QStringList extras;
    bool shareUsage = false;

    // Drops extras and a goal the sport does not offer; the distance starts over for it.
    void chooseSport(const QString &chosen, const QString &duathlonSecond);
    // After the duathlon's second discipline changed: no extras, and no goal it does not offer.
    void secondChanged(const QString &duathlonSecond);
    void toggleExtra(const QString &extra);
    void toggleDay(int day);
    void toggleStock(const QString &product);

    // The distance slider's and dialog's range for the chosen sport.
    double maxDistanceKm() const;
    // What the first optional figure typed that is no plausible value asks for; nothing when
    // each is empty or plausible.
    std::optional<QString> refusedFigure() const;
    int startScore(const QMap<QString, QList<double>> &learned) const;
};

// The distance dialog's text: a decimal comma or point; absent when it is no finite number.
std::optional<double> parseDistanceInput(const QString &text);

// A weight as typed, "72" or "72,5", to whole kilograms (half away from zero); absent when it is
// no number in the plausible range.
std::optional<int> parseWeightKg(const QString &text);

// Whether a goal time is a time: h:mm or h:mm:ss.
bool isGoalTime(const QString &text);

// Writes every answer into the state at once, in the order the app expects.
void writeAnswers(AppState &state, const OnboardingAnswers &answers);


} // namespace tw::ui
