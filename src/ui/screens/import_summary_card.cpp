/*
 * Shows how many activities and routes the state holds as imported. The constructor builds a card
 * around an inner widget and listens to both lists; a change in either runs refresh(), which
 * replaces both rows with newly counted ones.
 */
#include "ui/screens/import_summary_card.h"

#include "core/app_state.h"
#include "ui/widgets/cards.h"

#include <QVBoxLayout>

namespace tw::ui {

namespace {
QString counted(qsizetype n, const char *one, const char *many) {
    // Only exactly 1 takes the singular: 0 gives "0 Routen", 1 gives "1 Route". The words are
    // decoded as UTF-8, which their umlauts need.
    return QStringLiteral("%1 %2").arg(n).arg(QString::fromUtf8(n == 1 ? one : many));
}
} // namespace

ImportSummaryCard::ImportSummaryCard(AppState &state, QWidget *parent)
    : QWidget(parent), state_(state), rows_(new QWidget) {
    setObjectName(QStringLiteral("importSummary"));
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    auto *card = new RCard(nullptr, 16);
    card->body()->addWidget(new CardLabel(QStringLiteral("Import-Ordner")));
    card->body()->addSpacing(6);
    card->body()->addWidget(rows_);
    layout->addWidget(card);
    // refresh() adds its rows to this layout, so it has to be in place before the first call
    // below.
    new QVBoxLayout(rows_);
    rows_->layout()->setContentsMargins(0, 0, 0, 0);
    rows_->layout()->setSpacing(0);
    activities_ = state_.importedActivities.listen([this](const auto &) { refresh(); });
    routes_ = state_.importedRoutes.listen([this](const auto &) { refresh(); });
    refresh();
}

QString ImportSummaryCard::activitiesText() const {
    return counted(state_.importedActivities.get()->size(), "Aktivität", "Aktivitäten");
}

QString ImportSummaryCard::routesText() const {
    return counted(state_.importedRoutes.get()->size(), "Route", "Routen");
}

void ImportSummaryCard::refresh() {
    // deleteLater() keeps the old rows alive until control is back in the event loop, so they
    // briefly exist beside the new ones. A second refresh before then finds them again, but each
    // is still deleted only once.
    for (auto *row : rows_->findChildren<InfoRow *>(QString(), Qt::FindDirectChildrenOnly))
        row->deleteLater();
    rows_->layout()->addWidget(new InfoRow(QStringLiteral("Training"), activitiesText(), true));
    rows_->layout()->addWidget(new InfoRow(QStringLiteral("Routen"), routesText()));
}

} // namespace tw::ui
