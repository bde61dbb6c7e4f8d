#pragma once

#include "core/observable.h"
#include "core/records/import_progress.h"
#include "ui/widgets/progress_bar.h"

#include <QString>

namespace tw::ui {

// "Importiere … 1.234 von 3.000 Dateien".
QString importProgressText(const ImportProgress &progress);

// A thin bar under a status line: filled as far as a long import has come,
// hidden when none runs.
class ImportProgressBar : public StepBar {
    Q_OBJECT
public:
    explicit ImportProgressBar(QWidget *parent = nullptr);

    void follow(const Shared<ImportProgress> &progress);
};

} // namespace tw::ui
