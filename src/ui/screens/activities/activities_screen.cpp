/*
 * Lays out the activity feed as a header above a column of cards and keeps it in step with the app
 * state. A change of profile or activities goes through rebuild, which throws the feed widget away
 * and makes header and first cards anew, while import progress and skipped files just rewrite
 * widgets inside the header. Further cards come from the scroll bar's signals, and built_ marks
 * how many of rows_ already have one. Pointers such as status_ and cards_ point into feed_, so
 * each rebuild must set them again.
 */
#include "ui/screens/activities/activities_screen.h"

#include "core/clock.h"
#include "platform/system_words.h"
#include "ui/app_context.h"
#include "ui/dialogs/manual_entry_dialog.h"
#include "ui/dialogs/skipped_files_dialog.h"
#include "ui/screens/activities/activity_detail_route.h"
#include "ui/screens/activities/activity_feed_card.h"
#include "ui/screens/progress/progress_routes.h"
#include "ui/screens/rewind/rewind_route.h"
#include "ui/screens/rewind/rewind_slides.h"
#include "ui/theme/text_style.h"
#include "ui/theme/tokens.h"
#include "ui/widgets/buttons.h"
#include "ui/widgets/cards.h"
#include "ui/widgets/flow_layout.h"
#include "ui/widgets/import_progress.h"

#include <QLabel>
#include <QPushButton>
#include <QScrollBar>
#include <QVBoxLayout>

