/*
 * Builds a page with today's fitness, fatigue and form and a chart of their course. A change in
 * the imported activities or the demo profile runs rebuild(), which computes the full day series
 * and makes new cards from it. The span toggle only hands the chart a different tail of that
 * series, and each day the chart reports comes back through showReadout as the line of text below
 * it. The chosen span is a member, so it outlasts a rebuild.
 */
#include "ui/screens/progress/form_screen.h"

#include "core/clock.h"
#include "ui/app_context.h"
#include "ui/screens/progress/form_chart.h"
#include "ui/screens/progress/progress_sources.h"
#include "ui/theme/text_style.h"
#include "ui/theme/tokens.h"
#include "ui/widgets/cards.h"
#include "ui/widgets/segmented_toggle.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLocale>
#include <QVBoxLayout>

#include <array>
#include <cmath>

using namespace Qt::StringLiterals;

namespace tw::ui {

namespace {

constexpr int columnMaxWidth = 760;
// "90 Tage", "1 Jahr", "Alles": how many days back from today, 0 for all.
constexpr std::array<int, 3> spanDays{90, 365, 0};

QString whole(double value) {
    const auto n = std::lround(value);
    return n < 0 ? QChar(0x2212) + QString::number(-n) : QString::number(n);
}

QLabel *label(const QString &text, const TextStyle &style, QPalette::ColorRole colour, const QString &name) {
    QLabel *l = style.in(colour).label(text, name);
    l->setWordWrap(true);
    return l;
}

QWidget *figure(const QString &value, const QString &caption, const QString &name) {
    auto *box = new QWidget;
    auto *column = new QVBoxLayout(box);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(2);
    QLabel *number = interStyle(24, std::nullopt, 800).in(role::ink).label(value, name);
    number->setAlignment(Qt::AlignCenter);
    QLabel *text = interStyle(11).in(role::muted).label(caption);
    text->setAlignment(Qt::AlignCenter);
    column->addWidget(number);
    column->addWidget(text);
    // Joins both labels into one spoken name, such as "Fitness: 48".
    box->setAccessibleName(caption + u": "_s + value);
    return box;
}

QWidget *legendEntry(const QColor &colour, const QString &text, bool bar) {
    auto *box = new QWidget;
    auto *row = new QHBoxLayout(box);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(6);
    auto *swatch = new QWidget;
    // Follows the shapes in the chart: an upright block for bars, a flat strip for lines.
    swatch->setFixedSize(bar ? 8 : 14, bar ? 12 : 3);
    // HexArgb keeps the alpha value. The form colour is passed at 0.45 opacity, and a plain name()
    // would show it solid.
    swatch->setStyleSheet(u"background: %1; border-radius: 1px;"_s.arg(colour.name(QColor::HexArgb)));
    row->addWidget(swatch, 0, Qt::AlignVCenter);
    row->addWidget(interStyle(11).in(role::muted).label(text));
    return box;
}

} // namespace

QString formReadout(const FormDay &day, bool today) {
    // Fixed to German, so the weekday matches the rest of the text whatever language the system
    // uses.
    const QString date = today ? u"Heute"_s : QLocale(QLocale::German).toString(day.date, u"ddd, dd.MM.yyyy"_s);
    return u"%1 · Fitness %2 · Ermüdung %3 · Form %4"_s.arg(date, whole(day.fitness), whole(day.fatigue), whole(day.form));
}

FormScreen::FormScreen(AppContext &context, QWidget *parent) : ScreenPage(QString(), parent), context_(context) {
    setObjectName(u"formScreen"_s);
    column()->parentWidget()->setMaximumWidth(columnMaxWidth);
    column()->addStretch(1);
    activities_ = context_.state.importedActivities.listen([this](const auto &) { rebuild(); });
    persona_ = context_.state.demoProfile.listen([this](DemoProfile) { rebuild(); });
    rebuild();
}

void FormScreen::rebuild() {
    const QDateTime now = context_.clock.now();
    series_ = formSeries(shownLoads(context_.state, now), now.date());
    delete body_;
    // Both pointed to children of the body just deleted. With an empty series chartCard() is not
    // called and they stay null.
    chart_ = nullptr;
    readout_ = nullptr;
    body_ = new QWidget;
    auto *layout = new QVBoxLayout(body_);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(16);
    QString subtitle = u"Fitness, Ermüdung und Form aus deiner Trainingsbelastung"_s;
    if (!isRealUser(context_.state))
        subtitle += u" · Beispieldaten"_s;
    layout->addWidget(label(subtitle, bodyStyle(), role::muted, u"formSubtitle"_s));
    if (series_.isEmpty()) {
        layout->addWidget(new RCard(label(u"Noch keine Trainingsbelastung — importiere Aktivitäten, um deine Form zu sehen."_s,
                                          bodyStyle(), role::ink2, u"formEmpty"_s)));
    } else {
        layout->addWidget(todayCard(series_.last()));
        layout->addWidget(chartCard());
    }
    column()->insertWidget(0, body_);
    body_->show(); // at once, not with the next event: a rebuild must not leave the page blank for a moment
}

QWidget *FormScreen::todayCard(const FormDay &today) const {
    auto *card = new RCard(nullptr, 20);
    card->setObjectName(u"formToday"_s);
    card->body()->setSpacing(12);
    card->body()->addWidget(new CardLabel(u"Heute"_s));
    auto *figures = new QHBoxLayout;
    figures->addWidget(figure(whole(today.fitness), u"Fitness"_s, u"fitnessValue"_s), 1);
    figures->addWidget(figure(whole(today.fatigue), u"Ermüdung"_s, u"fatigueValue"_s), 1);
    figures->addWidget(figure(whole(today.form), u"Form"_s, u"formValue"_s), 1);
    card->body()->addLayout(figures);
    card->body()->addWidget(label(formBandText(today.form), interStyle(15, std::nullopt, 700), role::ink, u"formBand"_s));
    if (const auto warning = rampWarning(today.ramp)) {
        QLabel *ramp = label(*warning, bodyStyle(), role::ink2, u"rampWarning"_s);
        // The style sheet colour takes precedence over the palette role that label() has set.
        ramp->setStyleSheet(u"color: %1;"_s.arg(fixed::warn.name()));
        card->body()->addWidget(ramp);
    }
    return card;
}

QWidget *FormScreen::chartCard() {
    auto *card = new RCard(nullptr, 16);
    card->setObjectName(u"formChartCard"_s);
    card->body()->setSpacing(10);
    auto *header = new QHBoxLayout;
    header->addWidget(new CardLabel(u"Verlauf"_s), 1);
    // Starts on the kept choice, so the toggle agrees with the span drawn after a rebuild.
    auto *spans = new SegmentedToggle({u"90 Tage"_s, u"1 Jahr"_s, u"Alles"_s}, span_, 11.5);
    spans->setObjectName(u"formSpan"_s);
    spans->setAccessibleName(u"Zeitraum"_s);
    connect(spans, &SegmentedToggle::chosenChanged, this, &FormScreen::showSpan);
    header->addWidget(spans);
    card->body()->addLayout(header);
    chart_ = new FormChart;
    connect(chart_, &FormChart::dayShown, this, &FormScreen::showReadout);
    card->body()->addWidget(chart_);
    readout_ = label(QString(), interStyle(12, std::nullopt, 600), role::ink, u"formReadout"_s);
    card->body()->addWidget(readout_);
    auto *legend = new QHBoxLayout;
    legend->setSpacing(16);
    legend->addWidget(legendEntry(FormChartPainter::fitnessColour, u"Fitness"_s, false));
    legend->addWidget(legendEntry(FormChartPainter::fatigueColour, u"Ermüdung"_s, false));
    // Shows the colour of bars at or above zero; the chart draws those below zero in fixed::bad.
    legend->addWidget(legendEntry(withOpacity(fixed::good, 0.45), u"Form"_s, true));
    legend->addStretch(1);
    card->body()->addLayout(legend);
    // Has to come last. setDays() sends dayShown before it returns, and showReadout() then uses
    // both chart_ and readout_; without the connection made above, the readout would stay empty.
    showSpan(span_);
    return card;
}

// The choice is an index into spanDays, whose order must match the toggle's labels. With 400 days,
// choice 0 draws the last 90, choice 1 the last 365 and choice 2 all of them; a series shorter
// than the span is drawn whole. Cutting from the front keeps today as the last day, which the
// chart relies on.
void FormScreen::showSpan(int choice) {
    span_ = choice;
    const int days = spanDays.at(static_cast<std::size_t>(choice));
    chart_->setDays(days > 0 && series_.size() > days ? series_.last(days) : series_);
}

// The index counts within the chart's own list, not within series_: with 90 of 400 days drawn,
// index 0 is entry 310 of the series. The day is therefore read from the chart, and the last one
// is named as today.
void FormScreen::showReadout(qsizetype index) {
    const QList<FormDay> &days = chart_->days();
    readout_->setText(formReadout(days.at(index), index == days.size() - 1));
}

} // namespace tw::ui
