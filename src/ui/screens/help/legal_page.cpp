/*
 * Wraps one text in a scroll area and shows it as a page: openLegalPage() builds the LegalPage and
 * hands it to PageRoute::push() together with the title and its style.
 */
#include "ui/screens/help/legal_page.h"

#include "ui/shell/page_route.h"
#include "ui/theme/text_style.h"
#include "ui/theme/tokens.h"

#include <QHBoxLayout>
#include <QLabel>

using namespace Qt::StringLiterals;

namespace tw::ui {

namespace {
constexpr int textMaxWidth = 680;
} // namespace

LegalPage::LegalPage(const QString &text, QWidget *parent) : QScrollArea(parent) {
    setObjectName(u"legalPage"_s);
    auto *content = new QWidget;
    auto *outer = new QHBoxLayout(content);
    outer->setContentsMargins(24, 24, 24, 24);
    QLabel *body = interStyle(13.5, std::nullopt, std::nullopt, 1.7).in(role::ink).label(text, u"legalText"_s);
    body->setWordWrap(true);
    body->setTextInteractionFlags(Qt::TextSelectableByMouse);
    body->setMaximumWidth(textMaxWidth);
    body->setAlignment(Qt::AlignTop | Qt::AlignLeft);
    outer->addStretch(1);
    // The weight of 1000 gives the text nearly all the width until it reaches textMaxWidth; beyond
    // that the two outer stretches share the rest equally and keep it centred, so 1000 free pixels
    // leave about 160 on either side.
    outer->addWidget(body, 1000);
    outer->addStretch(1);
    setWidget(content);
    // The content follows the viewport's width, which makes the label wrap; with the horizontal
    // bar off, wider content could not be reached.
    setWidgetResizable(true);
    setFrameShape(QFrame::NoFrame);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    viewport()->setBackgroundRole(role::paper);
}

PageRoute *openLegalPage(QWidget *anyWidget, const QString &title, const QString &text) {
    return PageRoute::push(anyWidget, new LegalPage(text), title, interStyle(16, std::nullopt, 700));
}

} // namespace tw::ui
