/*
 * Checks the dashboard's report, weather, week and maintenance cards at two levels. Pure functions
 * such as dailyReportText and gearReminderLines are called directly with hand-built inputs, which
 * pins wording and thresholds without a window. The card tests build a DashboardFixture, put
 * values in its state and read back texts, icons and colours by widget name. A state change after
 * show() has to reach the existing screen by itself; posted deletions are then sent by hand, so
 * that replaced widgets are gone before a lookup.
 */
#include "dashboard_fixture.h"
#include "ui/screens/dashboard/daily_report_card.h"
#include "ui/screens/dashboard/maintenance_card.h"
#include "ui/screens/dashboard/weather_condition.h"
#include "ui/screens/dashboard/week_card.h"
#include "ui/widgets/tinted_icon.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace tw::ui {
namespace {

using test::DashboardFixture;
using test::rest;

// Day 2 is Tuesday, which matches test::tuesday, so a test that sets that date has this workout
// today.
const PlannedDay intervals{2, u"Intervalle"_s, u"6 × 800 m"_s, WorkoutType::quality};

// The leading false picks the wording for a real profile; the persona is handed in all the same.
// sleep and weather are passed on as plain pointers, so the caller's records must live until the
// report is built, and null means there is no record.
DailyReportInputs realInputs(const PlannedDay &next, int today, const SleepInfo *sleep,
                             const WeatherInfo *weather = nullptr) {
    return {false, &DemoData::of(DemoProfile::ilvana), next, today, sleep, weather};
}

// Both band edges are tested from either side: 5 h 30 min (330) still reads as okay and 329 does
// not, 420 is a good night and 419 is not. The score stands in brackets where the record has one;
// with an empty score the brackets go too.
TEST(DailyReport, SleepSentenceBySleepLength) {
    struct Case {
        SleepInfo sleep;
        const char *start;
    } cases[] = {
        {{330, 71}, "Du hast 5 h 30 min geschlafen (Score 71) — okay, aber nicht üppig."},
        {{329, 71}, "Nur 5 h 29 min Schlaf (Score 71) — nimm es heute bewusst ruhiger."},
        {{419, {}}, "Du hast 6 h 59 min geschlafen — okay, aber nicht üppig."},
        {{420, {}}, "Du hast 7 h 0 min geschlafen — gute Basis für heute."},
    };
    for (const Case &c : cases)
        EXPECT_TRUE(dailyReportText(realInputs(intervals, 2, &c.sleep)).startsWith(QString::fromUtf8(c.start)))
            << c.sleep.minutes;
}

TEST(DailyReport, PlanAndWeatherSentences) {
    // 6.5 is shown as 7 °C. Code 53 is enough for the rain jacket, although the rain amount is
    // 0.0.
    const WeatherInfo rainy{u"Wuppertal"_s, 6.5, 10, 0.0, 53};
    const SleepInfo sleep{450, {}};
    // Weather only for a workout today.
    EXPECT_EQ(dailyReportText(realInputs(intervals, 2, &sleep, &rainy)),
              u"Du hast 7 h 30 min geschlafen — gute Basis für heute. Heute: Intervalle. Draußen 7 °C und niesel — "
              u"plan die Regenjacke ein."_s);
    EXPECT_EQ(dailyReportText(realInputs(intervals, 1, &sleep, &rainy)),
              u"Du hast 7 h 30 min geschlafen — gute Basis für heute. Als Nächstes (Dienstag): Intervalle."_s);
    // A half is rounded away from zero: -0.5 becomes -1, not 0 or "-0". A rain amount of 0.1 with
    // the dry code 3 asks for no jacket.
    const WeatherInfo dry{u"Wuppertal"_s, -0.5, 10, 0.1, 3};
    EXPECT_TRUE(dailyReportText(realInputs(intervals, 2, &sleep, &dry)).endsWith(u"Draußen -1 °C und bedeckt — passt."_s));

    // No sleep record and a rest day: the hint to connect a watch closes the report.
    EXPECT_EQ(dailyReportText(realInputs(rest(2), 2, nullptr, &rainy)),
              u"Heute ist trainingsfrei. Genau richtig so. Verbinde deine Uhr (Einstellungen → Verbindungen), dann "
              u"starten Schlaf und Erholung mit echten Werten."_s);
}

TEST(DailyReport, DemoModeUsesThePersona) {
    // With the demo flag set and no sleep record, the 7 h 22 min and the 82 can come from the
    // persona alone. The plan sentence still uses the workout passed in.
    DailyReportInputs joris{true, &DemoData::of(DemoProfile::joris), intervals, 2, nullptr, nullptr};
    EXPECT_EQ(dailyReportText(joris), u"Beispielwerte: 7 h 22 min Schlaf (Score 82). Erholung 64 — kein "
                                      u"Tag für Heldentaten. Heute: Intervalle."_s);
    DailyReportInputs ilvana{true, &DemoData::of(DemoProfile::ilvana), intervals, 2, nullptr, nullptr};
    EXPECT_TRUE(dailyReportText(ilvana).contains(u"Erholung 78 — der Körper ist bereit."_s));
}

TEST(DailyReport, CardCaptionFollowsTheSleepRecord) {
    DashboardFixture f;
    f.show();
    EXPECT_EQ(f.caption(u"reportCaption"_s), u"TAGESBERICHT · BEISPIELDATEN"_s);
    f.setRealProfile();
    f.show();
    EXPECT_EQ(f.caption(u"reportCaption"_s), u"DEIN TAGESBERICHT"_s);
    f.state.sleepInfo.set(makeShared<SleepInfo>(SleepInfo{442, 80}));
    // Widgets given to deleteLater() go when the event loop runs, and no loop runs in this test.
    // Without this call the old content could still be found beside the new.
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(f.caption(u"reportCaption"_s), u"DEIN TAGESBERICHT · SCHLAF VON DEINER UHR"_s);
    EXPECT_EQ(f.text(u"reportSleep"_s), u"7 h 22 min"_s);
}

// The groups have gaps: 4 lies between overcast (3) and fog (48), 90 between showers (82) and
// thunderstorm (95). Both fall back to "Wechselhaft" with the cloud-sun icon, so a code without a
// group still gets a label and an icon.
TEST(WeatherCondition, LabelAndIconByCode) {
    struct Case {
        int code;
        const char *label;
        const char *icon;
    } cases[] = {
        {0, "Klar", "sun"},          {2, "Leicht bewölkt", "cloud-sun"}, {3, "Bedeckt", "cloud"},
        {48, "Nebel", "cloud-fog"},  {57, "Niesel", "cloud-drizzle"},    {61, "Regen", "cloud-rain"},
        {77, "Schnee", "cloud-snow"}, {82, "Schauer", "cloud-rain-wind"}, {90, "Wechselhaft", "cloud-sun"},
        {4, "Wechselhaft", "cloud-sun"}, {95, "Gewitter", "cloud-lightning"}, {99, "Gewitter", "cloud-lightning"},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(conditionLabel(c.code), QString::fromUtf8(c.label)) << c.code;
        EXPECT_EQ(conditionIcon(c.code), QString::fromUtf8(c.icon)) << c.code;
    }
}

TEST(WeatherCard, LoadingThenLiveWithWindAndRainRows) {
    DashboardFixture f;
    f.setToday(test::tuesday);
    f.setRealProfile();
    f.setWeek({rest(1), intervals, rest(3), rest(4), rest(5), rest(6), rest(7)});
    f.show();
    EXPECT_TRUE(f.text(u"weatherText"_s).startsWith(u"Wetter wird geladen — Standort wird automatisch erkannt"_s));

    // The wind figure needs more than 20 km/h before rounding: 20.0 shows none, 20.1 shows as "20
    // km/h". The rain row has two triggers: an amount of 0.2 with the dry code 3, or a drizzle
    // code with an amount of 0.0; 0.1 with code 3 meets neither.
    struct Case {
        WeatherInfo weather;
        const char *wind; // null: no wind figure
        bool rainRow;
    } cases[] = {
        {{u"Wuppertal"_s, 12.4, 20.0, 0.2, 3}, nullptr, true},
        {{u"Wuppertal"_s, 12.4, 20.1, 0.1, 3}, "20 km/h", false},
        {{u"PLZ 42103"_s, 12.4, 31.6, 0.0, 53}, "32 km/h", true},
    };
    for (const Case &c : cases) {
        f.state.weatherInfo.set(makeShared<WeatherInfo>(c.weather));
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_EQ(f.caption(u"weatherCaption"_s), u"WETTER · "_s + c.weather.place.toUpper() + u" — LIVE · OPEN-METEO.COM"_s);
        EXPECT_EQ(f.text(u"weatherTemp"_s), u"12 °C"_s);
        EXPECT_EQ(f.text(u"weatherWind"_s), c.wind ? QString::fromUtf8(c.wind) : u"<none>"_s);
        const auto rows = f.screen->findChild<QWidget *>(u"weatherCard"_s)->findChildren<InfoRow *>();
        ASSERT_EQ(rows.size(), c.rainRow ? 2 : 1);
        EXPECT_EQ(rows[0]->label(), u"Anziehen"_s);
        EXPECT_EQ(rows[0]->value(), c.weather.clothingAdvice(false));
        if (c.rainRow) {
            EXPECT_EQ(rows[1]->value(), u"Regen unterwegs — Intervalle notfalls auf die Rolle verlegen."_s);
        }
    }
    // Weather code 90: "Wechselhaft" with the sun behind a cloud.
    f.state.weatherInfo.set(makeShared<WeatherInfo>(WeatherInfo{u"Ort"_s, 4, 5, 0, 90}));
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(f.text(u"weatherCondition"_s), u"Wechselhaft"_s);
    EXPECT_EQ(f.screen->findChild<TintedIcon *>(u"weatherIcon"_s)->name(), u"cloud-sun"_s);
}

TEST(WeatherCard, SaysWhyThereIsNoWeather) {
    DashboardFixture f;
    f.setToday(test::tuesday);
    f.setRealProfile();
    f.setWeek({rest(1), intervals, rest(3), rest(4), rest(5), rest(6), rest(7)});
    f.show();
    const auto cached = makeShared<WeatherInfo>(WeatherInfo{u"Wuppertal"_s, 12.4, 5, 0, 3});
    // The switch beats the data: with weather disabled even a cached record stays hidden. With it
    // enabled, a record is shown, and without one the unavailable flag decides between "loading"
    // and "try again later". The last case also proves that the card recovers from the off state.
    const struct {
        bool enabled, unavailable;
        Shared<WeatherInfo> weather;
        QString text, icon; // text "<none>": the weather itself is shown
    } cases[] = {
        {true, false, nullptr, u"Wetter wird geladen — Standort wird automatisch erkannt (Ort in den Einstellungen änderbar)"_s,
         u"cloud-sun"_s},
        {true, true, nullptr, u"Wetter gerade nicht verfügbar — wir versuchen es später erneut"_s, u"cloud-off"_s},
        {false, false, nullptr, u"Wetter ausgeschaltet — in den Einstellungen aktivierbar"_s, u"cloud-off"_s},
        {false, false, cached, u"Wetter ausgeschaltet — in den Einstellungen aktivierbar"_s, u"cloud-off"_s},
        {true, false, cached, u"<none>"_s, u"cloud"_s},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.text.toStdString());
        f.state.weatherInfo.set(c.weather);
        f.state.weatherEnabled.set(c.enabled);
        f.state.weatherUnavailable.set(c.unavailable);
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_EQ(f.text(u"weatherText"_s), c.text);
        EXPECT_EQ(f.screen->findChild<TintedIcon *>(u"weatherIcon"_s)->name(), c.icon);
    }
}

