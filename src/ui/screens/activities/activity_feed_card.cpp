/*
 * Builds one activity of the feed as a clickable card: badge, title, age and number pairs on top,
 * then a rule and the note. The constructor creates all children once from the card's own row, and
 * setWide() later only shows or hides the two extra pairs. A click is a left press, accepted so
 * that the release arrives here, followed by a release inside the card, which emits opened() with
 * that row.
 */
#include "ui/screens/activities/activity_feed_card.h"

#include "ui/screens/activities/activity_display.h"
#include "ui/theme/text_style.h"
#include "ui/theme/tokens.h"
#include "ui/widgets/sport_badge.h"
#include "ui/widgets/tinted_icon.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QVBoxLayout>

namespace tw::ui {

namespace {

constexpr int cardPadding = 16;
constexpr int badgeSize = 38;
constexpr int noteIconSize = 14;
constexpr int pairSpacing = 16;

// A 1-wide rule in the line colour.
class Rule : public QWidget {
public:
    Rule() { setFixedHeight(1); }

protected:
    void paintEvent(QPaintEvent *) override { QPainter(this).fillRect(rect(), Tokens::of(this).line); }
};

// Value over label, right-aligned.
QWidget *valuePair(const QString &value, const QString &caption, const QString &name) {
    auto *pair = new QWidget;
    auto *column = new QVBoxLayout(pair);
    // The left margin adds to the row's spacing of 12, so two neighbouring pairs stand 28 apart;
    // it disappears along with a hidden pair.
    column->setContentsMargins(pairSpacing, 0, 0, 0);
    column->setSpacing(1);
    auto *v = interStyle(13.5, std::nullopt, 700).in(role::ink).label(value, name);
    auto *c = interStyle(10).in(role::muted).label(caption, name + QStringLiteral("Label"));
    v->setAlignment(Qt::AlignRight);
    c->setAlignment(Qt::AlignRight);
    column->addWidget(v);
    column->addWidget(c);
    return pair;
}

} // namespace

ActivityCard::ActivityCard(ActivityRow row, bool wide, QWidget *parent)
    : RCard(nullptr, cardPadding, parent), row_(std::move(row)) {
    setObjectName(QStringLiteral("activityCard"));
    setMaximumWidth(maxWidth);
    setCursor(Qt::PointingHandCursor);
    // Read from the member, because the parameter has already been moved from.
    const DemoActivity &a = row_.activity;
    body()->setSpacing(12);

    auto *first = new QHBoxLayout;
    first->setSpacing(12);
    first->addWidget(new SportBadge(sportIcon(a.sport), badgeSize), 0, Qt::AlignVCenter);
    auto *names = new QVBoxLayout;
    names->setSpacing(2);
    // Both wrap and give way, so that a narrow window keeps the numbers in view.
    for (QLabel *l : {interStyle(14, std::nullopt, 700).in(role::ink).label(a.title, QStringLiteral("activityTitle")),
                      interStyle(11).in(role::muted).label(sportAndWhen(row_), QStringLiteral("activityAge"))}) {
        l->setWordWrap(true);
        QSizePolicy policy = l->sizePolicy();
        // Ignored takes the text's own width out of the layout's sums, so the names column, the
        // only one with a stretch, gets what the badge and the pairs leave over.
        policy.setHorizontalPolicy(QSizePolicy::Ignored);
        l->setSizePolicy(policy);
        names->addWidget(l);
    }
    first->addLayout(names, 1);
    first->addWidget(valuePair(kmText(a.km), QStringLiteral("km"), QStringLiteral("activityKm")));
    first->addWidget(valuePair(a.paceLabel(), QStringLiteral("Ø"), QStringLiteral("activityPace")));
    wideOnly_ = {valuePair(QString::number(a.minutes), QStringLiteral("min"), QStringLiteral("activityMinutes")),
                 valuePair(QString::number(a.load), QStringLiteral("Last"), QStringLiteral("activityLoad"))};
    for (QWidget *pair : wideOnly_)
        first->addWidget(pair);
    body()->addLayout(first);

    body()->addWidget(new Rule);
    auto *second = new QHBoxLayout;
    second->setSpacing(8);
    second->addWidget(new TintedIcon(QStringLiteral("sparkles"), noteIconSize, fixed::accent), 0,
                      Qt::AlignTop);
    auto *note = bodyStyle().in(role::ink2).label(a.note, QStringLiteral("activityNote"));
    note->setWordWrap(true);
    second->addWidget(note, 1);
    body()->addLayout(second);
    // Has to come after the rows are attached to the body: until then the pairs have no parent,
    // and setVisible(true) would open each as a window of its own.
    setWide(wide);
}

void ActivityCard::setWide(bool wide) {
    for (QWidget *pair : wideOnly_)
        pair->setVisible(wide);
}

// Accepting the press makes the release come here too.
void ActivityCard::mousePressEvent(QMouseEvent *event) { event->setAccepted(event->button() == Qt::LeftButton); }

void ActivityCard::mouseReleaseEvent(QMouseEvent *event) {
    // The release comes here even when the pointer has left the card, so the position is checked:
    // letting go outside cancels the click.
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
        Q_EMIT opened(row_);
}

} // namespace tw::ui
