#include "ui/theme/text_style.h"

#include "ui/theme/tokens.h"

#include <QFontMetricsF>
#include <QLabel>

namespace tw::ui {

namespace {
// Sizes are logical pixels; Qt sizes fonts in points at 96 logical dpi.
constexpr double pointsPerPixel = 72.0 / 96.0;

bool showsPlainText(const QLabel *label) {
    return label->textFormat() == Qt::PlainText ||
           (label->textFormat() == Qt::AutoText && !Qt::mightBeRichText(label->text()));
}

// A label draws line spacing only in rich text. Breaks become <br> and white space is kept, so
// what is shown (and read back as plain text) is the text as given. The height is a multiple of
// the font size; rich text counts in percent of the font's own line spacing.
void showWithLineHeight(QLabel *label, double height) {
    const QString text = label->text();
    const double pixelSize = label->font().pointSizeF() / pointsPerPixel;
    const double percent = 100.0 * height * pixelSize / QFontMetricsF(label->font()).lineSpacing();
    label->setTextFormat(Qt::RichText);
    label->setText(QStringLiteral("<div style=\"line-height:%1%; white-space:pre-wrap\">%2</div>")
                       .arg(qRound(percent))
                       .arg(text.toHtmlEscaped().replace(u'\n', QStringLiteral("<br>"))));
}
} // namespace

TextStyle interStyle(double size, std::optional<QColor> color, std::optional<int> fontWeight,
                     std::optional<double> height, std::optional<double> letterSpacing) {
    QFont font(QStringLiteral("Inter"));
    font.setPointSizeF(size * pointsPerPixel);
    if (fontWeight)
        font.setWeight(static_cast<QFont::Weight>(*fontWeight));
    if (letterSpacing)
        font.setLetterSpacing(QFont::AbsoluteSpacing, *letterSpacing);
    return {font, color, std::nullopt, height};
}

void TextStyle::applyTo(QLabel *label) const {
    label->setFont(font);
    if (role)
        label->setForegroundRole(*role);
    if (color) {
        QPalette p = label->palette();
        p.setColor(QPalette::WindowText, *color);
        label->setPalette(p);
    }
    if (height && !label->text().isEmpty() && showsPlainText(label))
        showWithLineHeight(label, *height);
}

QLabel *TextStyle::label(const QString &text, const QString &objectName) const {
    auto *made = new QLabel(text);
    made->setObjectName(objectName);
    applyTo(made);
    return made;
}

TextStyle screenTitleStyle() { return interStyle(28, std::nullopt, 800, std::nullopt, -0.6); }
TextStyle dialogTitleStyle() { return interStyle(17, std::nullopt, 800); }
TextStyle formCaptionStyle() { return interStyle(10, std::nullopt, 600, std::nullopt, 1.2).in(role::muted); }
TextStyle bodyStyle() { return interStyle(12.5); }
TextStyle buttonLabelStyle() { return interStyle(12.5, std::nullopt, 600); }

} // namespace tw::ui