TEST(WeatherCard, BikeAdviceForABikeWorkout) {
    DashboardFixture f;
    f.setToday(test::tuesday);
    f.setRealProfile();
    // The word "Rad" in the title is what marks this day as a bike workout; its type and its
    // detail would suit a run as well.
    f.setWeek({rest(1), {2, u"Rad locker"_s, u"60 min"_s, WorkoutType::base}, rest(3), rest(4), rest(5), rest(6),
               rest(7)});
    f.state.weatherInfo.set(makeShared<WeatherInfo>(WeatherInfo{u"Ort"_s, 1.5, 5, 0, 0}));
    f.show();
    const auto rows = f.screen->findChild<QWidget *>(u"weatherCard"_s)->findChildren<InfoRow *>();
    ASSERT_FALSE(rows.isEmpty());
    EXPECT_EQ(rows[0]->value(), u"Winterjacke, lange Tight, Überschuhe, dicke Handschuhe"_s);
}

TEST(WeekCard, SevenTilesTodayEmphasisedAndTheHint) {
    DashboardFixture f;
    f.show();
    const auto tiles = f.screen->findChildren<WeekTile *>();
    ASSERT_EQ(tiles.size(), 7);
    // The fixture's clock stands on a Wednesday unless a test moves it, hence day 3.
    for (WeekTile *tile : tiles)
        EXPECT_EQ(tile->isToday(), tile->day().day == 3) << tile->day().day;
    EXPECT_EQ(f.text(u"weekHint"_s), u"5 Trainingstage · Tag antippen für Details"_s);

    f.setRealProfile();
    f.state.trainingDays.set(makeShared<QList<int>>(QList<int>{6}));
    f.show();
    EXPECT_EQ(f.text(u"weekHint"_s), u"1 Trainingstag · Tag antippen für Details"_s);
}

