/*
 * Checks that the summary card re-reads its two counts whenever the imported lists in the state
 * are set, and that the activities screen contains such a card.
 */
#include "ui/screens/import_summary_card.h"
#include "ui/screens/screen_factory.h"
#include "ui/widgets/cards.h"
#include "widget_fixture.h"

#include <gtest/gtest.h>

namespace tw::ui {
namespace {

TEST(ImportSummaryCard, CountsWhatTheImportBroughtInAsItArrives) {
    test::UiFixture f;
    ImportSummaryCard card(f.state);
    EXPECT_EQ(card.activitiesText(), QStringLiteral("0 Aktivitäten"));
    EXPECT_EQ(card.routesText(), QStringLiteral("0 Routen"));

    f.state.importedActivities.set(makeShared<QList<ImportedActivity>>(QList<ImportedActivity>(1)));
    f.state.importedRoutes.set(makeShared<QList<ImportedRoute>>(QList<ImportedRoute>(3)));
    EXPECT_EQ(card.activitiesText(), QStringLiteral("1 Aktivität"));
    EXPECT_EQ(card.routesText(), QStringLiteral("3 Routen"));
    // No event loop runs here, so rows given up through deleteLater() would still be found as
    // children until their deletion events are delivered by hand.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(card.findChildren<InfoRow *>().size(), 2); // old rows replaced, not added to
}

TEST(ImportSummaryCard, ShownOnTheActivitiesDestination) {
    test::UiFixture f;
    std::unique_ptr<QWidget> screen(createScreen(ScreenId::activities, f.context));
    EXPECT_NE(screen->findChild<ImportSummaryCard *>(), nullptr);
}

} // namespace
} // namespace tw::ui
