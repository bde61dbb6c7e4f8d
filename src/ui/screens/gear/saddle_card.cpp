/*
 * Turns a typed inside-leg length into two saddle heights and remembers the last length that gave
 * a result. The constructor loads the stored length and builds the card. From then on an edit goes
 * through typed, which parses the text, updates the store and calls showResult to rebuild the
 * lower part. inseam_ follows the text in the field, so it can differ from the stored length while
 * the text is unusable.
 */
#include "ui/screens/gear/saddle_card.h"

#include "core/app_state.h"
#include "core/german_number.h"
#include "core/store.h"
#include "gear/saddle_height.h"
#include "ui/app_context.h"
#include "ui/theme/text_style.h"
#include "ui/theme/tokens.h"
#include "ui/widgets/live_card.h"

#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace tw::ui {

namespace {

// Read once in the constructor and written in typed; both have to use the same key, or the length
// is lost between runs.
const QString inseamKey = u"inseamCm"_s;
constexpr int fieldMaxWidth = 260;

QString cm(double value) { return germanNumber(value, 1); }

// Hands back the pointer it was given, so a label can be set to wrap inside the addWidget call.
QLabel *wrapped(QLabel *label) {
    label->setWordWrap(true);
    return label;
}

} // namespace

SaddleCard::SaddleCard(AppContext &context, QWidget *parent)
    : RCard(nullptr, defaultPadding, parent), context_(context),
      inseam_(context.state.store().getNumber(inseamKey)), field_(new QLineEdit),
      resultHost_(new QVBoxLayout) {
    setObjectName(u"saddleCard"_s);
    body()->setSpacing(10);
    body()->addWidget(new CardLabel(u"Sattelhöhen-Rechner · Buch-Methode"_s));
    body()->addWidget(wrapped(interStyle(12.5, std::nullopt, std::nullopt, 1.6)
                                  .in(role::ink2)
                                  .label(u"Barfuß mit dem Rücken zur Wand, ein Buch mit leichtem Druck in den Schritt "
                                         u"klemmen, Oberkante bis Boden messen — das ist deine Innenbeinlänge. Zwei- "
                                         u"bis dreimal messen, Mittelwert nehmen."_s,
                                         u"saddleHowTo"_s)));

    auto *fieldBox = new QVBoxLayout;
    fieldBox->setSpacing(4);
    QLabel *label = interStyle(12, std::nullopt, 600).in(role::muted).label(u"Innenbeinlänge in cm"_s);
    label->setBuddy(field_);
    fieldBox->addWidget(label);
    field_->setObjectName(u"inseamField"_s);
    field_->setAccessibleName(u"Innenbeinlänge in cm"_s);
    field_->setPlaceholderText(u"z. B. 84"_s);
    // Only a hint for on-screen keyboards: it filters nothing, so other characters can still
    // arrive in typed.
    field_->setInputMethodHints(Qt::ImhFormattedNumbersOnly);
    field_->setFont(interStyle(16, std::nullopt, 700).font);
    field_->setMaximumWidth(fieldMaxWidth);
    // The text goes in before textChanged is connected, so filling in the stored length does not
    // run typed and write it straight back. The showResult call at the end of the constructor
    // draws the first result instead.
    if (inseam_)
        field_->setText(inseamText(*inseam_));
    fieldBox->addWidget(field_);
    fieldBox->addWidget(interStyle(11).in(role::muted).label(u"Komma oder Punkt — beides geht"_s));
    body()->addLayout(fieldBox);
    connect(field_, &QLineEdit::textChanged, this, &SaddleCard::typed);

    resultHost_->setContentsMargins(0, 0, 0, 0);
    body()->addLayout(resultHost_);
    body()->addWidget(wrapped(interStyle(11, std::nullopt, std::nullopt, 1.5)
                                  .in(role::muted)
                                  .label(u"Beide Werte sind Startpunkte (±5 mm Toleranz) — danach mit Kniewinkel oder "
                                         u"Fersenmethode gegenprüfen. Bei anhaltenden Schmerzen: professionelles "
                                         u"Bike-Fitting."_s,
                                         u"saddleNote"_s)));
    showResult();
}

// Runs on each change of the text, so half-typed numbers pass through here too. Such a number
// reaches the store only if saddleHeights has a result for it.
void SaddleCard::typed(const QString &text) {
    inseam_ = parseInseam(text);
    // A length the card refuses is not kept: the last one it worked with stays until the field is emptied.
    if (text.trimmed().isEmpty())
        context_.state.store().set(inseamKey, nullptr);
    else if (inseam_ && saddleHeights(*inseam_))
        context_.state.store().set(inseamKey, *inseam_);
    showResult();
}

// Builds a fresh widget for one of three states: the two heights, a request for a valid number
// when there is text without a result, or a neutral hint while the field is empty. It reads both
// inseam_ and the field, so inseam_ has to be up to date before the call.
void SaddleCard::showResult() {
    auto *result = new QWidget;
    auto *layout = new QVBoxLayout(result);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    // inseam_ is tested first because an empty optional must not be dereferenced; no length and a
    // refused length then end in the same branches.
    if (const auto heights = inseam_ ? saddleHeights(*inseam_) : std::nullopt) {
        layout->addWidget(new InfoRow(u"LeMond"_s, cm(heights->lemond) + u" cm — Tretlagermitte bis Satteloberkante"_s,
                                      true));
        layout->addWidget(new InfoRow(u"109 %"_s,
                                      cm(heights->percent109) + u" cm — Pedalachse unten bis Satteloberkante"_s));
    } else if (!field_->text().isEmpty()) {
        layout->addWidget(interStyle(12, fixed::bad).label(u"Bitte einen Wert zwischen 40 und 120 cm eingeben."_s,
                                                           u"saddleMessage"_s));
    } else {
        layout->addWidget(interStyle(12).in(role::muted).label(u"Ergebnis erscheint hier, sobald du misst."_s,
                                                               u"saddleMessage"_s));
    }
    // The new content is complete before it is swapped in. On the first call, from the
    // constructor, result_ is still null.
    swapContent(resultHost_, result_, result);
}

} // namespace tw::ui
