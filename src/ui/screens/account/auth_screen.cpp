/*
 * Builds the form for registering or logging in and runs its submission. One set of widgets serves
 * both modes: setRegisterMode swaps texts and visibility, and submit awaits the service of the
 * AppContext that fits the mode. While a request runs, busy_ keeps a second one from starting.
 * Success and skipping both end in goOn, which only emits `finished`; removing the screen is up to
 * the receiver.
 */
#include "ui/screens/account/auth_screen.h"

#include "core/app_state.h"
#include "core/product_info.h"
#include "ui/app_context.h"
#include "ui/brand/tidewren_mark.h"
#include "ui/theme/icons.h"
#include "ui/theme/text_style.h"
#include "ui/theme/tokens.h"
#include "ui/widgets/buttons.h"
#include "ui/widgets/snack_bar.h"

#include <QAction>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace tw::ui {

namespace {

constexpr int columnWidth = 420;
// Texts the submission shows; kept out of the coroutine, where GCC 12 mishandles literals.
const QString busyLabel = u"Einen Moment …"_s;
const QString createdNote = u"Konto erstellt — willkommen bei TIDEWREN!"_s;
const QString loggedInNote = u"Angemeldet — dein Profil wird geladen."_s;
const QString noServerNote = u"Kein Server konfiguriert — lokaler Modus."_s;

// The hint doubles as accessible name, since a placeholder disappears once something is typed. The
// field has no parent yet and gets one through the layout it is added to.
QLineEdit *field(const QString &hint, const QString &name) {
    auto *edit = new QLineEdit;
    edit->setObjectName(name);
    edit->setPlaceholderText(hint);
    edit->setAccessibleName(hint);
    edit->setFont(interStyle(15, std::nullopt, 600).font);
    return edit;
}

QLabel *note(const QString &text, const QString &name) {
    QLabel *label = interStyle(11).in(role::muted).label(text, name);
    label->setWordWrap(true);
    return label;
}

} // namespace

// Heading, sub-line, submit and switch button start without text; setRegisterMode fills them at
// the end, so that call has to come after all widgets exist.
AuthScreen::AuthScreen(AppContext &context, QWidget *parent)
    : QScrollArea(parent), context_(context), heading_(interStyle(26, std::nullopt, 800).in(role::ink).label({}, u"authHeading"_s)),
      subLine_(interStyle(12.5).in(role::ink2).label({}, u"authSubLine"_s)),
      name_(field(u"Dein Vorname"_s, u"nameField"_s)), email_(field(u"E-Mail-Adresse"_s, u"emailField"_s)),
      password_(field(u"Passwort (mind. 8 Zeichen)"_s, u"passwordField"_s)), eye_(new QAction(this)),
      submit_(filledButton(QString())), switchMode_(textButton(QString())),
      forgotNote_(note(u"Passwort vergessen? Kurze Mail an "_s + productContactEmail() +
                           u" — wir setzen es im Testbetrieb manuell zurück."_s,
                       u"forgotNote"_s)) {
    setObjectName(u"authScreen"_s);
    setFrameShape(QFrame::NoFrame);
    setWidgetResizable(true);
    viewport()->setBackgroundRole(role::paper);
    viewport()->setAutoFillBackground(true);

    auto *page = new QWidget;
    auto *outer = new QHBoxLayout(page);
    outer->setContentsMargins(24, 24, 24, 24);
    auto *columnHost = new QWidget;
    columnHost->setMaximumWidth(columnWidth);
    auto *column = new QVBoxLayout(columnHost);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(12);
    // With 1000 against 1 on either side the column takes nearly the whole width until it reaches
    // columnWidth. The width beyond that goes to the two stretches in equal parts, which centres
    // it.
    outer->addStretch(1);
    outer->addWidget(columnHost, 1000);
    outer->addStretch(1);

    auto *brand = new QHBoxLayout;
    brand->setSpacing(10);
    brand->addWidget(new TidewrenMark(26));
    brand->addWidget(interStyle(13, std::nullopt, 800, std::nullopt, 4).in(role::ink).label(u"TIDEWREN"_s));
    brand->addStretch(1);
    column->addStretch(1);
    column->addLayout(brand);
    column->addSpacing(12);
    column->addWidget(heading_);
    subLine_->setWordWrap(true);
    column->addWidget(subLine_);
    column->addSpacing(8);
    column->addWidget(name_);
    email_->setInputMethodHints(Qt::ImhEmailCharactersOnly | Qt::ImhNoAutoUppercase | Qt::ImhNoPredictiveText);
    column->addWidget(email_);
    password_->setEchoMode(QLineEdit::Password);
    // The mask is "•" whatever the widget style would draw; a style sheet property also holds
    // under the theme's application style sheet.
    password_->setStyleSheet(u"lineedit-password-character: %1;"_s.arg(0x2022));
    password_->setInputMethodHints(Qt::ImhHiddenText | Qt::ImhSensitiveData | Qt::ImhNoPredictiveText);
    eye_->setObjectName(u"showPassword"_s);
    password_->addAction(eye_, QLineEdit::TrailingPosition);
    connect(eye_, &QAction::triggered, this, &AuthScreen::toggleShowPassword);
    column->addWidget(password_);

    submit_->setObjectName(u"submitButton"_s);
    submit_->setDefault(true);
    // The returned task is dropped: a QCoro task starts at once and runs on without its handle.
    connect(submit_, &QPushButton::clicked, this, [this] { submit(); });
    // click() does nothing on a disabled button, so Return is ignored during a submission just as
    // the mouse is.
    for (QLineEdit *edit : {name_, email_, password_})
        connect(edit, &QLineEdit::returnPressed, submit_, &QPushButton::click);
    column->addWidget(submit_);

    auto *links = new QHBoxLayout;
    switchMode_->setObjectName(u"switchModeButton"_s);
    connect(switchMode_, &QPushButton::clicked, this, [this] { setRegisterMode(!registerMode_); });
    auto *skip = textButton(u"Ohne Konto weiter"_s, true);
    skip->setObjectName(u"skipButton"_s);
    // The state is set before `finished` goes out, so its receivers already see that the login was
    // skipped.
    connect(skip, &QPushButton::clicked, this, [this] {
        context_.state.authSkipped.set(true);
        goOn();
    });
    links->addWidget(switchMode_);
    links->addStretch(1);
    links->addWidget(skip);
    column->addLayout(links);
    column->addWidget(forgotNote_);
    // Read once, at construction; a server set later does not remove the hint from this screen.
    if (context_.state.serverUrl.get().isEmpty())
        column->addWidget(note(u"Hinweis: In dieser Version ist noch kein Server hinterlegt — die App läuft im lokalen "
                               u"Modus."_s,
                               u"localModeNote"_s));
    column->addStretch(2);
    setWidget(page);
    // Whoever shows the screen and focuses it hands the keys to the first field; a click on the
    // background leaves the focus where it is.
    setFocusPolicy(Qt::NoFocus);

    setRegisterMode(true);
    toggleShowPassword(); // draws the eye
    // The second toggle brings showPassword_ back to false, so the screen opens with the password
    // masked.
    toggleShowPassword();
}