// A bike whose chain point has a 100 km interval, worn by rides after its reset.
QList<GearItem> bikeWithChain(qint64 reset) {
    // The item's kind "rad" is matched against the sport of the activities, and reset is the time
    // in milliseconds from which distance counts.
    return {{u"g"_s, u"Rennrad"_s, u"rad"_s, {{u"p"_s, u"Kette ölen"_s, 100, reset}}}};
}

// Puts the rides one second after start, so they count towards wear when start is the reset time.
// They share that time; an empty list of distances gives no rides.
QList<ImportedActivity> rides(const QList<double> &kms, qint64 start) {
    QList<ImportedActivity> list;
    for (double km : kms)
        list.append({u"r.fit"_s, u"rad"_s, QDateTime::fromMSecsSinceEpoch(start + 1000), 60, 0, 0, km, {}});
    return list;
}

// With a 100 km interval the percentage equals the kilometres: 79 lists nothing, 80 lists the 20
// km left. Distances add up over rides, so 60 + 39.6 = 99.6 counts as due. Past the interval, at
// 130 km, the text stays the same and shows no negative distance.
TEST(MaintenanceCard, WearPointsListedFrom80Percent) {
    const qint64 reset = QDateTime(QDate(2026, 12, 1), QTime(8, 0)).toMSecsSinceEpoch();
    EXPECT_TRUE(gearReminderLines(bikeWithChain(reset), rides({79}, reset)).isEmpty());
    EXPECT_EQ(gearReminderLines(bikeWithChain(reset), rides({80}, reset)),
              QStringList{u"Rennrad: Kette ölen — in 20 km"_s});
    EXPECT_EQ(gearReminderLines(bikeWithChain(reset), rides({60, 39.6}, reset)),
              QStringList{u"Rennrad: Kette ölen — jetzt fällig"_s}); // 0.4 km left rounds to 0
    EXPECT_EQ(gearReminderLines(bikeWithChain(reset), rides({130}, reset)),
              QStringList{u"Rennrad: Kette ölen — jetzt fällig"_s});
    // Runs do not wear a bike.
    QList<ImportedActivity> runs = rides({130}, reset);
    runs[0].sport = u"laufen"_s;
    EXPECT_TRUE(gearReminderLines(bikeWithChain(reset), runs).isEmpty());
}

