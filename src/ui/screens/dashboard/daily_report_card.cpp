/*
 * Writes the day's report as German prose and shows it in a card that is refilled when the
 * observed state changes. dailyReportText() works from its inputs alone and keeps a fixed order:
 * sleep, recovery, plan, weather, then a hint on connecting a watch or waiting for its sleep data.
 * fill() reads the current records from the app state, bundles them as DailyReportInputs and puts
 * the finished text below a caption row. The planned day and the weekday are fixed at
 * construction, so a changed plan needs a new card.
 */
#include "ui/screens/dashboard/daily_report_card.h"

#include "core/app_state.h"
#include "core/german_calendar.h"
#include "ingest/catalogue.h"
#include "ui/app_context.h"
#include "ui/screens/dashboard/dashboard_parts.h"
#include "ui/screens/dashboard/weather_condition.h"
#include "ui/theme/text_style.h"
#include "ui/theme/tokens.h"
#include "ui/widgets/tinted_icon.h"

#include <QHBoxLayout>
#include <QLabel>

#include <cmath>

using namespace Qt::StringLiterals;

namespace tw::ui {

namespace {

// Length alone picks the wording: below 330 minutes (5 h 30) is short, 330 to 419 is middling, 420
// (7 h) and more is good. So 400 minutes reads "okay, aber nicht üppig" whatever the score; the
// score is quoted if there is one but does not shift the tier.
QString sleepSentence(const SleepInfo &sleep) {
    const QString label = sleep.durationLabel();
    const QString score = sleep.score ? u" (Score %1)"_s.arg(*sleep.score) : QString();
    if (sleep.minutes < 330)
        return u"Nur "_s + label + u" Schlaf"_s + score + u" — nimm es heute bewusst ruhiger."_s;
    if (sleep.minutes < 420)
        return u"Du hast "_s + label + u" geschlafen"_s + score + u" — okay, aber nicht üppig."_s;
    return u"Du hast "_s + label + u" geschlafen"_s + score + u" — gute Basis für heute."_s;
}

QString planSentence(const PlannedDay &next, int today) {
    // Rest is settled first, so that sentence names neither a title nor a weekday.
    if (next.type == WorkoutType::rest)
        return u"Heute ist trainingsfrei. Genau richtig so."_s;
    const QString when = next.day == today ? u"Heute"_s : u"Als Nächstes ("_s + weekdayName(next.day) + u")"_s;
    return when + u": "_s + next.title + u"."_s;
}

// lround rounds halves away from zero, so 4.5 becomes 5 and -0.5 becomes -1. The condition label
// is lowered because it stands in mid-sentence.
QString weatherSentence(const WeatherInfo &weather) {
    return u"Draußen "_s + QString::number(std::lround(weather.tempC)) + u" °C und "_s +
           conditionLabel(weather.code).toLower() +
           (weather.rainExpected() ? u" — plan die Regenjacke ein."_s : u" — passt."_s);
}

} // namespace

QString dailyReportText(const DailyReportInputs &in) {
    QStringList sentences;
    if (in.sleep)
        sentences << sleepSentence(*in.sleep);
    else if (in.demo) // the persona's own recovery follows, so the sample names none
        sentences << u"Beispielwerte: 7 h 22 min Schlaf (Score 82)."_s;
    // The persona is dereferenced in demo mode only, so it may be null otherwise but must be set
    // when demo is true. A recovery of 69 gets the cautious sentence, 70 the confident one.
    if (in.demo) {
        const int a = in.persona->recovery;
        sentences << (a < 70 ? u"Erholung %1 — kein Tag für Heldentaten."_s : u"Erholung %1 — der Körper ist bereit."_s)
                         .arg(a);
    }
    sentences << planSentence(in.next, in.today);
    // Current weather matters only for a session that takes place today; a rest day or a later
    // workout leaves it out.
    if (in.weather && in.next.type != WorkoutType::rest && in.next.day == in.today)
        sentences << weatherSentence(*in.weather);
    QString text = sentences.join(u' ');
    // Added after the join, which is why both variants begin with their own space. With a sleep
    // record or in demo mode there is nothing left to ask for.
    if (!in.demo && !in.sleep)
        text += in.watchConnected
                    ? u" Schlaf und Erholung kommen dazu, sobald deine Uhr Schlaf liefert (Garmin über GarminDB, Polar über "
                      u"dein Konto)."_s
                    : u" Verbinde deine Uhr (Einstellungen → Verbindungen), dann starten Schlaf und Erholung mit echten "
                      u"Werten."_s;
    return text;
}

// The listeners and the last line of the constructor share one path, rebuild(), so the first
// content and later updates cannot differ.
DailyReportCard::DailyReportCard(AppContext &context, PlannedDay next, int today, QWidget *parent)
    : LiveCard(defaultPadding, parent), context_(context), next_(std::move(next)), today_(today) {
    setObjectName(u"dailyReportCard"_s);
    subscriptions_.push_back(context_.state.sleepInfo.listen([this](auto) { rebuild(); }));
    subscriptions_.push_back(context_.state.weatherInfo.listen([this](auto) { rebuild(); }));
    // The closing sentence follows the connection, as the header and the settings do.
    subscriptions_.push_back(context_.state.importedActivities.listen([this](auto) { rebuild(); }));
    subscriptions_.push_back(context_.state.polarConnected.listen([this](auto) { rebuild(); }));
    subscriptions_.push_back(context_.state.stravaConnected.listen([this](auto) { rebuild(); }));
    rebuild();
}

void DailyReportCard::fill(QVBoxLayout *content) {
    const AppState &state = context_.state;
    const bool demo = !isRealUser(state);
    // These two locals must stay in scope until the text is written, because the inputs below hold
    // bare pointers into the records.
    const auto sleep = state.sleepInfo.get();
    const auto weather = state.weatherInfo.get();

    // A sleep record wins over demo mode, here as in the text, so sample data with real sleep is
    // captioned as sleep from the watch.
    const QString caption = sleep  ? u"Dein Tagesbericht · Schlaf von deiner Uhr"_s
                            : demo ? u"Tagesbericht · Beispieldaten"_s
                                   : u"Dein Tagesbericht"_s;
    auto *captionRow = new QHBoxLayout;
    captionRow->setSpacing(6);
    captionRow->addWidget(captionLabel(caption, u"reportCaption"_s), 1);
    if (sleep) {
        captionRow->addWidget(new TintedIcon(u"moon"_s, 14, role::muted));
        captionRow->addWidget(mutedText(sleep->durationLabel(), u"reportSleep"_s));
    }
    content->addLayout(captionRow);

    // The values are matched to the struct's fields by position; a field added or moved in
    // DailyReportInputs has to be followed here.
    const DailyReportInputs inputs{demo,         &DemoData::of(state.demoProfile.get()),
                                   next_,        today_,
                                   sleep.get(),  weather.get(),
                                   watchConnected(state)};
    auto *text = bodyText(dailyReportText(inputs), u"reportText"_s);
    interStyle(15, std::nullopt, 500, 1.45).in(role::ink).applyTo(text);
    content->addWidget(text);
}

} // namespace tw::ui
