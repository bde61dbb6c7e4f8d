/*
 * Helpers that show widgets, let the event loop run for a while and write what is drawn to PNG
 * files.
 */
#include "app/screenshot_support.h"

#include <QDir>
#include <QEventLoop>
#include <QTextStream>
#include <QTimer>
#include <QVBoxLayout>
#include <QWidget>

namespace tw::app {

void settle(int ms) {
    QEventLoop loop;
    QTimer::singleShot(ms, &loop, &QEventLoop::quit);
    loop.exec();
}

// Only a written file counts; a failure goes to stderr and the run carries on.
void Shot::save(QWidget *w, const QString &name) {
    const QString file = QDir(dir).filePath(name + QStringLiteral(".png"));
    if (w->grab().save(file))
        ++count;
    else
        QTextStream(stderr) << "could not write " << file << '\n';
}

std::unique_ptr<QWidget> onPaper(QWidget *page, const QSize &size) {
    auto host = std::make_unique<QWidget>();
    host->setAutoFillBackground(true);
    host->setBackgroundRole(QPalette::Window);
    auto *layout = new QVBoxLayout(host.get());
    layout->setContentsMargins(0, 0, 0, 0);
    // The layout makes page a child of host, so destroying the returned host deletes the page too.
    layout->addWidget(page);
    host->resize(size);
    host->show();
    settle(300); // past the theme fade
    return host;
}

} // namespace tw::app
