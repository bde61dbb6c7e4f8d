/*
 * Runs a paged questionnaire: a header with step counter and progress bar, a slider of pages, and
 * a row with the back and next buttons. The page list is fixed in the constructor, and index_
 * selects the current entry in it as well as in the parallel lists of holders and contents. Each
 * page is filled only when showPage() reaches it and again after changes, always from answers_, so
 * it reflects what was answered earlier. The text fields are kept outside that cycle and write
 * into answers_ as the athlete types. After the last page finish() hands the answers to the state
 * and emits finished().
 */
#include "ui/screens/onboarding/onboarding_screen.h"

#include "core/app_state.h"
#include "ui/app_context.h"
#include "ui/brand/tidewren_mark.h"
#include "ui/theme/text_style.h"
#include "ui/theme/tokens.h"
#include "ui/widgets/buttons.h"
#include "ui/widgets/live_card.h"
#include "ui/widgets/page_slider.h"
#include "ui/widgets/progress_bar.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace tw::ui {

namespace {

constexpr int columnMaxWidth = 560;

// Created without a parent; the page that shows the field takes it over through its layout.
QLineEdit *textField(const QString &hint, const QString &name) {
    auto *field = new QLineEdit;
    field->setObjectName(name);
    field->setPlaceholderText(hint);
    field->setFont(bodyStyle().font);
    return field;
}

// A row holding a new column of at most columnMaxWidth, centred; `column` gets the column.
QHBoxLayout *centred(QWidget *&column, int verticalMargin = 0) {
    auto *row = new QHBoxLayout;
    row->setContentsMargins(24, verticalMargin, 24, verticalMargin);
    column = new QWidget;
    column->setMaximumWidth(columnMaxWidth);
    row->addStretch(1);
    // The heavy stretch gives the column nearly all the width until it reaches its maximum; the
    // rest goes to both sides. At 800 pixels, 752 remain inside the margins, so the column takes
    // 560 and about 96 are left on either side.
    row->addWidget(column, 100);
    row->addStretch(1);
    return row;
}

// A page: a scrolling, centred column whose content is rebuilt in place.
QScrollArea *pageFrame(QWidget *&content) {
    auto *scroll = new QScrollArea;
    scroll->setFrameShape(QFrame::NoFrame);
    // Lets the host follow the width of the viewport, which the centring and the wrapping labels
    // rely on.
    scroll->setWidgetResizable(true);
    scroll->viewport()->setAutoFillBackground(false);
    auto *host = new QWidget;
    host->setLayout(centred(content, 8));
    scroll->setWidget(host);
    return scroll;
}

} // namespace

OnboardingScreen::OnboardingScreen(AppContext &context, QWidget *parent)
    : QWidget(parent), context_(context), slider_(new PageSlider), step_(new QLabel), bar_(new StepBar),
      back_(outlinedButton(u"Zurück"_s)), next_(filledButton(u"Weiter"_s)),
      nameField_(textField(u"Dein Vorname"_s, u"nameField"_s)),
      weightField_(textField(u"Gewicht (kg)"_s, u"weightField"_s)),
      hrField_(textField(u"HFmax (Schläge)"_s, u"hrMaxField"_s)),
      goalTimeField_(textField(u"Zielzeit (z. B. 3:30)"_s, u"goalTimeField"_s)) {
    setObjectName(u"onboardingScreen"_s);
    // An athlete whose name is already known is not asked again: six pages instead of seven, and
    // the counter follows because it uses pageCount().
    const auto name = context_.state.userName.get();
    if (!name || name->isEmpty())
        pages_.append(Page::welcome);
    pages_ << Page::gender << Page::sport << Page::distance << Page::device << Page::goal << Page::week;

    // The fields' text is stored as typed, without parsing; the optional figures are checked in
    // next().
    connect(nameField_, &QLineEdit::textChanged, this, [this](const QString &t) { answers_.name = t; });
    connect(weightField_, &QLineEdit::textChanged, this, [this](const QString &t) { answers_.weight = t; });
    connect(hrField_, &QLineEdit::textChanged, this, [this](const QString &t) { answers_.hrMax = t; });
    connect(goalTimeField_, &QLineEdit::textChanged, this, [this](const QString &t) { answers_.goalTime = t; });

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 24, 0, 20);
    layout->setSpacing(14);

    QWidget *column = nullptr;
    layout->addLayout(centred(column));
    auto *brand = new QHBoxLayout;
    brand->setSpacing(10);
    brand->addWidget(new TidewrenMark(26));
    auto *word = new QLabel(u"TIDEWREN"_s);
    interStyle(15, std::nullopt, 800, std::nullopt, 2.0).in(role::ink).applyTo(word);
    brand->addWidget(word);
    brand->addStretch(1);
    step_->setObjectName(u"stepCounter"_s);
    interStyle(12, std::nullopt, 600).in(role::muted).applyTo(step_);
    brand->addWidget(step_);
    auto *columnLayout = new QVBoxLayout(column);
    columnLayout->setContentsMargins(0, 0, 0, 0);
    columnLayout->setSpacing(12);
    columnLayout->addLayout(brand);
    columnLayout->addWidget(bar_);

    // Gives every page a holder and an empty content slot at the same index, so pages_ must be
    // complete before this loop.
    for (int i = 0; i < pageCount(); ++i) {
        QWidget *content = nullptr;
        slider_->addPage(pageFrame(content));
        auto *holder = new QVBoxLayout(content);
        holder->setContentsMargins(0, 0, 0, 0);
        holders_.append(holder);
        contents_.append(nullptr);
    }
    layout->addWidget(slider_, 1);

    QWidget *buttonColumn = nullptr;
    layout->addLayout(centred(buttonColumn));
    auto *buttonRow = new QHBoxLayout(buttonColumn);
    buttonRow->setContentsMargins(0, 0, 0, 0);
    back_->setObjectName(u"backButton"_s);
    next_->setObjectName(u"nextButton"_s);
    buttonRow->addWidget(back_);
    buttonRow->addStretch(1);
    buttonRow->addWidget(next_);
    connect(back_, &QPushButton::clicked, this, &OnboardingScreen::back);
    connect(next_, &QPushButton::clicked, this, &OnboardingScreen::next);

    // Comes last, because it needs the slots, the slider and the buttons set up above.
    showPage(0, false);
}

