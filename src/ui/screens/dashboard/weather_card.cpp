/*
 * Fills the weather card either with one muted line saying why there is no weather, or with place,
 * condition, temperature, stronger wind and advice for the next workout. The constructor listens
 * to three values of the app state, and a change in one of them asks for a rebuild, so the content
 * is laid out anew instead of being patched. fill() reads the state at that moment and picks the
 * branch, with absence() supplying icon and text for the empty one. The planned day is a copy
 * taken at construction and stays the same for the life of the card.
 */
#include "ui/screens/dashboard/weather_card.h"

#include "core/app_state.h"
#include "training/workout_steps.h"
#include "ui/app_context.h"
#include "ui/screens/dashboard/dashboard_parts.h"
#include "ui/screens/dashboard/weather_condition.h"
#include "ui/theme/text_style.h"
#include "ui/theme/tokens.h"
#include "ui/widgets/cards.h"
#include "ui/widgets/tinted_icon.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>

#include <cmath>

using namespace Qt::StringLiterals;

namespace tw::ui {

namespace {

constexpr int boxSize = 52;
constexpr int boxIconSize = 28;

// The condition's icon in a rounded box.
class IconBox : public QWidget {
public:
    explicit IconBox(const QString &icon) {
        setFixedSize(boxSize, boxSize);
        auto *glyph = new TintedIcon(icon, boxIconSize, role::ink, this);
        glyph->setObjectName(u"weatherIcon"_s);
        // Centred by hand, as the box has a fixed size and no layout: (52 - 28) / 2 leaves 12
        // pixels on each side.
        glyph->move((boxSize - boxIconSize) / 2, (boxSize - boxIconSize) / 2);
    }

protected:
    void paintEvent(QPaintEvent *) override {
        const Tokens &t = Tokens::of(this);
        QPainter painter(this);
        paintBox(painter, rect(), 12, t.paper, t.line);
    }
};

// The service's attribution closes the caption.
const QString attribution = u"Open-Meteo.com"_s;

} // namespace

WeatherCard::WeatherCard(AppContext &context, PlannedDay next, QWidget *parent)
    : LiveCard(defaultPadding, parent), context_(context), next_(std::move(next)) {
    setObjectName(u"weatherCard"_s);
    AppState &state = context_.state;
    // The callbacks ignore the value they are handed and leave it to fill() to read all three, so
    // it does not matter which one changes first. They capture this, so the subscriptions belong
    // to the card.
    subscriptions_.push_back(state.weatherInfo.listen([this](auto) { rebuild(); }));
    subscriptions_.push_back(state.weatherEnabled.listen([this](bool) { rebuild(); }));
    subscriptions_.push_back(state.weatherUnavailable.listen([this](bool) { rebuild(); }));
    // The first layout is requested here and not left to the base class: a virtual call made while
    // LiveCard is still being constructed would not reach this fill().
    rebuild();
}

// Why there is no weather to show, with its icon, in place of it.
std::pair<QString, QString> WeatherCard::absence() const {
    const AppState &state = context_.state;
    // The order decides which reason wins: with weather both switched off and unavailable, the
    // text points to the settings. Loading is what remains when neither flag is set.
    if (!state.weatherEnabled.get())
        return {u"cloud-off"_s, u"Wetter ausgeschaltet — in den Einstellungen aktivierbar"_s};
    if (state.weatherUnavailable.get())
        return {u"cloud-off"_s, u"Wetter gerade nicht verfügbar — wir versuchen es später erneut"_s};
    return {u"cloud-sun"_s,
            u"Wetter wird geladen — Standort wird automatisch erkannt (Ort in den Einstellungen änderbar)"_s};
}

void WeatherCard::fill(QVBoxLayout *content) {
    const auto weather = context_.state.weatherInfo.get();
    // Weather already loaded is hidden once it is switched off. The unavailable flag is not tested
    // here, so existing weather stays on show even while that flag is set.
    if (!weather || !context_.state.weatherEnabled.get()) {
        auto *row = new QHBoxLayout;
        row->setSpacing(12);
        const auto [icon, text] = absence();
        auto *glyph = new TintedIcon(icon, 22, role::muted);
        glyph->setObjectName(u"weatherIcon"_s);
        row->addWidget(glyph, 0, Qt::AlignTop);
        row->addWidget(mutedText(text, u"weatherText"_s), 1);
        content->addLayout(row);
        return;
    }
    content->addWidget(
        captionLabel(u"Wetter · "_s + weather->place + u" — live · "_s + attribution, u"weatherCaption"_s));

    auto *row = new QHBoxLayout;
    row->setSpacing(14);
    row->addWidget(new IconBox(conditionIcon(weather->code)));
    auto *numbers = new QVBoxLayout;
    numbers->setSpacing(0);
    numbers->addWidget(interStyle(24, std::nullopt, 800)
                           .in(role::ink)
                           .label(QString::number(std::lround(weather->tempC)) + u" °C"_s, u"weatherTemp"_s));
    numbers->addWidget(mutedText(conditionLabel(weather->code), u"weatherCondition"_s));
    row->addLayout(numbers);
    row->addStretch(1);
    // The unrounded speed is compared: exactly 20 shows nothing, while 20.4 shows the icon and
    // reads "20 km/h" after rounding.
    if (weather->windKmh > 20) {
        row->addWidget(new TintedIcon(u"wind"_s, 18, role::muted));
        row->addWidget(interStyle(13, std::nullopt, 600)
                           .in(role::ink2)
                           .label(QString::number(std::lround(weather->windKmh)) + u" km/h"_s, u"weatherWind"_s));
    }
    content->addLayout(row);

    auto *rows = new QVBoxLayout;
    rows->setSpacing(0);
    rows->addWidget(new InfoRow(u"Anziehen"_s, weather->clothingAdvice(isBike(next_)), true));
    if (weather->rainExpected())
        rows->addWidget(new InfoRow(u"Plan"_s, u"Regen unterwegs — Intervalle notfalls auf die Rolle verlegen."_s));
    content->addLayout(rows);
}

} // namespace tw::ui
