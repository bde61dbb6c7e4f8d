/*
 * Turns the state of an import into a German status text and a bar. The bar starts hidden, and
 * follow shows or hides it with each new state.
 */
#include "ui/widgets/import_progress.h"

#include "core/german_count.h"

#include <QLocale>

namespace tw::ui {

QString importProgressText(const ImportProgress &progress) {
    const QLocale german(QLocale::German, QLocale::Germany);
    return QStringLiteral("Importiere … %1 von %2 %3")
        .arg(german.toString(progress.done), german.toString(progress.total),
             nounFor(progress.total, QStringLiteral("Datei"), QStringLiteral("Dateien")));
}

ImportProgressBar::ImportProgressBar(QWidget *parent) : StepBar(parent) {
    setObjectName(QStringLiteral("importProgressBar"));
    setAccessibleName(QStringLiteral("Importfortschritt"));
    hide();
}

void ImportProgressBar::follow(const Shared<ImportProgress> &progress) {
    // A total of 0 would divide by zero, so the bar then stays visible with its previous fill.
    if (progress && progress->total > 0)
        setFraction(static_cast<double>(progress->done) / progress->total);
    setVisible(progress != nullptr);
}

} // namespace tw::ui
