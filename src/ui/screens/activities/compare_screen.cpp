#include "ui/screens/activities/compare_screen.h"

#include "ui/app_context.h"
#include "ui/screens/activities/activity_display.h"
#include "ui/screens/activities/compare_delta.h"
#include "ui/theme/text_style.h"
#include "ui/theme/tokens.h"
#include "ui/widgets/cards.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

#include <algorithm>

namespace tw::ui {

namespace {

constexpr int columnMaxWidth = 760;
constexpr int pickerMinimumCharacters = 12;

const DemoActivity &at(const QList<DemoActivity> &candidates, int index) {
    return candidates[std::clamp<qsizetype>(index, 0, candidates.size() - 1)];
}

QString entryText(const DemoActivity &run) { return run.title + QStringLiteral(" · ") + sportAndAgo(run); }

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
    QString subtitle = QStringLiteral("Zwei Einheiten im direkten Duell · Beispieldaten");
    if (isRealUser(context.state))
        subtitle += QStringLiteral(" — deine eigenen Duelle folgen mit deiner Historie");
    auto *sub = new QLabel(subtitle);
    sub->setObjectName(QStringLiteral("compareSubtitle"));
    sub->setWordWrap(true);
    bodyStyle().in(role::muted).applyTo(sub);
    column()->addWidget(sub);
    column()->addStretch(1);
    persona_ = context.state.demoProfile.listen([this](DemoProfile) { rebuild(); });
    rebuild();
}

void CompareScreen::rebuild() {
    if (body_) {
        // The choice that led here may come from a picker inside the old body.
        body_->hide();
        body_->setParent(nullptr);
        body_->deleteLater();
    }
    const QList<DemoActivity> candidates = compareCandidates(context_.state.demoProfile.get());
    body_ = new QWidget;
    auto *layout = new QVBoxLayout(body_);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(16);
    auto *pickers = new QHBoxLayout;
    pickers->setSpacing(16);
    pickers->addWidget(picker(QStringLiteral("Einheit A"), indexA_, candidates), 1);
    pickers->addWidget(picker(QStringLiteral("Einheit B"), indexB_, candidates), 1);
    layout->addLayout(pickers);
    if (!candidates.isEmpty())
        layout->addWidget(comparison(at(candidates, indexA_), at(candidates, indexB_)));
    column()->insertWidget(column()->count() - 1, body_); // above the closing stretch
}

QWidget *CompareScreen::picker(const QString &label, int &index, const QList<DemoActivity> &candidates) {
    auto *card = new RCard(nullptr, 16);
    card->body()->addWidget(new CardLabel(label));
    card->body()->addSpacing(8);
    auto *choice = new QComboBox;
    choice->setObjectName(label == QLatin1String("Einheit A") ? QStringLiteral("pickerA") : QStringLiteral("pickerB"));
    choice->setFont(bodyStyle().font);
    // Long entries are cut with an ellipsis rather than widening the card.
    choice->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    choice->setMinimumContentsLength(pickerMinimumCharacters);
    choice->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    for (const DemoActivity &run : candidates)
        choice->addItem(entryText(run));
    if (!candidates.isEmpty())
        choice->setCurrentIndex(static_cast<int>(std::clamp<qsizetype>(index, 0, candidates.size() - 1)));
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
    const QList<std::tuple<QString, QString, QString>> rows{
        {QStringLiteral("Distanz"), kmText(a.km) + QStringLiteral(" km"), kmText(b.km) + QStringLiteral(" km")},
        {QStringLiteral("Dauer"), QStringLiteral("%1 min").arg(a.minutes), QStringLiteral("%1 min").arg(b.minutes)},
        {QStringLiteral("Ø Pace"), a.paceLabel(), b.paceLabel()},
        {QStringLiteral("Ø Herzfrequenz"), QStringLiteral("%1 bpm").arg(a.avgHr), QStringLiteral("%1 bpm").arg(b.avgHr)},
        {QStringLiteral("Trainingslast"), QString::number(a.load), QString::number(b.load)},
    };
    bool first = true;
    for (const auto &[label, va, vb] : rows) {
        card->body()->addWidget(new CompareDelta(label, va, vb, first));
        first = false;
    }
    const QString winner = b.avgHr < a.avgHr ? QStringLiteral("B") : QStringLiteral("A");
    auto *verdict = new QLabel(
        QStringLiteral("Einheit %1 lief bei niedrigerer Herzfrequenz — bei ähnlicher Belastung ein gutes Zeichen für "
                       "deine aerobe Entwicklung.")
            .arg(winner));
    verdict->setObjectName(QStringLiteral("compareVerdict"));
    verdict->setWordWrap(true);
    bodyStyle().in(role::ink2).applyTo(verdict);
    card->body()->addSpacing(12);
    card->body()->addWidget(verdict);
    return card;
}

} // namespace tw::ui
