/*
 * Turns a slide into two PNG pictures and stores them. rewindShareCards() lays the slide out in an
 * unseen widget and renders it, which needs the UI thread; writeShareCards() touches only images
 * and files and can run on a worker. Writing is all or nothing: the first failure removes the
 * files written so far.
 */
#include "ui/screens/rewind/rewind_share.h"

#include "platform/paths.h"
#include "ui/brand/tidewren_mark.h"
#include "ui/screens/rewind/rewind_screen.h"
#include "ui/screens/rewind/rewind_slide_view.h"

#include <QDir>
#include <QFile>
#include <QHBoxLayout>
#include <QImageWriter>
#include <QLabel>
#include <QPainter>
#include <QVBoxLayout>

namespace tw::ui {

namespace {

// Cards are laid out at a phone's logical width and drawn at this ratio, so their type has
// the proportions of the screen.
constexpr qreal cardPixelRatio = 2.5;
constexpr int cardEdge = 20;

QImage drawCard(const Slide &slide, int year, QSize pixels) {
    QWidget card;
    card.setAttribute(Qt::WA_DontShowOnScreen);
    auto *layout = new QVBoxLayout(&card);
    layout->setContentsMargins(cardEdge, cardEdge, cardEdge, cardEdge);
    auto *top = new QHBoxLayout;
    top->setSpacing(10);
    top->addWidget(new TidewrenMark(22, Qt::white));
    top->addWidget(rewindHeading(year));
    top->addStretch(1);
    layout->addLayout(top);
    layout->addWidget(new RewindSlideView(slide), 1);
    // For 1080 x 1920 pixels the widget is 432 x 768, for the square card 432 x 432.
    card.resize((QSizeF(pixels) / cardPixelRatio).toSize());
    card.show(); // lays it out; it never reaches the screen
    QImage image(pixels, QImage::Format_RGB32);
    // Set before painting, so the painter works in the widget's logical units and scales them by
    // 2.5.
    image.setDevicePixelRatio(cardPixelRatio);
    image.fill(RewindScreen::background);
    {
        QPainter painter(&image);
        // DrawChildren alone leaves out the card's own window background, which would cover the
        // dark fill.
        card.render(&painter, QPoint(), QRegion(), QWidget::DrawChildren);
    }
    image.setText(QStringLiteral("Title"), QStringLiteral("TIDEWREN Rewind %1").arg(year));
    image.setText(QStringLiteral("Software"), QStringLiteral("TIDEWREN"));
    return image;
}

} // namespace

QList<ShareCard> rewindShareCards(const Slide &slide, int slideNumber, int year) {
    // Sharing the same slide again gives the same names and so replaces the earlier files.
    const QString stem = QStringLiteral("TIDEWREN-Rewind-%1-Karte-%2").arg(year).arg(slideNumber);
    return {
        {stem + QStringLiteral("-9x16.png"), drawCard(slide, year, QSize(1080, 1920))},
        {stem + QStringLiteral("-1x1.png"), drawCard(slide, year, QSize(1080, 1080))},
    };
}

std::optional<QStringList> writeShareCards(const QList<ShareCard> &cards, const QString &dir) {
    QStringList written;
    const auto fail = [&written]() -> std::optional<QStringList> {
        for (const QString &path : written)
            QFile::remove(path);
        return std::nullopt;
    };
    if (!QDir().mkpath(dir))
        return fail();
    for (const ShareCard &card : cards) {
        const QString path = platform::joinPath(dir, card.fileName);
        QImageWriter writer(path, "png");
        if (!writer.write(card.image)) {
            // This path isn't in written yet, so a partly written file has to be removed here.
            QFile::remove(path);
            return fail();
        }
        written.append(path);
    }
    return written;
}

} // namespace tw::ui
