// The content of each questionnaire page; the frame and the navigation live in
// onboarding_screen.cpp.
#include "core/app_state.h"
#include "core/german_calendar.h"
#include "training/fuel_advice.h"
#include "training/goal_catalogue.h"
#include "ui/app_context.h"
#include "ui/dialogs/distance_dialog.h"
#include "ui/screens/onboarding/onboarding_screen.h"
#include "ui/theme/text_style.h"
#include "ui/theme/tokens.h"
#include "ui/widgets/card_group.h"
#include "ui/widgets/cards.h"
#include "ui/widgets/choice_row.h"
#include "ui/widgets/day_toggle.h"
#include "ui/widgets/flow_layout.h"
#include "ui/widgets/ring_gauge.h"
#include "ui/widgets/score_band.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSlider>
#include <QVBoxLayout>

#include <cmath>

using namespace Qt::StringLiterals;

namespace tw::ui {

namespace {

// Compared with the chosen sport's text, so it must match the name the sport list offers letter
// for letter; otherwise the distance page falls back to the running question and scale.
const QString roadCycling = u"Rennrad"_s;
// At this width each of the three fields gets about 160 pixels before gaps (480 / 3), which their
// hints need.
constexpr int optionalFieldsRowFrom = 480;

// Both labels wrap, because the column can become narrower than the sentence; without it a long
// title would set the minimum width of the page.
void addHeading(QVBoxLayout *content, const QString &title, const QString &subtitle) {
    QLabel *heading = interStyle(24, std::nullopt, 800, 1.2, -0.4).in(role::ink).label(title, u"pageTitle"_s);
    QLabel *lead = bodyStyle().in(role::ink2).label(subtitle, u"pageSubtitle"_s);
    for (QLabel *label : {heading, lead}) {
        label->setWordWrap(true);
        content->addWidget(label);
    }
    content->addSpacing(10);
}

// The gap goes above the caption, so that it reads as the start of what follows rather than the
// end of the group before.
void addLabel(QVBoxLayout *content, const QString &text) {
    content->addSpacing(8);
    QLabel *caption = formCaptionStyle().label(text, u"formCaption"_s);
    caption->setWordWrap(true);
    content->addWidget(caption);
}

// A row that runs `action` when tapped.
template <typename Action>
ChoiceRow *addChoice(QVBoxLayout *content, QObject *context, const QString &text, bool selected, Action action) {
    // The row is built in its final state. Every caller's action changes the answer and then calls
    // refresh(), which builds all rows anew; that is how the previously selected row loses its
    // mark.
    auto *row = new ChoiceRow(text, selected);
    row->setObjectName(u"choice"_s);
    QObject::connect(row, &QAbstractButton::clicked, context, action);
    content->addWidget(row);
    return row;
}

// Rounds for display only, half away from zero: 7.5 reads "8 km" while the answer keeps 7.5.
QString kmText(double km) { return QString::number(std::lround(km)) + u" km"_s; }

} // namespace

// Called by refresh() with an empty layout for the current page. The switch has no default, so
// that a compiler can warn when a new Page has no case here.
void OnboardingScreen::fillPage(Page page, QVBoxLayout *content) {
    switch (page) {
    case Page::welcome:
        return fillWelcome(content);
    case Page::gender:
        return fillGender(content);
    case Page::sport:
        return fillSport(content);
    case Page::distance:
        return fillDistance(content);
    case Page::device:
        return fillDevice(content);
    case Page::goal:
        return fillGoal(content);
    case Page::week:
        return fillWeek(content);
    }
}

void OnboardingScreen::fillWelcome(QVBoxLayout *content) {
    addHeading(content, u"Schön, dass du da bist."_s,
               u"Ein paar Fragen, damit dein Plan wirklich zu dir passt — keine zwei Minuten."_s);
    addLabel(content, u"WIE DÜRFEN WIR DICH NENNEN?"_s);
    // The field belongs to the screen and outlives the page's content. Adding it to the new layout
    // moves it out of the old one, so the typed text survives each rebuild.
    content->addWidget(nameField_);
}

void OnboardingScreen::fillGender(QVBoxLayout *content) {
    addHeading(content, u"Trainierst du als Mann oder Frau?"_s,
               u"Training und Ernährung unterscheiden sich — TIDEWREN berücksichtigt das evidenzbasiert, ohne "
               u"Stereotype."_s);
    // The label is also the stored value. While nothing is chosen the empty optional equals none
    // of the three, so no row is marked.
    for (const QString &gender : {u"Mann"_s, u"Frau"_s, u"Keine Angabe"_s})
        addChoice(content, this, gender, answers_.gender == gender, [this, gender] {
            answers_.gender = gender;
            refresh();
        });
}

void OnboardingScreen::fillSport(QVBoxLayout *content) {
    addHeading(content, u"Was ist deine Sportart?"_s,
               u"Training, Analysen und Sprüche richten sich danach — änderbar jederzeit unter Einstellungen → "
               u"Profil."_s);
    AppState &state = context_.state;
    for (const QString &sport : sportNames())
        addChoice(content, this, sport, answers_.sport == sport, [this, sport] {
            // Goes through chooseSport() instead of a plain assignment, because the extras, the
            // goal and the distance depend on the sport.
            answers_.chooseSport(sport, context_.state.duathlonSecond.get());
            refresh();
        });
    if (answers_.sport == u"Duathlon"_s) {
        addLabel(content, u"LAUFEN PLUS — DEINE ZWEITE DISZIPLIN"_s);
        // Each pair holds the text shown and the shorter value that is stored and compared.
        const QList<std::pair<QString, QString>> seconds{{u"Rad — klassischer Duathlon"_s, u"Rad"_s},
                                                         {u"Schwimmen — Aquathlon, ganz ohne Rad"_s, u"Schwimmen"_s}};
        for (const auto &[text, value] : seconds)
            addChoice(content, this, text, state.duathlonSecond.get() == value, [this, value] {
                // The second discipline is kept in the state, not in answers_, and is written on
                // the tap. It must be set before refresh(), which reads it back to mark the row
                // and to list the extras.
                context_.state.duathlonSecond.set(value);
                answers_.secondChanged(value);
                refresh();
            });
    }
    // The extras depend on the sport, so there is nothing to list before one is chosen; this also
    // guards the dereference below.
    if (!answers_.sport)
        return;
    const QStringList extras = extraSportsFor(*answers_.sport, state.duathlonSecond.get());
    // Leaves before the caption, which would otherwise stand above an empty list.
    if (extras.isEmpty())
        return;
    addLabel(content, u"OPTIONAL ZUSÄTZLICH"_s);
    for (const QString &extra : extras)
        addChoice(content, this, extra, answers_.extras.contains(extra), [this, extra] {
            answers_.toggleExtra(extra);
            refresh();
        });
}

void OnboardingScreen::fillDistance(QVBoxLayout *content) {
    // Every other sport, and no sport at all, gets the running question and scale.
    const bool bike = answers_.sport == roadCycling;
    addHeading(content,
               bike ? u"Wie viele Kilometer fährst du aktuell am Stück?"_s
                    : u"Wie viele Kilometer läufst du aktuell am Stück?"_s,
               u"Ehrlich bleiben — der Plan holt dich da ab, wo du stehst."_s);
    // 100 steps of 2 km on the bike, 42 steps of 1 km running.
    const double step = bike ? 2.0 : 1.0;
    auto *row = new QHBoxLayout;
    row->setSpacing(16);
    auto *slider = new QSlider(Qt::Horizontal);
    slider->setObjectName(u"distanceSlider"_s);
    slider->setRange(0, bike ? 100 : 42);
    // The slider counts steps, not kilometres: 10 km is position 5 on the bike and 10 when
    // running. An odd 7 km on the bike gives 3.5 and lands on position 4, although the label and
    // the answer still say 7.
    slider->setValue(static_cast<int>(std::lround(std::clamp(answers_.distanceKm, 0.0, answers_.maxDistanceKm()) / step)));
    row->addWidget(slider, 1);
    auto *value = new QPushButton(kmText(answers_.distanceKm));
    value->setObjectName(u"distanceValue"_s);
    value->setFlat(true);
    value->setCursor(Qt::PointingHandCursor);
    value->setFont(interStyle(22, std::nullopt, 800).font);
    value->setToolTip(u"Genauen Wert eingeben"_s);
    // The slider takes the keyboard; a stop here would show no focus and swallow what is typed.
    value->setFocusPolicy(Qt::NoFocus);
    row->addWidget(value);
    content->addLayout(row);
    // Connected after setValue(), so that building the page does not write the rounded position
    // back over an exact answer. The handler changes the label directly; a refresh() here would
    // replace the slider while it is being dragged.
    connect(slider, &QSlider::valueChanged, this, [this, value, step](int position) {
        answers_.distanceKm = position * step;
        value->setText(kmText(answers_.distanceKm));
    });
    connect(value, &QPushButton::clicked, this, &OnboardingScreen::openDistanceDialog);

    addLabel(content, u"OPTIONAL — MACHT EMPFEHLUNGEN PRÄZISER"_s);
    // Three in a row where their hints fit, else one below the other.
    auto *fields = new CardGroup(optionalFieldsRowFrom);
    // Like the name field, these three are the screen's own and move into each new content with
    // their text.
    for (QLineEdit *field : {weightField_, hrField_, goalTimeField_})
        fields->addCard(field, 1);
    content->addWidget(fields);
    // Set by next() when it refuses to leave this page, and shown by the rebuild that follows.
    if (refusedFigure_) {
        QLabel *refusal = interStyle(12.5, fixed::bad).label(*refusedFigure_, u"figureMessage"_s);
        refusal->setWordWrap(true);
        content->addWidget(refusal);
    }
}

void OnboardingScreen::openDistanceDialog() {
    // The dialog starts from the rounded value. open() returns at once, so the answer arrives
    // later through the callback and not as a result here.
    auto *dialog = new DistanceDialog(static_cast<int>(std::lround(answers_.distanceKm)), [this](const QString &text) {
        // Text that is no number leaves the distance as it was.
        if (const auto km = parseDistanceInput(text)) {
            // Keeps fractions but not values out of range: "7,5" is stored as 7.5, and -5 becomes
            // 0. The rebuild then brings the slider and the label in line.
            answers_.distanceKm = std::clamp(*km, 0.0, answers_.maxDistanceKm());
            refresh();
        }
    }, window());
    dialog->open();
}

void OnboardingScreen::fillDevice(QVBoxLayout *content) {
    addHeading(content, u"Welche Uhr trägst du?"_s,
               u"TIDEWREN zeigt dir danach in einfachen Schritten, wie deine Trainings in die App kommen. Alles bleibt "
               u"lokal auf deinem Gerät — kein Cloud-Zwang, jederzeit widerrufbar."_s);
    // Having no watch is an answer of its own, stored as "Keine Uhr"; an untouched page leaves the
    // brand empty, which finish() logs as "offen".
    const QList<std::pair<QString, QString>> brands{
        {u"Garmin (Uhr oder Radcomputer)"_s, u"Garmin"_s}, {u"Polar"_s, u"Polar"_s}, {u"Kein Gerät"_s, u"Keine Uhr"_s}};
    for (const auto &[text, value] : brands)
        addChoice(content, this, text, answers_.brand == value, [this, value] {
            answers_.brand = value;
            refresh();
        });
    addLabel(content, u"DARF TIDEWREN DEINE TRAININGS-HISTORIE LESEN?"_s);
    // The consent has three states. An empty optional equals neither true nor false, so at first
    // no row is marked, and deciding later is stored as an explicit false.
    for (const bool consent : {true, false})
        addChoice(content, this, consent ? u"Ja, Historie laden"_s : u"Später entscheiden"_s,
                  answers_.historyConsent == consent, [this, consent] {
                      answers_.historyConsent = consent;
                      refresh();
                  });
    content->addSpacing(8);
    // A single row that works as a switch: each tap inverts the flag, which starts off.
    addChoice(content, this, u"Anonyme Nutzungsdaten teilen — hilft der Testphase"_s, answers_.shareUsage, [this] {
        answers_.shareUsage = !answers_.shareUsage;
        refresh();
    });
    QLabel *note = interStyle(12).in(role::muted).label(
        u"Nur „Funktion X wurde genutzt“ — nie Namen, GPS oder Gesundheitsdaten. In den Einstellungen "
        u"abschaltbar."_s,
        u"usageNote"_s);
    note->setWordWrap(true);
    content->addWidget(note);
}

void OnboardingScreen::fillGoal(QVBoxLayout *content) {
    addHeading(content, u"Was ist dein Ziel?"_s,
               u"TIDEWREN sagt dir sofort, wie realistisch es ist — und hält den Score ab jetzt aktuell."_s);
    const AppState &state = context_.state;
    // Without a sport the goals for running are offered, so the page is not left empty when that
    // question was skipped.
    for (const QString &goal : goalsForSport(answers_.sport.value_or(u"Laufen"_s), state.duathlonSecond.get()))
        addChoice(content, this, goal, answers_.goal == goal, [this, goal] {
            answers_.goal = goal;
            refresh();
        });
    // The start score is for a goal, so the card appears only once one is chosen.
    if (!answers_.goal)
        return;
    // Computed anew on every rebuild, so another goal, or an earlier page changed in between,
    // shows up at once.
    const int score = answers_.startScore(*state.learnedScoreFactors.get());
    const ScoreBand band = scoreBand(score);
    auto *card = new RCard(nullptr, 16);
    card->setObjectName(u"startScoreCard"_s);
    auto *row = new QHBoxLayout;
    row->setSpacing(14);
    auto *gauge = new RingGauge(score, band.colour);
    gauge->setObjectName(u"startScoreGauge"_s);
    row->addWidget(gauge);
    // Each arg() fills the lowest marker left, so the order counts: the score goes to %1, then the
    // band's label to %2.
    QLabel *text = bodyStyle().in(role::ink).label(
        u"Dein Start-Score: %1 — %2. Er verfeinert sich mit jedem Training und mit deiner Historie."_s.arg(score).arg(
            band.label),
        u"startScoreText"_s);
    text->setWordWrap(true);
    row->addWidget(text, 1);
    card->body()->addLayout(row);
    content->addSpacing(8);
    content->addWidget(card);
}

void OnboardingScreen::fillWeek(QVBoxLayout *content) {
    addHeading(content, u"An welchen Tagen kannst du trainieren?"_s,
               u"Der Plan verteilt harte, lange und lockere Einheiten automatisch mit den richtigen Abständen."_s);
    auto *days = new QHBoxLayout;
    days->setSpacing(6);
    // Days are numbered from 1 for Monday to 7 for Sunday, so the default 2, 4, 6, 7 marks
    // Tuesday, Thursday, Saturday and Sunday.
    for (int day = 1; day <= 7; ++day) {
        auto *toggle = new DayToggle(weekdayShort(day), answers_.days.contains(day));
        toggle->setObjectName(u"dayToggle_%1"_s.arg(day));
        connect(toggle, &QAbstractButton::clicked, this, [this, toggle, day] {
            answers_.toggleDay(day);
            // Reads the result back from the answers and updates this toggle alone. Nothing else
            // on the page depends on the days, so no rebuild is needed.
            toggle->setSelected(answers_.days.contains(day));
        });
        days->addWidget(toggle);
    }
    content->addLayout(days);
    addLabel(content, u"WAS HAST DU ZUHAUSE? (SUPPLEMENTS)"_s);
    auto *chips = new FlowLayout(8);
    for (const QString &product : supplementProducts()) {
        auto *chip = new Chip(product, answers_.stock.contains(product));
        chip->setObjectName(u"stockChip"_s);
        // Captures the product by value, since the loop variable is gone by the time of the tap.
        connect(chip, &QAbstractButton::clicked, this, [this, product] {
            answers_.toggleStock(product);
            refresh();
        });
        chips->addWidget(chip);
    }
    content->addLayout(chips);
}

} // namespace tw::ui