void OnboardingScreen::next() {
    // Only this page can hold the athlete back; all others may be left unanswered. The check runs
    // again on each attempt, so a corrected figure clears the message.
    if (currentPage() == Page::distance) {
        refusedFigure_ = answers_.refusedFigure();
        if (refusedFigure_) {
            refresh();
            return;
        }
    }
    if (index_ + 1 < pageCount())
        showPage(index_ + 1, true);
    else
        finish();
}

void OnboardingScreen::back() {
    if (index_ > 0)
        showPage(index_ - 1, true);
}

void OnboardingScreen::showPage(int index, bool animate) {
    // Must be set before refresh(), which picks the page and its slots by it.
    index_ = index;
    refresh();
    if (animate)
        slider_->setCurrent(index);
    step_->setText(u"Schritt %1 von %2"_s.arg(index + 1).arg(pageCount()));
    // Without the cast the integer division would give 0 on every page but the last; the first of
    // seven is 1/7.
    bar_->setFraction(static_cast<double>(index + 1) / pageCount());
    back_->setVisible(index > 0);
    next_->setText(index + 1 == pageCount() ? u"Los geht's"_s : u"Weiter"_s);
    // The first control of the page takes the keyboard, also when whoever shows the screen
    // focuses the screen itself (the app's page host does).
    setFocusProxy(currentPage() == Page::welcome ? static_cast<QWidget *>(nameField_) : next_);
    focusProxy()->setFocus();
}

void OnboardingScreen::refresh() {
    // The new content is completed before the old is swapped out, so the shared text fields have
    // already moved into it.
    auto *fresh = new QWidget;
    auto *content = new QVBoxLayout(fresh);
    content->setContentsMargins(0, 0, 0, 0);
    content->setSpacing(10);
    fillPage(currentPage(), content);
    content->addStretch(1);
    swapContent(holders_[index_], contents_[index_], fresh);
}

void OnboardingScreen::keyPressEvent(QKeyEvent *event) {
    // Both the main and the keypad key act like the next button whenever the focused control
    // leaves them unhandled.
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        next();
        return;
    }
    QWidget::keyPressEvent(event);
}

void OnboardingScreen::paintEvent(QPaintEvent *) { QPainter(this).fillRect(rect(), Tokens::of(this).paper); }

void OnboardingScreen::finish() {
    AppState &state = context_.state;
    // The order matters: the answers are in the state before onboardingDone is set, so whoever
    // reacts to the flag or to finished() finds them there.
    writeAnswers(state, answers_);
    if (context_.services.logEvent)
        context_.services.logEvent(u"onboarding_done"_s, Json{{"brand", toStd(answers_.brand.value_or(u"offen"_s))}});
    state.onboardingDone.set(true);
    Q_EMIT finished();
}

} // namespace tw::ui
