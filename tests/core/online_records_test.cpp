/*
 * Checks the texts derived from weather and sleep records. Clothing advice starts with a garment
 * chosen by temperature and sport, then appends phrases for rain, wind and heat where they apply.
 * The cases sit close to the thresholds, so moving a limit or changing a comparison shows up here.
 */
#include "core/records/online_records.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace tw {
namespace {

// The parameters are not in member order: wind comes last here but directly after the temperature
// in WeatherInfo.
WeatherInfo weather(double tempC, double precipMm, int code, double windKmh) {
    return WeatherInfo{u"Wuppertal"_s, tempC, windKmh, precipMm, code};
}

// Each band includes its lower limit: 7.9 still belongs to the band from 2, while 8.0 opens the
// next. Dry weather with 10 km/h wind keeps the extra phrases out of the comparison.
TEST(ClothingAdviceTest, GarmentByTemperatureBandAndSport) {
    struct Case {
        double tempC;
        bool bike;
        const char *expected;
    } cases[] = {
        {1.5, true, "Winterjacke, lange Tight, Überschuhe, dicke Handschuhe"},
        {1.5, false, "Lange Tight, Longsleeve + Jacke, Mütze, Handschuhe"},
        {2.0, true, "Lange Tight, Langarmtrikot + Weste, Handschuhe"},
        {7.9, false, "Lange Tight, Longsleeve, dünne Handschuhe"},
        {8.0, true, "Kurz + Beinlinge und Armlinge, Weste einpacken"},
        {13.9, false, "Shorts + Longsleeve oder T-Shirt mit Armlingen"},
        {14.0, true, "Kurz/kurz — nach 10 Minuten passt es"},
        {19.9, false, "Kurz/kurz — nach 10 Minuten passt es"},
        {20.0, false, "So wenig wie möglich, hell, Sonnencreme"},
        {-12.0, false, "Lange Tight, Longsleeve + Jacke, Mütze, Handschuhe"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(weather(c.tempC, 0, 0, 10).clothingAdvice(c.bike), QString::fromUtf8(c.expected))
            << c.tempC << " bike " << c.bike;
}

TEST(ClothingAdviceTest, RainWindAndHeatPhrasesFollowInOrder) {
    EXPECT_EQ(weather(26, 0, 0, 10).clothingAdvice(false),
              u"So wenig wie möglich, hell, Sonnencreme · +500 ml/h trinken, früh starten"_s);
    // Rain comes before wind. The rain phrase depends on the sport: a jacket on the bike, a peaked
    // cap on the run.
    EXPECT_EQ(weather(12, 0, 61, 30).clothingAdvice(true),
              u"Kurz + Beinlinge und Armlinge, Weste einpacken · Regenjacke mit · windige Strecke: Windweste"_s);
    EXPECT_EQ(weather(12, 0.5, 0, 25).clothingAdvice(false),
              u"Shorts + Longsleeve oder T-Shirt mit Armlingen · Schirmmütze gegen Regen"_s);
    // Wind counts from above 25, so 25.1 adds the vest while 25 in the case before does not. At
    // 24.9 degrees the drinking advice is still missing.
    EXPECT_EQ(weather(24.9, 0, 0, 25.1).clothingAdvice(false),
              u"So wenig wie möglich, hell, Sonnencreme · windige Strecke: Windweste"_s);
}

// Either sign is enough. An amount of 0.1 mm is still dry and 0.2 mm is rain, and codes 51 to 82
// count at both ends even without a measured amount. The advice has to agree with rainExpected()
// in each case.
TEST(ClothingAdviceTest, RainFromPrecipitationAboveATenthOrADrizzleToShowerCode) {
    struct Case {
        double precipMm;
        int code;
        bool rain;
    } cases[] = {
        {0.1, 3, false}, {0.2, 3, true}, {0.0, 50, false}, {0.0, 51, true},
        {0.0, 53, true}, {0.0, 82, true}, {0.0, 83, false}, {0.0, 95, false},
    };
    for (const Case &c : cases) {
        const WeatherInfo w = weather(15, c.precipMm, c.code, 0);
        EXPECT_EQ(w.rainExpected(), c.rain) << c.precipMm << " mm, code " << c.code;
        EXPECT_EQ(w.clothingAdvice(false).contains(u"Schirmmütze gegen Regen"_s), c.rain);
    }
}

// Minutes are split by 60, so 435 gives 7 h 15 min, and zero minutes are still written out. The
// second member does not affect the label.
TEST(SleepInfoTest, DurationLabelInWholeHoursAndRemainingMinutes) {
    EXPECT_EQ((SleepInfo{435, {}}.durationLabel()), u"7 h 15 min"_s);
    EXPECT_EQ((SleepInfo{420, 80}.durationLabel()), u"7 h 0 min"_s);
    EXPECT_EQ((SleepInfo{60, {}}.durationLabel()), u"1 h 0 min"_s);
    EXPECT_EQ((SleepInfo{419, {}}.durationLabel()), u"6 h 59 min"_s);
}

} // namespace
} // namespace tw
