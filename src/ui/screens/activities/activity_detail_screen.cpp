/*
 * Builds the page for one activity from top to bottom, once, in the screen's constructor: header,
 * bests still held, key numbers, then heart rate and sections or a note in their place, and the
 * analysis. The cards come from free functions that turn the row into widgets without a parent;
 * the layout they are added to takes them over. No listener is registered here, so an open page
 * keeps what the state held when it was made.
 */
#include "ui/screens/activities/activity_detail_screen.h"

#include "core/clock.h"
#include "ui/app_context.h"
#include "ui/screens/activities/activity_display.h"
#include "ui/screens/progress/best_texts.h"
#include "ui/screens/progress/progress_sources.h"
#include "ui/screens/activities/split_row.h"
#include "ui/theme/text_style.h"
#include "ui/theme/tokens.h"
#include "ui/widgets/cards.h"
#include "ui/widgets/hr_chart.h"
#include "ui/widgets/sport_badge.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

#include <cmath>

namespace tw::ui {

namespace {

constexpr int columnMaxWidth = 760;
constexpr int badgeSize = 42;
constexpr int dividerHeight = 34;

// Non-negative remainder, so a clock that runs back cannot give negative sections.
int modulo(int a, int m) { return ((a % m) + m) % m; }

// The object name is for finding the label from outside and need not be unique: numbersCard gives
// its five values the same one, so a search by name has to expect several hits.
QLabel *text(const QString &content, const TextStyle &style, QPalette::ColorRole colour, const char *name) {
    auto *label = new QLabel(content);
    label->setObjectName(QLatin1String(name));
    style.in(colour).applyTo(label);
    return label;
}

QWidget *header(const ActivityRow &shown) {
    const DemoActivity &activity = shown.activity;
    auto *box = new QWidget;
    auto *row = new QHBoxLayout(box);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(14);
    row->addWidget(new SportBadge(sportIcon(activity.sport), badgeSize));
    auto *lines = new QVBoxLayout;
    lines->setSpacing(2);
    lines->addWidget(text(sportAndWhen(shown), interStyle(12), role::muted, "detailSportLine"));
    auto *title = text(activity.title, interStyle(19, std::nullopt, 800), role::ink, "detailTitle");
    title->setWordWrap(true);
    lines->addWidget(title);
    row->addLayout(lines, 1);
    return box;
}

// A plain widget paints no background of its own unless autoFillBackground is on. Taking the
// colour from a palette role lets the line follow a change of palette.
QWidget *divider() {
    auto *line = new QWidget;
    line->setFixedSize(1, dividerHeight);
    line->setAutoFillBackground(true);
    line->setBackgroundRole(role::line);
    return line;
}

// An average pulse of 0 means none is known and shows as a dash. The columns share the width
// equally, with a divider before each but the first.
QWidget *numbersCard(const DemoActivity &activity) {
    const QList<std::pair<QString, QString>> numbers{
        {kmText(activity.km), QStringLiteral("Kilometer")},
        {fmtDuration(activity.minutes), QStringLiteral("Dauer")},
        {activity.paceLabel(), QStringLiteral("Ø Tempo")},
        {activity.avgHr > 0 ? QString::number(activity.avgHr) : QStringLiteral("—"), QStringLiteral("Ø Puls")},
        {QString::number(activity.load), QStringLiteral("Last")},
    };
    auto *card = new RCard(nullptr, 16);
    card->setObjectName(QStringLiteral("numbersCard"));
    auto *row = new QHBoxLayout;
    row->setSpacing(0);
    for (qsizetype i = 0; i < numbers.size(); ++i) {
        if (i > 0)
            row->addWidget(divider(), 0, Qt::AlignVCenter);
        auto *column = new QVBoxLayout;
        column->setSpacing(2);
        auto *value = text(numbers[i].first, interStyle(16.5, std::nullopt, 800), role::ink, "numberValue");
        auto *caption = text(numbers[i].second, interStyle(10.5), role::muted, "numberLabel");
        for (auto *label : {value, caption}) {
            label->setAlignment(Qt::AlignHCenter);
            column->addWidget(label);
        }
        row->addLayout(column, 1);
    }
    card->body()->addLayout(row);
    return card;
}

// The all-time bests this activity still holds: "5 km in 19:42", "5 min mit 312,4 W".
QStringList heldBests(const ActivityRow &row, const ShownBests &bests) {
    // An unfilled best matches nothing. Source and start time must both agree, and a row without a
    // source is ruled out first, or it could claim the best of another such row that started at
    // the same moment.
    const auto holds = [&](const std::optional<ShownBest> &best) {
        return best && !row.source.isEmpty() && best->row.source == row.source && best->row.startedAt == row.startedAt;
    };
    QStringList held;
    // The index links a best to its name, so runs must keep the order bestDistanceName counts in,
    // as rides must for bestWindowName. The cast cuts off the fraction: 1182.9 reaches raceTime as
    // 1182.
    for (std::size_t i = 0; i < bests.runs.size(); ++i)
        if (holds(bests.runs[i]))
            held << QStringLiteral("%1 in %2").arg(bestDistanceName(i), raceTime(static_cast<int>(bests.runs[i]->value)));
    for (std::size_t i = 0; i < bests.rides.size(); ++i)
        if (holds(bests.rides[i]))
            held << QStringLiteral("%1 mit %2").arg(bestWindowName(i), wattsText(bests.rides[i]->value));
    return held;
}

QWidget *bestsCard(const QStringList &held) {
    auto *card = new RCard(nullptr, 16);
    card->setObjectName(QStringLiteral("heldBests"));
    auto *row = new QHBoxLayout;
    row->setSpacing(10);
    QLabel *mark = interStyle(11, Qt::white, 700).label(QStringLiteral("Bestleistung"), QStringLiteral("bestMark"));
    mark->setStyleSheet(QStringLiteral("background: %1; border-radius: 9px; padding: 2px 10px;").arg(fixed::good.name()));
    // Aligned to the top, the mark stays beside the first line when the list of bests wraps.
    row->addWidget(mark, 0, Qt::AlignTop);
    auto *list = text(held.join(QStringLiteral(" · ")), interStyle(13, std::nullopt, 600), role::ink, "heldBestsText");
    list->setWordWrap(true);
    row->addWidget(list, 1);
    card->body()->addLayout(row);
    return card;
}

QWidget *chartCard(const ActivityRow &row) {
    auto *card = new RCard(nullptr, 16);
    card->body()->addWidget(new CardLabel(QStringLiteral("Herzfrequenz-Verlauf")));
    card->body()->addSpacing(12);
    card->body()->addWidget(new HrChart(row.activity, row.hrSeries));
    return card;
}

// In place of a curve that would be made up: what was measured of the heart rate.
QWidget *noHeartRateCard(const DemoActivity &activity) {
    auto *card = new RCard(nullptr, 16);
    card->body()->addWidget(new CardLabel(QStringLiteral("Herzfrequenz-Verlauf")));
    card->body()->addSpacing(8);
    // The test is the same as in numbersCard, so a dash there goes with the text that no heart
    // rate was recorded.
    auto *note = text(activity.avgHr > 0 ? QStringLiteral("Für diese Einheit ist nur der Durchschnittspuls bekannt — "
                                                          "ein Verlauf wurde nicht aufgezeichnet.")
                                         : QStringLiteral("Für diese Einheit wurde keine Herzfrequenz aufgezeichnet."),
                      bodyStyle(), role::ink2, "noHeartRate");
    note->setWordWrap(true);
    card->body()->addWidget(note);
    return card;
}

QWidget *sectionsCard(const DemoActivity &activity) {
    auto *card = new RCard(nullptr, 16);
    card->body()->addWidget(new CardLabel(QStringLiteral("Abschnitte")));
    card->body()->addSpacing(6);
    bool first = true;
    for (const Split &split : splits(activity)) {
        card->body()->addWidget(new SplitRow(split.label, split.duration, split.fraction, first));
        first = false;
    }
    return card;
}

// Heading, effect and next step are fixed wording for whatever activity is shown; just the note
// and the load number come from it.
QWidget *analysisCard(const DemoActivity &activity) {
    auto *card = new RCard(nullptr, 16);
    card->body()->addWidget(new CardLabel(QStringLiteral("Deine Analyse")));
    card->body()->addSpacing(10);
    card->body()->addWidget(
        text(QStringLiteral("Stark gemacht."), interStyle(15, std::nullopt, 700), role::ink, "analysisHeading"));
    card->body()->addSpacing(4);
    auto *note = text(activity.note, bodyStyle(), role::ink2, "analysisNote");
    note->setWordWrap(true);
    card->body()->addWidget(note);
    card->body()->addSpacing(8);
    card->body()->addWidget(new InfoRow(
        QStringLiteral("Wirkung"),
        QStringLiteral("Diese Einheit zahlt auf deine Grundlagenausdauer ein — Trainingslast %1.").arg(activity.load),
        true));
    card->body()->addWidget(
        new InfoRow(QStringLiteral("Nächster Schritt"),
                    QStringLiteral("Erholung im Blick behalten; die nächste harte Einheit folgt frühestens übermorgen.")));
    return card;
}

} // namespace

// Up to 59 the minutes stand alone; 60 gives "1:00 h" and 65 gives "1:05 h", the minutes padded to
// two digits. Hours do not roll over into days: 1500 gives "25:00 h".
QString fmtDuration(int minutes) {
    if (minutes < 60)
        return QStringLiteral("%1 min").arg(minutes);
    return QStringLiteral("%1:%2 h").arg(minutes / 60).arg(minutes % 60, 2, 10, QLatin1Char('0'));
}

// Derives four sections from daysAgo and minutes alone, with no randomness, so the same input
// gives the same rows. For daysAgo 3 and 60 minutes the quarter is 15, and the remainders 3, 1, 4
// and 2, less 2, make it 16, 14, 17 and 15 minutes. A section is thus at most 2 minutes off the
// quarter, and the sum may differ from the total, here 62.
QList<Split> splits(const DemoActivity &activity) {
    QList<Split> rows;
    for (int i = 0; i < 4; ++i) {
        const double minutes = modulo(activity.daysAgo + 3 * i, 5) + activity.minutes / 4.0 - 2;
        // The remainder below 40 puts the fraction between 0.55 and 0.94; daysAgo 3 gives 0.61 for
        // Q1 and 0.70 for Q4.
        rows.append({QStringLiteral("Q%1").arg(i + 1), QStringLiteral("%1 min").arg(std::lround(minutes)),
                     modulo(activity.daysAgo * (i + 2), 40) / 100.0 + 0.55});
    }
    return rows;
}

ActivityDetailScreen::ActivityDetailScreen(AppContext &context, ActivityRow row, QWidget *parent)
    : ScreenPage(QString(), parent) {
    setObjectName(QStringLiteral("activityDetail"));
    // The limit goes on the widget around the column, since a layout has no maximum width to set
    // for itself.
    column()->parentWidget()->setMaximumWidth(columnMaxWidth);
    column()->addWidget(header(row));
    // The bests are worked out afresh for the current time, and without a held one the card is
    // left out rather than shown empty.
    if (const QStringList held = heldBests(row, shownBests(context.state, context.clock.now())); !held.isEmpty())
        column()->addWidget(bestsCard(held));
    column()->addWidget(numbersCard(row.activity));
    // Curve and sections would be made up from the duration alone; an activity of the athlete without
    // a measured series shows neither.
    if (row.recorded && row.hrSeries.size() < 2) {
        // A recorded row needs at least two samples, the fewest that make a line. A row that is
        // not recorded takes the other branch even with an empty series.
        column()->addWidget(noHeartRateCard(row.activity));
    } else {
        column()->addWidget(chartCard(row));
        column()->addWidget(sectionsCard(row.activity));
    }
    column()->addWidget(analysisCard(row.activity));
    column()->addStretch(1);
}

} // namespace tw::ui
