#include "ui/screens/plan/racepacing_screen.h"
#include "ui/widgets/cards.h"
#include "widget_fixture.h"

#include <QLabel>

#include <gtest/gtest.h>

namespace tw::ui {
namespace {

QStringList rowLabels(const QWidget &screen) { return test::visibleTexts(screen, QStringLiteral("infoRowLabel")); }

QStringList texts(std::initializer_list<const char *> items) {
    QStringList out;
    for (const char *item : items)
        out << QString::fromUtf8(item);
    return out;
}

QString subtitle(const QWidget &screen) { return test::visibleText(screen, QStringLiteral("racepacingSubtitle")); }

TEST(RacepacingScreen, DuathlonPlanForJoris) {
    test::UiFixture f;
    f.state.demoProfile.set(DemoProfile::joris);
    RacepacingScreen screen(f.context);
    EXPECT_EQ(subtitle(screen), QStringLiteral("Duathlon Standard (10 km Lauf · 40 km Rad · 5 km Lauf)"));
    EXPECT_EQ(rowLabels(screen),
              texts({"SICHER", "REALISTISCH", "OPTIMISTISCH", "LAUF 1", "RAD", "LAUF 2", "WECHSEL", "VORHER", "RAD",
                     "LAUF 2"}));
    const QStringList values = test::visibleTexts(screen, QStringLiteral("infoRowValue"));
    ASSERT_EQ(values.size(), 10);
    EXPECT_TRUE(values[3].contains(QStringLiteral("„Ich könnte schneller.\" Genau richtig."))) << values[3].toStdString();
    // The first row of each card has no line above it.
    const auto rows = screen.findChildren<InfoRow *>();
    EXPECT_EQ(std::count_if(rows.begin(), rows.end(), [](InfoRow *r) { return r->isFirst(); }), 3);
}

TEST(RacepacingScreen, MarathonExampleForEveryoneElseWithTheRemarkForARealProfile) {
    test::UiFixture f;
    f.state.userSport.set(QStringLiteral("Rennrad"));
    RacepacingScreen screen(f.context);
    EXPECT_EQ(subtitle(screen), QStringLiteral("Marathon (42,195 km) · Beispiel-Szenario — dein persönliches Pacing "
                                               "entsteht aus deinen Bestzeiten"));
    EXPECT_EQ(rowLabels(screen).mid(3, 3), texts({"START", "MITTE", "AB KM 30"}));

    f.state.demoProfile.set(DemoProfile::joris); // follows the persona while shown
    EXPECT_TRUE(subtitle(screen).startsWith(QStringLiteral("Duathlon Standard")));
    EXPECT_EQ(rowLabels(screen).size(), 10);
}

} // namespace
} // namespace tw::ui
