/*
 * Builds a dialog that lists files left out of the import, each row showing the file name above
 * the text for its skip reason. The constructor stacks a lead sentence, a list that scrolls once
 * it outgrows its height cap, and a close button. showSkippedFilesDialog creates the dialog on the
 * heap, opens it and returns without waiting for it to be closed.
 */
#include "ui/dialogs/skipped_files_dialog.h"

#include "ui/dialogs/dialog_frame.h"
#include "ui/theme/text_style.h"
#include "ui/theme/tokens.h"
#include "ui/widgets/buttons.h"

#include <QLabel>
#include <QScrollArea>
#include <QVBoxLayout>

namespace tw::ui {

namespace {

// Beyond this many rows the list scrolls, so a folder of old exports keeps the dialog on screen.
constexpr int listMaxHeight = 360;

// Returned without a parent: the list's layout takes the row in, and ownership passes to the list
// widget.
QWidget *fileRow(const SkippedFile &file) {
    auto *row = new QWidget;
    row->setObjectName(QStringLiteral("skippedFile"));
    auto *layout = new QVBoxLayout(row);
    layout->setContentsMargins(0, 4, 0, 4);
    layout->setSpacing(2);
    auto *name = new QLabel(file.fileName);
    name->setObjectName(QStringLiteral("skippedFileName"));
    name->setWordWrap(true);
    interStyle(13.5, std::nullopt, 600).in(role::ink).applyTo(name);
    auto *reason = new QLabel(importSkipReasonText(file.reason));
    reason->setObjectName(QStringLiteral("skippedFileReason"));
    reason->setWordWrap(true);
    interStyle(12).in(role::muted).applyTo(reason);
    layout->addWidget(name);
    layout->addWidget(reason);
    return row;
}

} // namespace

SkippedFilesDialog::SkippedFilesDialog(const QList<SkippedFile> &files, QWidget *parent) : QDialog(parent) {
    setObjectName(QStringLiteral("skippedFilesDialog"));
    QVBoxLayout *layout = dialogFrame(this, QStringLiteral("Übersprungene Dateien"));
    auto *lead = new QLabel(QStringLiteral("Diese Dateien im Import-Ordner wurden nicht als Training übernommen:"));
    lead->setWordWrap(true);
    bodyStyle().in(role::ink2).applyTo(lead);
    layout->addWidget(lead);

    auto *list = new QWidget;
    auto *rows = new QVBoxLayout(list);
    rows->setContentsMargins(0, 0, 0, 0);
    rows->setSpacing(4);
    for (const SkippedFile &file : files)
        rows->addWidget(fileRow(file));
    // The stretch takes surplus height, so a few short rows stay together at the top instead of
    // spreading out.
    rows->addStretch(1);
    auto *scroll = new QScrollArea;
    scroll->setWidget(list);
    // The list follows the viewport's width, which lets long file names wrap; that is why no
    // horizontal scroll bar is needed.
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // Measured after all rows are in, because the hint depends on them. A list of 100 pixels caps
    // the area at 102, one of 900 at 360.
    scroll->setMaximumHeight(std::min(listMaxHeight, list->sizeHint().height() + 2));
    layout->addWidget(scroll);

    auto *close = filledButton(QStringLiteral("Schließen"));
    close->setObjectName(QStringLiteral("closeButton"));
    close->setDefault(true);
    connect(close, &QPushButton::clicked, this, &QDialog::accept);
    layout->addWidget(close, 0, Qt::AlignRight);
    setMinimumWidth(380);
}

SkippedFilesDialog *showSkippedFilesDialog(QWidget *parent, const QList<SkippedFile> &files) {
    auto *dialog = new SkippedFilesDialog(files, parent);
    // The returned pointer is valid only until the dialog closes, so a caller that keeps it longer
    // needs a QPointer.
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->open();
    return dialog;
}

} // namespace tw::ui
