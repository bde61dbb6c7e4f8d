#include "ui/screens/help/legal_page.h"

#include "ui/theme/text_style.h"
#include "ui/theme/tokens.h"
#include "ui/widgets/icon_button.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QScrollArea>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace tw::ui {

namespace {
constexpr int textMaxWidth = 680;
} // namespace

LegalPage::LegalPage(const QString &title, const QString &text, QWidget *parent) : QWidget(parent) {
    setObjectName(u"legalPage"_s);
    setBackgroundRole(role::paper);
    setAutoFillBackground(true);
    // The page itself takes the focus, so Esc leads back and Tab goes to the back button.
    setFocusPolicy(Qt::StrongFocus);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);

    auto *bar = new QHBoxLayout;
    bar->setContentsMargins(8, 8, 16, 8);
    auto *backButton = new IconButton(u"arrow-left"_s, u"Zurück"_s);
    backButton->setObjectName(u"backButton"_s);
    connect(backButton, &IconButton::clicked, this, &LegalPage::back);
    bar->addWidget(backButton);
    bar->addSpacing(4);
    bar->addWidget(interStyle(16, std::nullopt, 700).in(role::ink).label(title, u"pageTitle"_s), 1);
    layout->addLayout(bar);

    auto *content = new QWidget;
    auto *outer = new QHBoxLayout(content);
    outer->setContentsMargins(24, 24, 24, 24);
    QLabel *body = interStyle(13.5, std::nullopt, std::nullopt, 1.7).in(role::ink).label(text, u"legalText"_s);
    body->setTextFormat(Qt::PlainText);
    body->setWordWrap(true);
    body->setTextInteractionFlags(Qt::TextSelectableByMouse);
    body->setMaximumWidth(textMaxWidth);
    body->setAlignment(Qt::AlignTop | Qt::AlignLeft);
    outer->addStretch(1);
    outer->addWidget(body, 1000);
    outer->addStretch(1);
    auto *scroll = new QScrollArea;
    scroll->setWidget(content);
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll->viewport()->setBackgroundRole(role::paper);
    layout->addWidget(scroll, 1);
}

void LegalPage::showEvent(QShowEvent *event) {
    QWidget::showEvent(event);
    setFocus(Qt::OtherFocusReason);
}

void LegalPage::keyPressEvent(QKeyEvent *event) {
    if (event->key() == Qt::Key_Escape)
        Q_EMIT back();
    else
        QWidget::keyPressEvent(event);
}

} // namespace tw::ui
