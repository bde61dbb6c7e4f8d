/*
 * Stacks a slide's texts as labels between two equal stretches, which centre the block. line()
 * builds each label, and the same view serves the review's pages and the shared pictures. An empty
 * subtitle gets neither a label nor its spacing.
 */
#include "ui/screens/rewind/rewind_slide_view.h"

#include "ui/theme/text_style.h"

#include <QLabel>
#include <QVBoxLayout>

namespace tw::ui {

namespace {

constexpr int margin = 32;
const QColor grey = QColor::fromRgba(0xFF9A948A);
const QColor light = QColor::fromRgba(0xFFE8E2D8);

QLabel *line(const QString &text, const TextStyle &style, const char *name, std::optional<int> lineHeightPercent = {}) {
    auto *label = new QLabel;
    label->setObjectName(QLatin1String(name));
    label->setWordWrap(true);
    // A line height needs QLabel's rich text mode, hence the escaping: a text with < would
    // otherwise be read as markup. The text is filled in last, so percent signs in it are left
    // alone.
    if (lineHeightPercent) {
        label->setTextFormat(Qt::RichText);
        label->setText(QStringLiteral("<div style=\"line-height:%1%\">%2</div>").arg(*lineHeightPercent).arg(text.toHtmlEscaped()));
    } else {
        label->setTextFormat(Qt::PlainText);
        label->setText(text);
    }
    style.applyTo(label);
    return label;
}

} // namespace

RewindSlideView::RewindSlideView(const Slide &slide, QWidget *parent) : QWidget(parent) {
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(margin, margin, margin, margin);
    layout->setSpacing(0);
    layout->addStretch(1);
    layout->addWidget(line(slide.title.toUpper(), interStyle(11, grey, 700, std::nullopt, 2.4), "slideTitle"));
    layout->addSpacing(16);
    // "58 → 75" has 7 characters and gets size 64, while "Der Alltags-Athlet" with 18 gets 34.
    const double valueSize = slide.value.size() < longValueLength ? 64 : 34;
    layout->addWidget(line(slide.value, interStyle(valueSize, Qt::white, 800, 1.05, -1.5), "slideValue", 105));
    if (!slide.subtitle.isEmpty()) {
        layout->addSpacing(6);
        layout->addWidget(line(slide.subtitle, interStyle(17, light, 600), "slideSubtitle"));
    }
    layout->addSpacing(24);
    layout->addWidget(line(slide.text, interStyle(13.5, grey, std::nullopt, 1.6), "slideText", 160));
    layout->addStretch(1);
}

QLabel *rewindHeading(int year) {
    auto *heading = new QLabel(QStringLiteral("REWIND %1").arg(year));
    heading->setObjectName(QStringLiteral("rewindHeading"));
    interStyle(11, Qt::white, 800, std::nullopt, 3).applyTo(heading);
    return heading;
}

} // namespace tw::ui
