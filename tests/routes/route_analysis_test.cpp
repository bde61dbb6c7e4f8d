#include "routes/route_analysis.h"

#include "core/whole_number.h"

#include <QStringList>

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

using namespace Qt::StringLiterals;

namespace tw {
namespace {

// Position and name are the same throughout, so the cases differ just in kind and km.
RoutePoi poi(const char *kind, double km) { return {47.0, 11.0, QString::fromLatin1(kind), u"x"_s, km}; }
RoutePoi water(double km) { return poi("water", km); }
RoutePoi shop(double km) { return poi("shop", km); }
RoutePoi fuel(double km) { return poi("fuel", km); }

// Expected below 1.1 h: 10 km with 40 m of ascent take 1.06 h and still get this sentence, while
// 11 flat km take exactly 1.1 h and get the next one.
const QString shortFuelling = u"Unter einer guten Stunde reicht Wasser — keine Kohlenhydrate nötig."_s;
const QString runFuelling = u"Nimm etwas zu trinken mit und rechne mit rund 40–60 g Kohlenhydraten pro Stunde "
                            u"(z. B. Malto im Getränk oder ein Gel je 30–40 min)."_s;
// Differs from the running text only in its opening words; the amounts are the same.
const QString rideFuelling = u"Nimm eine große Flasche mit und rechne mit rund 40–60 g Kohlenhydraten pro Stunde "
                             u"(z. B. Malto im Getränk oder ein Gel je 30–40 min)."_s;
// Expected from exactly 2.2 h on, for running and cycling alike; the ride of 2.078 h still gets
// the middle advice.
const QString longFuelling = u"Ab dieser Dauer zählt Verpflegung: 60–90 g Kohlenhydrate pro Stunde (Malto + "
                             u"Fructose), dazu je nach Wetter 0,5–0,8 l Flüssigkeit pro Stunde — nicht erst "
                             u"trinken, wenn der Durst kommt."_s;
// Expected here when the list of points is empty.
const QString noSupply = u"Entlang der Route sind in OpenStreetMap keine Trinkstellen oder Supermärkte "
                         u"eingetragen — nimm genug mit oder plane einen Abstecher."_s;
// Zero ascent is the plainest flat case. The terrain sentence goes by metres climbed per km: below
// 4 is flat, from 4 wavy, from 10 hilly.
const QString flatNoClimb =
    u"Mit 0 Höhenmetern ist die Strecke flach — gut für gleichmäßiges Tempo und Zone-2-Arbeit."_s;

// Durations worked out by hand: running pace p = clamp(0.09 × m/km + 6, 5, 9) min/km, cycling
// speed v = clamp(27 − 0.55 × m/km, 14, 30) km/h.
TEST(AnalyzeRoute, SentencesForTimeTerrainFuellingAndSupply) {
    struct Case {
        const char *what;
        QString sport;
        double km;
        double ascent;
        QList<RoutePoi> pois;
        // Without the separating spaces; the comparison below joins them into one text.
        QStringList sentences;
    };
    // Two cases in full. 22 flat km at 6 min/km take 132 min, exactly 2.2 h; halfway is km 11, the
    // water at 10 and 12 is equally far from it, and 12 is named. The 70 km ride climbs 30 m/km,
    // so 27 − 16.5 = 10.5 km/h is raised to 14 and takes 5 h; halfway is km 35, and the water at
    // 34.6 is named although the supply sentence lists just the first three water points. The
    // search for a refill stop therefore needs the full list, not the shortened one.
    const Case cases[] = {
        {"0 km: no climbing density, 0 min", u"Laufen"_s, 0.0, 0.0, {},
         {u"Laufend bist du auf den 0,0 km etwa 0 min unterwegs."_s, flatNoClimb, shortFuelling, noSupply}},
        {"hilly run under an hour: 7.35 min/km × 8 km = 58.8 min", u"Laufen"_s, 8.0, 120.0, {},
         {u"Laufend bist du auf den 8,0 km etwa 59 min unterwegs."_s,
          u"120 Höhenmeter auf dieser Distanz sind ordentlich bergig — plane Gehpausen an den steilsten Rampen "
          u"bewusst ein."_s,
          shortFuelling, noSupply}},
        {"pace capped at 9 min/km: 50 m/km, 5 km = 45 min", u"Laufen"_s, 5.0, 250.0, {},
         {u"Laufend bist du auf den 5,0 km etwa 45 min unterwegs."_s,
          u"250 Höhenmeter auf dieser Distanz sind ordentlich bergig — plane Gehpausen an den steilsten Rampen "
          u"bewusst ein."_s,
          shortFuelling, noSupply}},
        {"59.76 min carry into a full hour", u"Laufen"_s, 9.96, 0.0, {},
         {u"Laufend bist du auf den 10,0 km etwa 1:00 h unterwegs."_s, flatNoClimb, shortFuelling, noSupply}},
        {"4 m/km is already wavy: 6.36 min/km = 1.06 h; shops only", u"Laufen"_s, 10.0, 40.0, {shop(0.6)},
         {u"Laufend bist du auf den 10,0 km etwa 1:04 h unterwegs."_s,
          u"40 Höhenmeter sind spürbar wellig: am Berg Tempo rausnehmen, oben nicht sofort drücken — die "
          u"Herzfrequenz dankt es."_s,
          shortFuelling, u"Nachschub unterwegs: Einkaufen bei km 1."_s}},
        {"10 m/km is already hilly: 6.9 min/km = 1.15 h", u"Laufen"_s, 10.0, 100.0, {},
         {u"Laufend bist du auf den 10,0 km etwa 1:09 h unterwegs."_s,
          u"100 Höhenmeter auf dieser Distanz sind ordentlich bergig — plane Gehpausen an den steilsten Rampen "
          u"bewusst ein."_s,
          runFuelling, noSupply}},
        {"any other sport runs; exactly 1.1 h takes carbohydrates", u"Triathlon"_s, 11.0, 0.0, {},
         {u"Laufend bist du auf den 11,0 km etwa 1:06 h unterwegs."_s, flatNoClimb, runFuelling, noSupply}},
        {"1.5 h run; water only, the first three; fuel stations not counted", u"Laufen"_s, 15.0, 0.0,
         {water(2.4), fuel(5.0), water(7.5), water(12.6), water(14.0)},
         {u"Laufend bist du auf den 15,0 km etwa 1:30 h unterwegs."_s, flatNoClimb, runFuelling,
          u"Nachschub unterwegs: Trinkwasser bei km 2, km 8, km 13."_s}},
        {"exactly 2.2 h; refill at 10 and 12 both 1 km from halfway, the later wins", u"Laufen"_s, 22.0, 0.0,
         {shop(3.5), water(5.0), water(10.0), fuel(11.0), water(12.0), shop(20.2)},
         {u"Laufend bist du auf den 22,0 km etwa 2:12 h unterwegs."_s, flatNoClimb, longFuelling,
          u"Nachschub unterwegs: Trinkwasser bei km 5, km 10, km 12 · Einkaufen bei km 4, km 20."_s,
          u"Guter Nachfüllstopp: die Trinkstelle bei km 12."_s}},
        {"flat ride: 25.98 km/h, 2.078 h", u"Rad"_s, 54.0, 100.0, {},
         {u"Mit dem Rad brauchst du für die 54,0 km realistisch etwa 2:05 h."_s,
          u"Mit 100 Höhenmetern ist die Strecke flach — gut für gleichmäßiges Tempo und Zone-2-Arbeit."_s,
          rideFuelling, noSupply}},
        {"wavy ride: 23.7 km/h, 1.688 h; no refill stop under 2.2 h", u"Rad"_s, 40.0, 240.0, {water(3.0)},
         {u"Mit dem Rad brauchst du für die 40,0 km realistisch etwa 1:41 h."_s,
          u"240 Höhenmeter sind spürbar wellig: Anstiege sitzend mit ruhiger Trittfrequenz fahren — die "
          u"Herzfrequenz dankt es."_s,
          rideFuelling, u"Nachschub unterwegs: Trinkwasser bei km 3."_s}},
        {"hilly ride at the 14 km/h floor: 5 h; refill from beyond the first three", u"Rad"_s, 70.0, 2100.0,
         {water(5.0), water(10.0), water(15.0), water(34.6), shop(50.0), shop(51.0), shop(52.0), shop(60.0)},
         {u"Mit dem Rad brauchst du für die 70,0 km realistisch etwa 5:00 h."_s,
          u"2100 Höhenmeter auf dieser Distanz sind ordentlich bergig — kleine Übersetzung nutzen und die "
          u"Abfahrten zum Essen verwenden."_s,
          longFuelling,
          u"Nachschub unterwegs: Trinkwasser bei km 5, km 10, km 15 · Einkaufen bei km 50, km 51, km 52."_s,
          u"Guter Nachfüllstopp: die Trinkstelle bei km 35."_s}},
        {"long ride without water: no refill stop", u"Rad"_s, 60.0, 0.0, {shop(30.0)},
         {u"Mit dem Rad brauchst du für die 60,0 km realistisch etwa 2:13 h."_s, flatNoClimb, longFuelling,
          u"Nachschub unterwegs: Einkaufen bei km 30."_s}},
        {"halves round away from zero: 7.25 km, 12.5 m; 26.05 km/h = 16.7 min", u"Rad"_s, 7.25, 12.5, {},
         {u"Mit dem Rad brauchst du für die 7,3 km realistisch etwa 17 min."_s,
          u"Mit 13 Höhenmetern ist die Strecke flach — gut für gleichmäßiges Tempo und Zone-2-Arbeit."_s,
          shortFuelling, noSupply}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        ImportedRoute route;
        route.km = c.km;
        route.ascent = c.ascent;
        // Compares the complete text, so an extra sentence or a changed order fails as well as a
        // wrong word.
        EXPECT_EQ(analyzeRoute(route, c.sport, c.pois), c.sentences.join(u' '));
    }
}

// "keine Trinkstellen oder Supermärkte" once stood beside "konnten nicht geladen werden".
TEST(AnalyzeRoute, SupplyThatWasNotLoadedIsNotReadAsNoneThere) {
    ImportedRoute route;
    route.km = 10.0;
    const QString none = analyzeRoute(route, u"Laufen"_s, QList<RoutePoi>{});
    EXPECT_TRUE(none.contains(u"keine Trinkstellen oder Supermärkte"_s)) << none.toStdString();
    const QString notLoaded = analyzeRoute(route, u"Laufen"_s, std::nullopt);
    EXPECT_FALSE(notLoaded.contains(u"Trinkstellen"_s)) << notLoaded.toStdString();
    EXPECT_FALSE(notLoaded.contains(u"Nachschub"_s)) << notLoaded.toStdString();
    EXPECT_TRUE(notLoaded.startsWith(u"Laufend bist du auf den 10,0 km etwa 1:00 h unterwegs."_s));
}

TEST(AnalyzeRoute, OneMetreOfClimbIsSingular) {
    const struct {
        double km;
        const char *terrain;
    } cases[] = {
        {10.0, "Mit 1 Höhenmeter ist die Strecke flach"},
        {0.2, "1 Höhenmeter ist spürbar wellig"},
        {0.1, "1 Höhenmeter auf dieser Distanz ist ordentlich bergig"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.km);
        ImportedRoute route;
        route.km = c.km;
        route.ascent = 1.0;
        const QString text = analyzeRoute(route, u"Laufen"_s, {});
        EXPECT_TRUE(text.contains(QString::fromUtf8(c.terrain))) << text.toStdString();
    }
}

// Converting a double beyond the range of qint64, or NaN, is undefined behaviour in C++ and often
// yields the smallest integer. That number must not turn up in the text; the rest of the wording
// is left open.
TEST(AnalyzeRoute, FiguresBeyondAnyIntegerStillReadAsNumbers) {
    for (const double ascent : {std::numeric_limits<double>::infinity(), 1e300, std::nan("")}) {
        SCOPED_TRACE(ascent);
        ImportedRoute route;
        route.km = 10;
        route.ascent = ascent;
        const QString text = analyzeRoute(route, u"Laufen"_s, {});
        EXPECT_FALSE(text.contains(u"-9223372036854775808"_s)) << text.toStdString();
    }
}

// Results stay within ±10^15, and NaN becomes 0. The bound lies below 2^53, about 9.007 × 10^15,
// up to which a double holds whole numbers exactly, so nothing is lost in the conversion. 1e15
// itself passes unchanged, while 1e300 is cut down to it.
TEST(RoundedWhole, RoundsHalfAwayFromZeroWithinTheExactRange) {
    const std::pair<double, qint64> cases[] = {
        {2.5, 3}, {-2.5, -3}, {0.49, 0}, {1e15, 1'000'000'000'000'000}, {1e300, 1'000'000'000'000'000},
        {-std::numeric_limits<double>::infinity(), -1'000'000'000'000'000}, {std::nan(""), 0},
    };
    for (const auto &[value, whole] : cases)
        EXPECT_EQ(roundedWhole(value), whole) << value;
}

} // namespace
} // namespace tw