void AuthScreen::setRegisterMode(bool on) {
    registerMode_ = on;
    // Typing starts in the mode's first field, also right after a switch. The focus moves
    // before the name field hides, or Qt hands it on as if tabbed, selecting the e-mail typed.
    if (on)
        name_->show();
    // With the proxy set, setFocus on the screen, here and in showEvent, lands in the mode's first
    // field.
    setFocusProxy(on ? name_ : email_);
    // During construction the screen is not visible yet; showEvent sets the focus then.
    if (isVisible())
        setFocus(Qt::OtherFocusReason);
    if (!on)
        name_->hide();
    heading_->setText(on ? u"Konto erstellen."_s : u"Willkommen zurück."_s);
    subLine_->setText(on ? u"Damit dein Plan auf PC und Handy derselbe ist. Deine Trainingsdaten bleiben trotzdem "
                           u"lokal."_s
                         : u"Mit deinem TIDEWREN-Konto anmelden."_s);
    // The hint at the minimum length belongs to registration only, and the accessible name has to
    // follow the new placeholder.
    password_->setPlaceholderText(on ? u"Passwort (mind. 8 Zeichen)"_s : u"Passwort"_s);
    password_->setAccessibleName(password_->placeholderText());
    switchMode_->setText(on ? u"Ich habe schon ein Konto"_s : u"Neues Konto erstellen"_s);
    forgotNote_->setVisible(!on);
    // The button's text depends on mode and busy state together. Passing the present state renews
    // the text without ending a running submission.
    setBusy(busy_);
}

// Runs at each show, so coming back to the screen puts the focus into the first field again.
void AuthScreen::showEvent(QShowEvent *event) {
    QScrollArea::showEvent(event);
    setFocus(Qt::OtherFocusReason);
}

// The busy label wins over the mode's label, whichever mode is on.
void AuthScreen::setBusy(bool on) {
    busy_ = on;
    submit_->setEnabled(!on);
    submit_->setText(on ? busyLabel : registerMode_ ? u"Konto erstellen"_s : u"Anmelden"_s);
}

// Flips the flag first and derives the rest from it. Icon and text name what the next click does:
// with the password visible the eye is crossed out and offers to hide it.
void AuthScreen::toggleShowPassword() {
    showPassword_ = !showPassword_;
    password_->setEchoMode(showPassword_ ? QLineEdit::Normal : QLineEdit::Password);
    const QColor muted = Tokens::of(this).muted;
    eye_->setIcon(QIcon(iconPixmap(showPassword_ ? u"eye-off"_s : u"eye"_s, muted, 18, devicePixelRatioF())));
    eye_->setText(showPassword_ ? u"Passwort verbergen"_s : u"Passwort zeigen"_s);
    eye_->setToolTip(eye_->text());
}

// Runs one registration or login. The services answer with an empty optional on success and with
// the text to show on failure; a service that is not set counts as a failure with noServerNote.
QCoro::Task<> AuthScreen::submit() {
    if (busy_)
        co_return;
    setBusy(true);
    // The screen can be deleted while the request runs, so no member may be touched after the
    // await until self has been checked.
    QPointer<AuthScreen> self(this);
    // Mode and name are copied before the await because only the submit button is disabled
    // meanwhile: the athlete can still switch modes or edit the fields.
    const bool registering = registerMode_;
    const QString name = name_->text();
    std::optional<QString> failure;
    if (registering && context_.services.registerAccount)
        failure = co_await context_.services.registerAccount(email_->text(), name, password_->text());
    else if (!registering && context_.services.login)
        failure = co_await context_.services.login(email_->text(), password_->text());
    else
        failure = noServerNote;
    if (!self)
        co_return;
    // Ends the busy state before the outcome is looked at, so that a failed attempt can be
    // repeated with the fields as they are.
    setBusy(false);
    if (failure) {
        SnackBar::show(this, *failure);
        co_return;
    }
    // Only a registration carries a name. " Anna " is stored as "Anna"; a blank one leaves the
    // stored name alone.
    if (registering && !name.trimmed().isEmpty())
        context_.state.userName.set(name.trimmed());
    SnackBar::show(this, registering ? createdNote : loggedInNote);
    // Comes last, since a receiver of `finished` may remove this screen.
    goOn();
}

void AuthScreen::goOn() { Q_EMIT finished(); }

} // namespace tw::ui