namespace tw::ui {

namespace {

// Enough cards to fill a window; more follow while scrolling, once less than
// half a screen of built cards is left below the visible part.
constexpr int cardBatch = 12;
// Above this window width the cards also show minutes and load, and the
// header's buttons stand beside the heading rather than under it.
constexpr int narrowCardMaxWidth = 480;

QString emptyFeedText() {
    return QStringLiteral("Noch keine Einheiten. So kommen deine Trainings hierher:\n\n"
                          "Garmin: https://connect.garmin.com → Aktivität → „Original exportieren“ → Datei in ") +
           platform::importFolderWords() +
           QStringLiteral(" legen.\n"
                          "Polar: In den Einstellungen mit deinem Polar-Konto verbinden.\n"
                          "Ohne Uhr: Auf der Startseite Training als „Erledigt“ markieren oder oben „Eintragen“.");
}

} // namespace

// The stretch goes in first because rebuild inserts the feed at index 0, above it; the stretch
// then takes the spare height under a short feed. wide_ has to be set before rebuild, since header
// and cards are laid out by it.
ActivitiesScreen::ActivitiesScreen(AppContext &context, QWidget *parent) : ScreenPage(QString(), parent), context_(context) {
    setObjectName(QStringLiteral("activitiesScreen"));
    column()->addStretch(1);
    wide_ = window()->width() > narrowCardMaxWidth;
    profile_ = context_.state.demoProfile.listen([this](DemoProfile) { rebuild(); });
    activities_ = context_.state.importedActivities.listen([this](const ActivityList &) { rebuild(); });
    progress_ = context_.state.importProgress.listen([this](const auto &) { updateStatus(); });
    skippedFiles_ = context_.state.skippedFiles.listen([this](const auto &) { updateSkipped(); });
    // A new batch changes the scroll range once it is laid out, so rangeChanged checks again and
    // batches follow until half a screen is in reserve or the rows run out. A tall window fills
    // this way without any scrolling.
    connect(verticalScrollBar(), &QScrollBar::rangeChanged, this, &ActivitiesScreen::growIfNearEnd);
    connect(verticalScrollBar(), &QScrollBar::valueChanged, this, &ActivitiesScreen::growIfNearEnd);
    rebuild();
}

// Rows are read first because the header already shows their number. Deleting feed_ takes its
// labels, buttons and cards with it; on the first call it is null, which delete accepts. A feed
// grown to 36 cards starts again with the first 12.
void ActivitiesScreen::rebuild() {
    rows_ = FeedRows(context_.state, context_.clock.now());
    delete feed_;
    built_ = 0;
    // Null stands for an empty feed and keeps growIfNearEnd from adding cards to a layout deleted
    // with feed_.
    cards_ = nullptr;

    feed_ = new QWidget;
    feed_->setMaximumWidth(ActivityCard::maxWidth);
    auto *layout = new QVBoxLayout(feed_);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(16);
    if (rows_.isEmpty()) {
        layout->addWidget(header(false));
        auto *text = new QLabel(emptyFeedText());
        text->setObjectName(QStringLiteral("emptyFeedText"));
        text->setWordWrap(true);
        bodyStyle().in(role::ink2).applyTo(text);
        layout->addWidget(new RCard(text));
    } else {
        layout->addWidget(header(true));
        cards_ = new QVBoxLayout;
        cards_->setSpacing(12);
        layout->addLayout(cards_);
        buildMoreCards();
    }
    column()->insertWidget(0, feed_);
}

QWidget *ActivitiesScreen::header(bool withCount) {
    auto *bar = new QWidget;
    header_ = new QBoxLayout(wide_ ? QBoxLayout::LeftToRight : QBoxLayout::TopToBottom, bar);
    header_->setContentsMargins(0, 0, 0, 0);
    header_->setSpacing(12);
    auto *titles = new QVBoxLayout;
    titles->setSpacing(4);
    titles->addWidget(screenTitle(QStringLiteral("Aktivitäten")));
    withCount_ = withCount;
    status_ = new QLabel;
    status_->setObjectName(QStringLiteral("feedCount"));
    bodyStyle().in(role::muted).applyTo(status_);
    skipped_ = textButton(QString(), true);
    skipped_->setObjectName(QStringLiteral("skippedFilesButton"));
    connect(skipped_, &QPushButton::clicked, this,
            [this] { showSkippedFilesDialog(this, *context_.state.skippedFiles.get()); });
    auto *importLine = new QWidget;
    auto *importFlow = new FlowLayout(8, importLine);
    importFlow->setContentsMargins(0, 0, 0, 0);
    importFlow->addWidget(status_);
    importFlow->addWidget(skipped_);
    titles->addWidget(importLine);
    importBar_ = new ImportProgressBar;
    importBar_->setMaximumWidth(240);
    titles->addWidget(importBar_);
    // Both calls write to widgets made above, and the first also reads withCount_, so they come
    // after all of these. They give a header made in the middle of an import its right text at
    // once.
    updateStatus();
    updateSkipped();
    header_->addLayout(titles, 1);

    auto *entry = outlinedButton(QStringLiteral("Eintragen"));
    entry->setObjectName(QStringLiteral("manualEntryButton"));
    connect(entry, &QPushButton::clicked, this, [this] { showManualEntryDialog(this, context_); });
    auto *rewind = outlinedButton(QStringLiteral("Rewind %1").arg(rewindYear(context_.clock.now().date())));
    rewind->setObjectName(QStringLiteral("rewindButton"));
    connect(rewind, &QPushButton::clicked, this, [this] { openRewind(this, context_); });
    auto *form = outlinedButton(QStringLiteral("Form"));
    form->setObjectName(QStringLiteral("formButton"));
    connect(form, &QPushButton::clicked, this, [this] { openForm(this, context_); });
    auto *bests = outlinedButton(QStringLiteral("Bestleistungen"));
    bests->setObjectName(QStringLiteral("bestsButton"));
    connect(bests, &QPushButton::clicked, this, [this] { openBests(this, context_); });
    auto *buttons = new QWidget;
    auto *flow = new FlowLayout(8, buttons);
    flow->setContentsMargins(0, 0, 0, 0);
    for (QPushButton *button : {entry, rewind, form, bests})
        flow->addWidget(button);
    header_->addWidget(buttons);
    return bar;
}

// Progress takes the label over from the count. On an empty feed withCount_ is false, so the label
// shows during an import and is hidden afterwards, its last text still in it.
void ActivitiesScreen::updateStatus() {
    const auto progress = context_.state.importProgress.get();
    importBar_->follow(progress);
    if (progress)
        status_->setText(importProgressText(*progress));
    else if (withCount_)
        status_->setText(feedCountText(context_.state, rows_.size()));
    status_->setVisible(progress || withCount_);
}

void ActivitiesScreen::updateSkipped() {
    const qsizetype count = context_.state.skippedFiles.get()->size();
    skipped_->setText(skippedFilesText(count));
    skipped_->setVisible(count > 0);
}

void ActivitiesScreen::buildMoreCards() {
    // With 30 rows, successive calls stop at 12, 24 and 30, and a further one adds nothing. cards_
    // must be set before the call.
    const qsizetype end = std::min(rows_.size(), built_ + cardBatch);
    for (; built_ < end; ++built_) {
        auto *card = new ActivityCard(rows_.at(built_), wide_);
        connect(card, &ActivityCard::opened, this,
                [this](const ActivityRow &row) { openActivityDetail(this, context_, row); });
        cards_->addWidget(card);
    }
}

// Maximum minus value is the height still hidden below the view. With a viewport 800 pixels high,
// the next batch comes when fewer than 400 are left.
void ActivitiesScreen::growIfNearEnd() {
    const QScrollBar *bar = verticalScrollBar();
    if (cards_ && built_ < rows_.size() && bar->maximum() - bar->value() < viewport()->height() / 2)
        buildMoreCards();
}

void ActivitiesScreen::resizeEvent(QResizeEvent *event) {
    ScreenPage::resizeEvent(event);
    followWindowWidth();
}

// The constructor may have measured another window than the one the screen ends up in, and that
// change need not resize the screen, so the width is checked again here.
void ActivitiesScreen::showEvent(QShowEvent *event) {
    ScreenPage::showEvent(event);
    followWindowWidth();
}

// A width of 480 counts as narrow, 481 as wide. The early return spares header and cards a new
// layout while a resize stays on one side of that limit.
void ActivitiesScreen::followWindowWidth() {
    const bool wide = window()->width() > narrowCardMaxWidth;
    if (wide == wide_)
        return;
    wide_ = wide;
    header_->setDirection(wide_ ? QBoxLayout::LeftToRight : QBoxLayout::TopToBottom);
    // The cards sit in a nested layout but are children of feed_, so the search finds those of all
    // batches so far.
    for (auto *card : feed_->findChildren<ActivityCard *>())
        card->setWide(wide_);
}

} // namespace tw::ui
