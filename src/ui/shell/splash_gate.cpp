/*
 * Lays out the animated mark, the brand word, a moving bar and one quip in a centred column, then
 * waits. The quip is chosen in the constructor and this class does not change it afterwards. The
 * wait begins with the first show event, not with construction, and ends in finished(), on which
 * the owner puts in the next page.
 */
#include "ui/shell/splash_gate.h"

#include "core/clock.h"
#include "core/demo/demo_data.h"
#include "core/loading_quips.h"
#include "ui/brand/tidewren_mark.h"
#include "ui/theme/text_style.h"
#include "ui/theme/tokens.h"
#include "ui/widgets/progress_bar.h"

#include <QLabel>
#include <QPainter>
#include <QTimer>
#include <QVBoxLayout>

namespace tw::ui {

namespace {

// 200 ms shorter than holdMs, so the drawing can complete before the hold ends.
constexpr int markDrawMs = 1600;

QString pickQuip(const AppContext &context) {
    if (!context.state.quipsEnabled.get())
        return QStringLiteral("Einen Moment …");
    // The persona's sports, also once a real profile exists.
    const auto &sports = DemoData::of(context.state.demoProfile.get()).sports;
    // The time comes from the context's clock in whole seconds, so a fixed clock passes the same
    // value each time.
    return LoadingQuips::pick(sports, context.clock.now().toSecsSinceEpoch());
}

} // namespace

SplashGate::SplashGate(AppContext &context, QWidget *parent) : QWidget(parent), context_(context) {
    setObjectName(QStringLiteral("splashGate"));
    auto *column = new QVBoxLayout(this);
    column->setSpacing(0);
    column->addStretch(1);

    column->addWidget(new AnimatedTidewrenMark(92, std::nullopt, markDrawMs), 0, Qt::AlignHCenter);
    column->addSpacing(22);

    auto *word = new QLabel(QStringLiteral("TIDEWREN"));
    word->setObjectName(QStringLiteral("splashWord"));
    interStyle(21, std::nullopt, 800, std::nullopt, 7).in(role::ink).applyTo(word);
    column->addWidget(word, 0, Qt::AlignHCenter);
    column->addSpacing(44);

    column->addWidget(new IndeterminateBar(150, 3), 0, Qt::AlignHCenter);
    column->addSpacing(16);

    quipLabel_ = new QLabel(pickQuip(context_));
    quipLabel_->setObjectName(QStringLiteral("splashQuip"));
    quipLabel_->setAlignment(Qt::AlignHCenter);
    quipLabel_->setWordWrap(true);
    quipLabel_->setFixedWidth(320);
    interStyle(12.5).in(role::muted).applyTo(quipLabel_);
    column->addWidget(quipLabel_, 0, Qt::AlignHCenter);
    column->addStretch(1);
}

QString SplashGate::quip() const { return quipLabel_->text(); }

void SplashGate::showEvent(QShowEvent *event) {
    QWidget::showEvent(event);
    if (started_)
        return;
    // A widget can get several show events, for instance when a minimised window returns; the flag
    // keeps it to one timer.
    started_ = true;
    // With this as context, the timer is dropped when the gate is deleted. The visibility check
    // covers a gate already hidden but still awaiting deletion.
    QTimer::singleShot(holdMs, this, [this] {
        if (isVisible())
            Q_EMIT finished();
    });
}

void SplashGate::paintEvent(QPaintEvent *) { QPainter(this).fillRect(rect(), Tokens::of(this).paper); }

} // namespace tw::ui
