#pragma once

#include "core/records/skipped_file.h"

#include <QDialog>
#include <QList>

namespace tw::ui {

// "Übersprungene Dateien": each file of the import that did not become an activity, with why.
class SkippedFilesDialog : public QDialog {
    Q_OBJECT
public:
    explicit SkippedFilesDialog(const QList<SkippedFile> &files, QWidget *parent = nullptr);
};

// Opens the dialog over parent's window; it deletes itself when closed.
SkippedFilesDialog *showSkippedFilesDialog(QWidget *parent, const QList<SkippedFile> &files);

} // namespace tw::ui
