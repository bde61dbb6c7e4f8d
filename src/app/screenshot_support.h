#pragma once

#include <QSize>
#include <QString>

#include <memory>

class QWidget;

namespace tw::app {

// Runs the event loop for ms, so animations and queued work settle before a grab.
void settle(int ms);

// Saves grabs as OUTDIR/<name>.png and counts them.
struct Shot {
    QString dir;
    int count = 0;

    void save(QWidget *w, const QString &name);
};

// A page drawn over the window's paper; on its own it needs a host that paints it.
std::unique_ptr<QWidget> onPaper(QWidget *page, const QSize &size);

} // namespace tw::app
