/*
 * Builds the dark full-page year review: a heading row with a close button, the pager with the
 * slides, and a bottom row with arrows, indicator bars and a share button. The slides come from
 * rewindSlides, are kept in slides_ and are handed to the pager as views in the same order, so the
 * pager's index also picks the slide to share. The pager's currentChanged signal drives the
 * indicators and the arrows. Sharing draws the cards here, writes them on a worker thread and
 * reports back through the window, which can outlive the review.
 */
#include "ui/screens/rewind/rewind_screen.h"

#include "core/clock.h"
#include "platform/paths.h"
#include "ui/app_context.h"
#include "ui/brand/tidewren_mark.h"
#include "ui/screens/rewind/rewind_indicators.h"
#include "ui/screens/rewind/rewind_pager.h"
#include "ui/screens/rewind/rewind_share.h"
#include "ui/screens/rewind/rewind_slide_view.h"
#include "ui/screens/rewind/rewind_slides.h"
#include "ui/shell/page_route.h"
#include "ui/theme/focus_ring.h"
#include "ui/theme/icons.h"
#include "ui/widgets/buttons.h"
#include "ui/widgets/snack_bar.h"

#include <QDir>
#include <QFutureWatcher>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QVBoxLayout>
#include <QtConcurrent>

namespace tw::ui {

namespace {

constexpr int edge = 20;
constexpr int iconSize = 20;
constexpr int iconButtonSize = 40;
// One duration for both outcomes of an export, since each note names a folder the user has to
// read.
constexpr int shareNoteMs = 6000;

// The page is dark in both themes, so its buttons bring their own colours and the theme's focus ring.
QString focusRule() {
    // Meant to be appended after a button's own rules; its border then replaces the one set there
    // while the button has the focus.
    return QStringLiteral("QPushButton:focus { border: %1px solid %2; }")
        .arg(focusRingWidth)
        .arg(focusRingColour().name());
}

// A round white icon on the dark page; greyed where there is nowhere to go.
QPushButton *iconButton(const QString &icon, const QString &name, const QString &toolTip) {
    auto *button = new QPushButton;
    button->setObjectName(name);
    button->setToolTip(toolTip);
    button->setAccessibleName(toolTip);
    button->setCursor(Qt::PointingHandCursor);
    // Reachable by Tab only: a click on an arrow leaves the keyboard focus with the pager, so the
    // arrow keys go on turning slides.
    button->setFocusPolicy(Qt::TabFocus);
    button->setFixedSize(iconButtonSize, iconButtonSize);
    // Half the fixed size as radius gives a circle, 20 px for a 40 px button. The focus rule is
    // joined on after arg() has run, so its text takes no part in the substitution.
    button->setStyleSheet(QStringLiteral("QPushButton { border: none; border-radius: %1px; background: transparent; }"
                                         "QPushButton:hover { background: rgba(255, 255, 255, 20); }")
                              .arg(iconButtonSize / 2) +
                          focusRule());
    QIcon pixmaps;
    pixmaps.addPixmap(iconPixmap(icon, Qt::white, iconSize, 2.0));
    // The disabled pixmap is the same white at about a quarter of the opacity (64 of 255); Qt
    // picks it by itself once setEnabled(false) is called.
    pixmaps.addPixmap(iconPixmap(icon, QColor(255, 255, 255, 64), iconSize, 2.0), QIcon::Disabled);
    button->setIcon(pixmaps);
    button->setIconSize(QSize(iconSize, iconSize));
    return button;
}

QPushButton *shareButton() {
    auto *button = outlinedButton(QStringLiteral("Teilen"));
    button->setObjectName(QStringLiteral("rewindShare"));
    // On focus the padding shrinks by one pixel on each side to make up for the border that the
    // focus rule swaps in for the 1 px one.
    button->setStyleSheet(QStringLiteral("QPushButton { color: white; background: transparent; border: 1px solid #4A463F;"
                                         " border-radius: 10px; padding: 8px 18px; }"
                                         "QPushButton:focus { padding: 7px 17px; }") +
                          focusRule());
    return button;
}

} // namespace

// The year is fixed here, so a review left open over a change of year keeps its slides and heading
// in step. The pager and indicators start without a parent and get one when the layouts take them
// in.
RewindScreen::RewindScreen(AppContext &context, QWidget *parent)
    : QWidget(parent), context_(context), year_(rewindYear(context.clock.now().date())), pager_(new RewindPager),
      indicators_(new RewindIndicators) {
    setObjectName(QStringLiteral("rewindScreen"));
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(edge, edge, edge, edge);
    layout->setSpacing(12);

    auto *top = new QHBoxLayout;
    top->setSpacing(10);
    top->addWidget(new TidewrenMark(22, Qt::white));
    top->addWidget(rewindHeading(year_));
    top->addStretch(1);
    auto *close = iconButton(QStringLiteral("x"), QStringLiteral("rewindClose"), QStringLiteral("Schließen"));
    connect(close, &QPushButton::clicked, this, &RewindScreen::leave);
    top->addWidget(close);
    layout->addLayout(top);

    layout->addWidget(pager_, 1);

    auto *bottom = new QHBoxLayout;
    bottom->setSpacing(4);
    auto *previous = iconButton(QStringLiteral("chevron-left"), QStringLiteral("rewindPrevious"),
                                QStringLiteral("Vorherige Karte"));
    auto *next = iconButton(QStringLiteral("chevron-right"), QStringLiteral("rewindNext"),
                            QStringLiteral("Nächste Karte"));
    // Neither arrow checks the range itself: the handler further down disables them at the two
    // ends.
    connect(previous, &QPushButton::clicked, this, [this] { pager_->goTo(pager_->currentIndex() - 1); });
    connect(next, &QPushButton::clicked, this, [this] { pager_->goTo(pager_->currentIndex() + 1); });
    bottom->addWidget(previous);
    bottom->addWidget(indicators_, 0, Qt::AlignVCenter);
    bottom->addWidget(next);
    bottom->addStretch(1);
    auto *share = shareButton();
    connect(share, &QPushButton::clicked, this, &RewindScreen::share);
    bottom->addWidget(share);
    layout->addLayout(bottom);

    // Connected before the first rebuild, so a change the pager reports while it takes its first
    // pages already reaches the bars and arrows. With five slides, index 0 disables the left arrow
    // and index 4 the right one, as 4 + 1 is no longer below 5.
    connect(pager_, &RewindPager::currentChanged, this, [this, previous, next](int index) {
        indicators_->setState(pager_->count(), index);
        previous->setEnabled(index > 0);
        next->setEnabled(index + 1 < pager_->count());
    });
    // The new profile is not used directly, because rewindSlides reads it from the state again.
    persona_ = context.state.demoProfile.listen([this](DemoProfile) { rebuild(); });
    rebuild();
}

// Replaces slides_ and the pager's pages together; share() relies on both having the same order.
// The pager owns the views and goes back to its first page, so a change of persona restarts the
// review.
void RewindScreen::rebuild() {
    QList<QWidget *> views;
    slides_ = rewindSlides(context_.state, year_);
    for (const Slide &slide : slides_)
        views.append(new RewindSlideView(slide));
    pager_->setPages(views);
}

// Draws the cards from the slide in view on this thread, then leaves only the writing of the files
// to a worker.
void RewindScreen::share() {
    const int index = pager_->currentIndex();
    // Guards the list access below: with no slide at the pager's index there is nothing to export.
    if (index < 0 || index >= slides_.size())
        return;
    // Slides are numbered from 1 on the cards, so index 0 becomes slide 1.
    const QList<ShareCard> cards = rewindShareCards(slides_[index], index + 1, year_);
    // The note and the folder belong to the window: the review may be closed before the files are written.
    QWidget *window = this->window();
    auto *watcher = new QFutureWatcher<std::optional<QStringList>>(window);
    const QString dir = platform::exportDir();
    // Connected before setFuture, so even a very quick write cannot finish unnoticed. The lambda
    // holds copies of the shell function and the folder instead of this, because the screen may be
    // gone by then; with the window as context it does not run once the window is destroyed.
    connect(watcher, &QFutureWatcherBase::finished, window,
            [watcher, window, openInShell = context_.services.openInShell, dir] {
        const std::optional<QStringList> written = watcher->result();
        // Deleted later because this code still runs inside the watcher's own signal; the result
        // has been copied out above.
        watcher->deleteLater();
        const QString folder = QDir::toNativeSeparators(dir);
        if (!written) {
            SnackBar::show(window, QStringLiteral("Bild-Export fehlgeschlagen — Ordner prüfen: ") + folder, shareNoteMs);
            return;
        }
        // Opening the folder is optional: without a shell function the note alone tells where the
        // files are.
        if (openInShell)
            openInShell(folder);
        SnackBar::show(window,
                       QStringLiteral("Karte als Bild exportiert (9:16 und 1:1) — ohne GPS- oder Gesundheitsdaten. "
                                      "Abgelegt in ") + folder,
                       shareNoteMs);
    });
    // QtConcurrent copies the cards and the path, so the worker does not depend on this function's
    // locals.
    watcher->setFuture(QtConcurrent::run(writeShareCards, cards, dir));
}

// Pops the page when the screen sits in a route; without one it is closed like an ordinary widget.
// The close button and Escape both end up here.
void RewindScreen::leave() {
    if (PageRoute *route = PageRoute::of(this))
        route->pop();
    else
        close();
}

void RewindScreen::paintEvent(QPaintEvent *) { QPainter(this).fillRect(rect(), background); }

// Receives the keys its focused child leaves unhandled. All but Escape go to the base class, which
// passes them on to the parent.
void RewindScreen::keyPressEvent(QKeyEvent *event) {
    if (event->key() == Qt::Key_Escape) {
        leave();
        return;
    }
    QWidget::keyPressEvent(event);
}

// Runs on each showing, so the pager gets the focus again every time. The queued call is addressed
// to the pager and is dropped if the pager is deleted first.
void RewindScreen::showEvent(QShowEvent *event) {
    QWidget::showEvent(event);
    // Queued: a page route takes the focus itself once its page is shown; the
    // arrow keys must reach the slides at once, Escape still reaches the route.
    QMetaObject::invokeMethod(pager_, qOverload<>(&QWidget::setFocus), Qt::QueuedConnection);
}

} // namespace tw::ui
