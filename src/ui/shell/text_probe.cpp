#include "ui/shell/text_probe.h"

#include "core/product_build.h"
#include "ui/widgets/snack_bar.h"

#include <QApplication>
#include <QLabel>
#include <QSaveFile>
#include <QTextDocumentFragment>
#include <QTimer>

namespace tw::ui {

namespace {

// What a person reads, also where a label holds rich text (a line height, say).
QString shownText(const QLabel &label) {
    const bool rich = label.textFormat() == Qt::RichText ||
                      (label.textFormat() == Qt::AutoText && Qt::mightBeRichText(label.text()));
    return rich ? QTextDocumentFragment::fromHtml(label.text()).toPlainText() : label.text();
}

constexpr int intervalMs = 250;
}

TextProbe::TextProbe(QString file, QObject *parent) : QObject(parent), file_(std::move(file)) {
    auto *timer = new QTimer(this);
    connect(timer, &QTimer::timeout, this, &TextProbe::write);
    timer->start(intervalMs);
}

std::optional<QString> TextProbe::fileFromEnvironment() {
    const QString file = qEnvironmentVariable("TIDEWREN_TEXT_PROBE");
    if (file.isEmpty())
        return std::nullopt;
    return file;
}

void TextProbe::write() const {
    // Which program wrote it: after an update, the new build must be the one running.
    QByteArray lines = "build\t" + QByteArray::number(productBuild()) + '\n';
    for (QWidget *window : QApplication::topLevelWidgets()) {
        if (!window->isVisible())
            continue;
        for (const QLabel *label : window->findChildren<QLabel *>()) {
            if (label->objectName().isEmpty() || !label->isVisibleTo(window))
                continue;
            lines += label->objectName().toUtf8() + '\t' + shownText(*label).toUtf8().replace('\n', ' ') + '\n';
        }
        // Painted, not a label, and often the only word on why something did not happen.
        for (const SnackBar *note : window->findChildren<SnackBar *>()) {
            if (note->isVisibleTo(window))
                lines += note->objectName().toUtf8() + '\t' + note->text().toUtf8().replace('\n', ' ') + '\n';
        }
    }
    // Readers never see half a file.
    QSaveFile out(file_);
    if (out.open(QIODevice::WriteOnly)) {
        out.write(lines);
        out.commit();
    }
}

} // namespace tw::ui
