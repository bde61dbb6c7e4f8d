#pragma once

#include "ui/screens/rewind/rewind_slides.h"

#include <QImage>
#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

namespace tw::ui {

// One picture of a slide, ready to be written under its file name.
struct ShareCard {
    QString fileName;
    QImage image;
};

// The slide as a story card (1080 × 1920) and a square one (1080 × 1080), in the review's look.
// Drawn from the slide's own texts, so nothing else of the athlete's data can reach them.
QList<ShareCard> rewindShareCards(const Slide &slide, int slideNumber, int year);

// Writes the cards as PNG files into dir, made when missing: the paths, or absent when one
// could not be written (then none is left behind). Runs off the UI thread.
std::optional<QStringList> writeShareCards(const QList<ShareCard> &cards, const QString &dir);

} // namespace tw::ui
