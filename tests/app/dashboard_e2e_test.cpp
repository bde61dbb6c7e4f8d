// The real application, started offscreen in a fresh home with its weather services pointed
// at a loopback fake, shows the fake's weather on the dashboard, or says it is unavailable.
#include "support/child_start.h"
#include "support/loopback_http.h"
#include "support/temp_env.h"

#include <QDir>
#include <QProcess>
#include <QTest>

#include <functional>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace tw {
namespace {

QMap<QString, QString> probeLines(const QString &file) {
    QMap<QString, QString> shown;
    QFile in(file);
    if (!in.open(QIODevice::ReadOnly))
        return shown;
    for (const QByteArray &line : in.readAll().split('\n')) {
        const auto tab = line.indexOf('\t');
        if (tab > 0)
            shown.insert(QString::fromUtf8(line.left(tab)), QString::fromUtf8(line.mid(tab + 1)));
    }
    return shown;
}

// A fresh home with a real profile, the weather services pointed at a loopback fake, the
// application started offscreen and writing what it shows to a probe file.
struct RunningApp {
    test::TempHome home;
    test::LoopbackHttp fake;
    QString probe = QDir(home.path()).filePath(u"probe.txt"_s);
    QProcess app;

    RunningApp() {
        QDir().mkpath(home.stateDir());
        test::writeAll(home.stateFile(), R"({"userSport":"Laufen","userName":"Mara","onboardingDone":true,)"
                                         R"("weatherCity":"Wuppertal","notificationsEnabled":false})");
        fake.on("/v1/search", test::LoopbackHttp::json(
                                  R"({"results":[{"name":"Wuppertal","latitude":51.2562,"longitude":7.1508}]})"));
    }
    ~RunningApp() {
        app.kill();
        app.waitForFinished(5000);
    }
    void start() {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(u"QT_QPA_PLATFORM"_s, u"offscreen"_s);
        env.insert(u"TIDEWREN_TEXT_PROBE"_s, probe);
        env.insert(u"TIDEWREN_ENDPOINT_OPEN_METEO_GEOCODING"_s, fake.url());
        env.insert(u"TIDEWREN_ENDPOINT_OPEN_METEO_FORECAST"_s, fake.url());
        app.setProcessEnvironment(env);
        ASSERT_TRUE(test::startChild(app, QStringLiteral(TIDEWREN_APP), {})) << app.errorString().toStdString();
    }
    // Past the splash, onto the dashboard, until the probe holds that line with that text.
    bool shows(const QString &name, const std::function<bool(const QString &)> &text) {
        return QTest::qWaitFor(
            [&] {
                const auto lines = probeLines(probe);
                return lines.contains(name) && text(lines.value(name));
            },
            30000);
    }
};

TEST(DashboardEndToEnd, WeatherCardShowsTheServiceTemperature) {
    RunningApp run;
    run.fake.on("/v1/forecast", test::LoopbackHttp::json(R"({"current":{"temperature_2m":17.6,"precipitation":0.0,)"
                                                         R"("weather_code":61,"wind_speed_10m":23.4}})"));
    run.start();
    const bool shown = run.shows(u"weatherTemp"_s, [](const QString &) { return true; });
    ASSERT_TRUE(shown) << "probe: " << test::readAll(run.probe).toStdString();

    const auto lines = probeLines(run.probe);
    EXPECT_EQ(lines.value(u"weatherTemp"_s), u"18 °C"_s);
    EXPECT_EQ(lines.value(u"weatherCondition"_s), u"Regen"_s);
    EXPECT_EQ(lines.value(u"weatherWind"_s), u"23 km/h"_s);
    EXPECT_EQ(lines.value(u"screenTitle"_s), u"Hallo Mara"_s);
    EXPECT_EQ(lines.value(u"build"_s), u"6"_s); // which program wrote the probe
    const auto targets = run.fake.targets();
    ASSERT_EQ(targets.size(), 2u);
    EXPECT_EQ(targets[1], "/v1/forecast?latitude=51.2562&longitude=7.1508&current=temperature_2m,precipitation,"
                          "weather_code,wind_speed_10m");
}

TEST(DashboardEndToEnd, AFailedLookupWithNothingCachedSaysSoInsteadOfLoading) {
    RunningApp run;
    run.fake.on("/v1/forecast", test::LoopbackHttp::html("<html>Bad Gateway</html>", 502));
    run.start();
    const QString unavailable = u"Wetter gerade nicht verfügbar — wir versuchen es später erneut"_s;
    EXPECT_TRUE(run.shows(u"weatherText"_s, [&](const QString &text) { return text == unavailable; }))
        << "probe: " << test::readAll(run.probe).toStdString();
}

} // namespace
} // namespace tw
