/*
 * Lets the user pick two activities and compares their key numbers. Everything below the subtitle
 * lives in body_, which rebuild discards and makes anew whenever the persona, the activity list,
 * the sport or a picked entry changes. What survives a rebuild is the choice in sport_, indexA_
 * and indexB_. Each rebuild first settles the offer, which may reset that choice, and then feeds
 * the same offer to the pickers and the comparison.
 */
#include "ui/screens/activities/compare_screen.h"

#include "core/clock.h"
#include "training/duel_choice.h"
#include "ui/app_context.h"
#include "ui/screens/activities/activity_display.h"
#include "ui/screens/activities/activity_feed_rows.h"
#include "ui/screens/activities/compare_delta.h"
#include "ui/theme/text_style.h"
#include "ui/theme/tokens.h"
#include "ui/widgets/cards.h"
#include "ui/widgets/segmented_toggle.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

#include <algorithm>

namespace tw::ui {

namespace {

constexpr int columnMaxWidth = 760;
constexpr int pickerMinimumCharacters = 8; // two pickers side by side still fit a narrow window

// Clamps an index that was chosen for a longer list: index 4 with 3 candidates gives the last one,
// at 2. The list must not be empty, as the upper bound would then be -1. The result refers into
// the list, which has to outlive it.
const DemoActivity &at(const QList<DemoActivity> &candidates, int index) {
    return candidates[std::clamp<qsizetype>(index, 0, candidates.size() - 1)];
}

// An average of 0 means there is no heart rate to show, hence the dash.
QString heartRateText(int avgHr) { return avgHr > 0 ? QStringLiteral("%1 bpm").arg(avgHr) : QStringLiteral("—"); }

} // namespace

QList<DemoActivity> compareCandidates(DemoProfile profile) {
    QList<DemoActivity> runs = DemoData::of(profile).activities();
    runs.removeIf([](const DemoActivity &a) { return a.sport != QLatin1String("laufen"); });
    return runs;
}

CompareScreen::CompareScreen(AppContext &context, QWidget *parent)
    : ScreenPage(QStringLiteral("Vergleich"), parent), context_(context) {
    setObjectName(QStringLiteral("compareScreen"));
    column()->parentWidget()->setMaximumWidth(columnMaxWidth);
    subtitle_ = new QLabel;
    subtitle_->setObjectName(QStringLiteral("compareSubtitle"));
    subtitle_->setWordWrap(true);
    bodyStyle().in(role::muted).applyTo(subtitle_);
    column()->addWidget(subtitle_);
    // Has to stay the last item of the column, because rebuild inserts the body directly before
    // the last item.
    column()->addStretch(1);
    persona_ = context.state.demoProfile.listen([this](DemoProfile) { rebuild(); });
    activities_ = context.state.importedActivities.listen([this](const auto &) { rebuild(); });
    rebuild();
}

// Keeps the current duel while its sport is still on offer, and otherwise starts one in the newest
// duel sport or, failing that, the first of the list. The list must therefore not be empty;
// rebuild calls this only when it is not.
CompareScreen::Offer CompareScreen::ownOffer(const QStringList &sports) {
    const auto activities = context_.state.importedActivities.get();
    if (!sports.contains(sport_))
        startDuel(newestDuelSport(*activities).value_or(sports.first()));
    const QDateTime now = context_.clock.now();
    Offer offer;
    // Texts and records are appended in step, so one picker index addresses both lists. startDuel
    // chooses its indexes from the same candidate list, which is why they fit the order built
    // here.
    for (const ImportedActivity &activity : duelCandidates(*activities, sport_)) {
        DemoActivity shown = importedRow(activity, now, context_.state.userHrMax.get()).activity;
        offer.entries.append(shown.title + QStringLiteral(" · ") + sportName(shown.sport) + QStringLiteral(" · ") +
                             dayText(activity.startedAt.date(), now.date()));
        offer.shown.append(std::move(shown));
    }
    return offer;
}

CompareScreen::Offer CompareScreen::exampleOffer() const {
    Offer offer{compareCandidates(context_.state.demoProfile.get()), {}};
    for (const DemoActivity &run : offer.shown)
        offer.entries.append(run.title + QStringLiteral(" · ") + sportAndAgo(run));
    return offer;
}

// Side A begins with the first candidate and B with the partner found for it; without a partner B
// falls back to the first candidate as well.
void CompareScreen::startDuel(const QString &sport) {
    sport_ = sport;
    indexA_ = 0;
    indexB_ = static_cast<int>(
        duelPartner(duelCandidates(*context_.state.importedActivities.get(), sport), 0).value_or(0));
}

void CompareScreen::rebuild() {
    if (body_) {
        // The choice that led here may come from a picker inside the old body.
        body_->hide();
        // Losing its parent also takes the old body out of the column's layout, so count() further
        // down no longer includes it. Deletion waits for the event loop, since a signal from one
        // of its widgets may still be running.
        body_->setParent(nullptr);
        body_->deleteLater();
    }
    // Stays empty for a demo user and for a real one without a sport to duel in; both then get the
    // examples.
    const QStringList sports =
        isRealUser(context_.state) ? duelSports(*context_.state.importedActivities.get()) : QStringList();
    const bool own = !sports.isEmpty();
    // comparison() takes an empty sport_ as the sign that examples are shown.
    if (!own)
        sport_.clear();
    QString subtitle = QStringLiteral("Zwei Einheiten im direkten Duell");
    if (!own)
        subtitle += QStringLiteral(" · Beispieldaten");
    if (!own && isRealUser(context_.state))
        subtitle += QStringLiteral(" — deine eigenen Duelle folgen mit deiner Historie");
    subtitle_->setText(subtitle);

    // Must run before the widgets are built: ownOffer can change sport_ and both indexes, which
    // the toggle and the pickers read next.
    const Offer offer = own ? ownOffer(sports) : exampleOffer();
    body_ = new QWidget;
    auto *layout = new QVBoxLayout(body_);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(16);
    if (sports.size() > 1)
        layout->addWidget(sportChoice(sports), 0, Qt::AlignLeft);
    auto *pickers = new QHBoxLayout;
    pickers->setSpacing(16);
    pickers->addWidget(picker(QStringLiteral("Einheit A"), indexA_, offer.entries), 1);
    pickers->addWidget(picker(QStringLiteral("Einheit B"), indexB_, offer.entries), 1);
    layout->addLayout(pickers);
    // at() needs at least one candidate, so an empty offer shows its pickers without a comparison.
    if (!offer.shown.isEmpty())
        layout->addWidget(comparison(at(offer.shown, indexA_), at(offer.shown, indexB_)));
    column()->insertWidget(column()->count() - 1, body_); // above the closing stretch
    body_->show(); // at once, not a frame later: the choice that rebuilt it is answered now
}

QWidget *CompareScreen::sportChoice(const QStringList &sports) {
    QStringList names;
    for (const QString &sport : sports)
        names.append(sportName(sport));
    // A sport that is not in the list gives -1, which is raised to the first segment.
    auto *choice = new SegmentedToggle(names, static_cast<int>(std::max<qsizetype>(sports.indexOf(sport_), 0)), 11.5);
    choice->setObjectName(QStringLiteral("compareSport"));
    choice->setAccessibleName(QStringLiteral("Sportart"));
    // The list is captured by value because the caller's copy is gone by the time of a click.
    // startDuel goes first, so that the rebuild already finds indexes that belong to the new
    // sport.
    connect(choice, &SegmentedToggle::chosenChanged, this, [this, sports](int chosen) {
        startDuel(sports.value(chosen));
        rebuild();
    });
    return choice;
}

// The connection below keeps a reference to the index after this call has returned, so callers
// must pass a member such as indexA_, not a local variable.
QWidget *CompareScreen::picker(const QString &label, int &index, const QStringList &entries) {
    auto *card = new RCard(nullptr, 16);
    card->body()->addWidget(new CardLabel(label));
    card->body()->addSpacing(8);
    auto *choice = new QComboBox;
    choice->setObjectName(label == QLatin1String("Einheit A") ? QStringLiteral("pickerA") : QStringLiteral("pickerB"));
    choice->setAccessibleName(label);
    choice->setFont(bodyStyle().font);
    // Long entries are cut with an ellipsis rather than widening the card.
    choice->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    choice->setMinimumContentsLength(pickerMinimumCharacters);
    choice->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    choice->addItems(entries);
    // Only the shown entry is clamped, the stored index stays as it is. at() clamps in the same
    // way, so picker and comparison agree on the activity.
    if (!entries.isEmpty())
        choice->setCurrentIndex(static_cast<int>(std::clamp<qsizetype>(index, 0, entries.size() - 1)));
    // activated reports choices made by the user and not changes made in code, so filling a picker
    // during a rebuild cannot set off another one.
    connect(choice, &QComboBox::activated, this, [this, &index](int chosen) {
        index = std::max(chosen, 0);
        rebuild();
    });
    card->body()->addWidget(choice);
    return card;
}

QWidget *CompareScreen::comparison(const DemoActivity &a, const DemoActivity &b) const {
    auto *card = new RCard(nullptr, 16);
    card->body()->addWidget(new CardLabel(QStringLiteral("Gegenüberstellung")));
    card->body()->addSpacing(6);
    // The pace row takes its label from A alone, which is enough because both sides share one
    // sport.
    const QList<std::tuple<QString, QString, QString>> rows{
        {QStringLiteral("Distanz"), kmText(a.km) + QStringLiteral(" km"), kmText(b.km) + QStringLiteral(" km")},
        {QStringLiteral("Dauer"), QStringLiteral("%1 min").arg(a.minutes), QStringLiteral("%1 min").arg(b.minutes)},
        {paceRowLabel(a.sport), a.paceLabel(), b.paceLabel()},
        {QStringLiteral("Ø Herzfrequenz"), heartRateText(a.avgHr), heartRateText(b.avgHr)},
        {QStringLiteral("Trainingslast"), QString::number(a.load), QString::number(b.load)},
    };
    bool first = true;
    for (const auto &[label, va, vb] : rows) {
        card->body()->addWidget(new CompareDelta(label, va, vb, first));
        first = false;
    }
    // The examples keep their fixed rule, where equal rates count for A; an athlete's own pair
    // is only told which ran lower when one did.
    const auto lower = sport_.isEmpty() ? std::optional(b.avgHr < a.avgHr ? DuelSide::b : DuelSide::a)
                                        : lowerHeartRate(a.avgHr, b.avgHr);
    if (!lower)
        return card;
    auto *verdict = new QLabel(
        QStringLiteral("Einheit %1 lief bei niedrigerer Herzfrequenz — bei ähnlicher Belastung ein gutes Zeichen für "
                       "deine aerobe Entwicklung.")
            .arg(*lower == DuelSide::b ? QStringLiteral("B") : QStringLiteral("A")));
    verdict->setObjectName(QStringLiteral("compareVerdict"));
    verdict->setWordWrap(true);
    bodyStyle().in(role::ink2).applyTo(verdict);
    card->body()->addSpacing(12);
    card->body()->addWidget(verdict);
    return card;
}

} // namespace tw::ui
