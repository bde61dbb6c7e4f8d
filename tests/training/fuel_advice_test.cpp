/*
 * Builds a planned day and a list of products in stock, passes them to fuelAdvice and compares its
 * German before, during and after texts. Two things feed the advice on a session's length: minutes
 * stated in the day's detail, or the nominal minutes of its kind when the detail is empty. The
 * helpers stock and adviceFor keep the tables short, while the test of stated minutes builds its
 * days by hand. The expected texts are written out in full, so a change of wording in the advice
 * has to be repeated here.
 */
#include "training/fuel_advice.h"

#include <gtest/gtest.h>

namespace tw {
namespace {

QStringList stock(std::initializer_list<const char *> products) {
    QStringList out;
    for (const char *p : products)
        out << QString::fromUtf8(p);
    return out;
}

// A day of the kind without stated minutes: the kind's nominal ones.
FuelAdvice adviceFor(bool bike, const QStringList &stock, WorkoutType type) {
    // Title and detail stay empty, so the cases differ just in bike, stock and kind.
    return fuelAdvice(bike, stock, PlannedDay{1, {}, {}, type});
}

const char *const emptyStock =
    "Vorrat leer: günstigste Lösung wäre Malto + Fructose als Rohpulver (~3 €/kg) — im Ausrüstung-Tab unter Vorrat "
    "anhaken, sobald besorgt";

// The limit is 75 minutes, inclusive: a brick with its nominal 75 gets fuel, while quality at 55
// and base at 50 get water whatever the stock holds.
TEST(FuelAdvice, DuringDependsOnLengthBikeAndStock) {
    struct Case {
        bool bike;
        QStringList stock;
        WorkoutType type;
        const char *during;
    };
    // The powder mix needs both Maltodextrin and Fructose. With Maltodextrin and Gels but no
    // Fructose the advice falls back to the gels.
    const Case cases[] = {
        {true, stock({"Maltodextrin", "Fructose", "Proteinpulver"}), WorkoutType::long_,
         "750 ml Mix: 60 g Malto + 30 g Fructose (2 Flaschen bei > 2 h)"},
        // A brick counts as a bike day: the bottle, no salt tablet.
        {true, stock({"Maltodextrin", "Fructose", "Elektrolyte / Salztabletten"}), WorkoutType::brick,
         "750 ml Mix: 60 g Malto + 30 g Fructose (2 Flaschen bei > 2 h)"},
        {false, stock({"Maltodextrin", "Fructose", "Elektrolyte / Salztabletten"}), WorkoutType::long_,
         "Softflask-Mix: 40 g Malto + 20 g Fructose + 1 Salztablette"},
        {false, stock({"Maltodextrin", "Fructose"}), WorkoutType::long_, "Softflask-Mix: 40 g Malto + 20 g Fructose"},
        {false, stock({"Maltodextrin", "Gels"}), WorkoutType::long_,
         "1 Gel alle 30 min — einfachste Lösung, aber teurer als Pulver"},
        {false, {}, WorkoutType::long_, emptyStock},
        {true, {}, WorkoutType::brick, emptyStock}, // 75 minutes is already fuelled
        {false, {}, WorkoutType::quality, "Nur Wasser — Einheit unter 75 min"},
        {true, stock({"Maltodextrin", "Fructose"}), WorkoutType::base, "Nur Wasser — Einheit unter 75 min"},
        {false, {}, WorkoutType::strength, "Nur Wasser — Einheit unter 75 min"},
        {false, {}, WorkoutType::rest, "Nur Wasser — Einheit unter 75 min"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(workoutTypeName(c.type).toStdString());
        EXPECT_EQ(adviceFor(c.bike, c.stock, c.type).during, QString::fromUtf8(c.during));
    }
}

// Stated minutes win in both directions: 70 turns a long ride, nominally 150, into a water-only
// session, and 90 lifts a base run, nominally 50, over the limit.
TEST(FuelAdvice, TheMinutesADayStatesCount) {
    const QStringList gels = stock({"Gels"});
    const PlannedDay shortRide{6, QStringLiteral("Lange Ausfahrt"), QStringLiteral("Rad 70 min · Zone 2"), WorkoutType::long_};
    EXPECT_EQ(fuelAdvice(true, gels, shortRide).during, QStringLiteral("Nur Wasser — Einheit unter 75 min"));
    const PlannedDay longRun{2, QStringLiteral("Dauerlauf"), QStringLiteral("90 min · Zone 2"), WorkoutType::base};
    EXPECT_EQ(fuelAdvice(false, gels, longRun).during,
              QStringLiteral("1 Gel alle 30 min — einfachste Lösung, aber teurer als Pulver"));
}

TEST(FuelAdvice, BeforeOnlyHardDaysNeedCarbs) {
    // Going through allWorkoutTypes covers kinds added later too; they are expected to be easy
    // unless this condition names them. The long day counts as easy here despite its length.
    for (WorkoutType type : allWorkoutTypes) {
        const bool hard = type == WorkoutType::quality || type == WorkoutType::brick;
        EXPECT_EQ(adviceFor(false, {}, type).before, hard ? QStringLiteral("60 g Kohlenhydrate, 2 h davor")
                                                           : QStringLiteral("Normale Mahlzeit reicht — Einheit ist locker"))
            << workoutTypeName(type).toStdString();
    }
}

TEST(FuelAdvice, AfterProteinAndCreatine) {
    // The extra parentheses keep the macro from splitting the braced value at its commas.
    // Comparing the whole struct pins the three texts together.
    EXPECT_EQ(adviceFor(true, stock({"Maltodextrin", "Fructose", "Proteinpulver"}), WorkoutType::long_),
              (FuelAdvice{QStringLiteral("Normale Mahlzeit reicht — Einheit ist locker"),
                          QStringLiteral("750 ml Mix: 60 g Malto + 30 g Fructose (2 Flaschen bei > 2 h)"),
                          QStringLiteral("30 g Protein innerhalb der ersten Stunde")}));
    EXPECT_EQ(adviceFor(false, stock({"Proteinpulver", "Creatin"}), WorkoutType::base).after,
              QStringLiteral("30 g Protein innerhalb der ersten Stunde · 5 g Creatin (täglich)"));
    // Creatine alone adds no hint to the meal advice.
    EXPECT_EQ(adviceFor(false, stock({"Creatin"}), WorkoutType::base).after,
              QStringLiteral("Proteinreiche Mahlzeit (30 g) — z. B. Quark mit Obst"));
}

} // namespace
} // namespace tw