TEST(MaintenanceCard, RealProfileTexts) {
    DashboardFixture f;
    f.setRealProfile();
    f.show();
    EXPECT_TRUE(f.text(u"maintenanceText"_s).startsWith(u"Lege deine Ausrüstung im Ausrüstung-Tab an"_s));
    f.state.userGear.set(makeShared<QList<GearItem>>(bikeWithChain(0)));
    f.show();
    EXPECT_EQ(f.text(u"maintenanceText"_s), u"Ausrüstung: alles im grünen Bereich."_s);
    f.state.scannedActivities.set(makeShared<QList<ImportedActivity>>(rides({50, 45}, 0)));
    // Publishing carries the scanned list over to the activities the dashboard works from; it has
    // to follow the set, or it would publish the old list.
    publishActivities(f.state);
    f.show();
    EXPECT_EQ(f.text(u"maintenanceText"_s), u"Rennrad: Kette ölen — in 5 km"_s);
    EXPECT_EQ(f.screen->findChild<TintedIcon *>(u"maintenanceIcon"_s)->colour(), fixed::warn);
}

TEST(MaintenanceCard, DemoItemsTickedOffForTheRun) {
    DashboardFixture f;
    f.state.demoProfile.set(DemoProfile::joris);
    f.show();
    EXPECT_EQ(f.text(u"maintenanceText"_s), DemoData::of(DemoProfile::joris).maintenance[0].text);
    f.button(u"maintenanceDone"_s)->click();
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(f.text(u"maintenanceText"_s), u"Ausrüstung: alles erledigt."_s);
    EXPECT_EQ(f.screen->findChild<TintedIcon *>(u"maintenanceIcon"_s)->colour(), fixed::good);
    // A new dashboard in the same run remembers it.
    f.show();
    EXPECT_EQ(f.text(u"maintenanceText"_s), u"Ausrüstung: alles erledigt."_s);

    // What was ticked off for one persona leaves the other's items alone: both of hers are listed.
    f.state.demoProfile.set(DemoProfile::ilvana);
    f.show();
    const auto texts = f.screen->findChildren<QLabel *>(u"maintenanceText"_s);
    ASSERT_EQ(texts.size(), 2);
    EXPECT_TRUE(texts[0]->text().endsWith(u" · überfällig"_s));
    EXPECT_EQ(f.screen->findChildren<TintedIcon *>(u"maintenanceIcon"_s)[0]->colour(), fixed::bad);
}

} // namespace
} // namespace tw::ui
