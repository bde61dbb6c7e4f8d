/*
 * Checks the text file a TextProbe writes for a window: a build line, then one line per named
 * visible label with name and text parted by a tab, and the floating note.
 */
#include "core/product_build.h"
#include "ui/shell/text_probe.h"
#include "ui/widgets/snack_bar.h"

#include <QFile>
#include <QLabel>
#include <QTemporaryDir>
#include <QTest>
#include <QVBoxLayout>

#include <gtest/gtest.h>

namespace tw::ui {
namespace {

// Gives an empty string while the file cannot be opened, so polling before the first write is a
// mismatch, not an error.
QString readProbe(const QString &file) {
    QFile in(file);
    return in.open(QIODevice::ReadOnly) ? QString::fromUtf8(in.readAll()) : QString();
}

TEST(TextProbe, WritesTheBuildTheNamedVisibleLabelsAndTheFloatingNote) {
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("probe.txt"));
    QWidget window;
    auto *layout = new QVBoxLayout(&window);
    auto addLabel = [&](const QString &name, const QString &text) {
        auto *label = new QLabel(text);
        label->setObjectName(name);
        layout->addWidget(label);
        return label;
    };
    addLabel(QStringLiteral("title"), QStringLiteral("Hallo Mara"));
    addLabel(QString(), QStringLiteral("ohne Namen"));
    addLabel(QStringLiteral("hidden"), QStringLiteral("versteckt"))->hide();
    // Markup is dropped and the line break becomes a space, which keeps each label on one line of
    // the file.
    addLabel(QStringLiteral("rich"), QStringLiteral("<b>fett</b> und\nzwei Zeilen"))->setTextFormat(Qt::RichText);
    window.resize(600, 400);
    window.show();
    TextProbe probe(file);

    // Shown after the probe exists, so the probe must notice later changes. The unnamed and the
    // hidden label are absent from the expected text.
    SnackBar::show(&window, QStringLiteral("Update fehlgeschlagen — lade es von der Website."));
    const QString expected = QStringLiteral("build\t%1\ntitle\tHallo Mara\nrich\tfett und zwei Zeilen\n"
                                            "snackBar\tUpdate fehlgeschlagen — lade es von der Website.\n")
                                 .arg(productBuild());
    EXPECT_TRUE(QTest::qWaitFor([&] { return readProbe(file) == expected; }, 10000)) << readProbe(file).toStdString();
}

} // namespace
} // namespace tw::ui
