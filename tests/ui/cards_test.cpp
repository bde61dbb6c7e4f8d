/*
 * Renders cards, labels and info rows off screen and compares single pixels with the theme tokens,
 * so that shadow, surface and dividing lines are checked as drawn and not just as properties.
 * Widgets get their palette directly from themePalette(), which is the only way a test chooses
 * light or dark. Sizes are set before a grab, because the sampled coordinates are worked out from
 * the geometry.
 */
#include "ui/theme/tokens.h"
#include "ui/widgets/cards.h"
#include "widget_fixture.h"

#include <QLabel>
#include <QVBoxLayout>

#include <gtest/gtest.h>

namespace tw::ui {
namespace {

TEST(RCard, ShadowOnlyInLightMode) {
    for (bool dark : {false, true}) {
        SCOPED_TRACE(dark);
        QWidget page;
        page.setPalette(themePalette(dark));
        page.setAutoFillBackground(true);
        page.resize(300, 200);
        auto *card = new RCard(new QLabel(QStringLiteral("x")), 16, &page);
        card->setGeometry(40, 40, 200, 100);
        page.show();
        EXPECT_EQ(card->hasShadow(), !dark);

        // The card covers y 40 to 139, so row 143 lies just outside it at its horizontal middle,
        // while (140, 90) is the centre of its surface.
        const QImage image = page.grab().toImage();
        const Tokens &t = Tokens::forBrightness(dark);
        // Just below the card's bottom edge the shadow darkens the paper in light mode only.
        const QRgb below = image.pixel(140, 143);
        if (dark)
            EXPECT_EQ(test::distance(below, t.paper), 0);
        else
            EXPECT_GT(test::distance(below, t.paper), 2);
        // The surface itself is the card colour in both modes.
        EXPECT_EQ(test::distance(image.pixel(140, 90), t.card), 0);
    }
}

// The same card gets a second palette, so the shadow has to follow a palette change and not only
// the palette present at construction.
TEST(RCard, FollowsAThemeChange) {
    RCard card;
    card.setPalette(themePalette(false));
    EXPECT_TRUE(card.hasShadow());
    card.setPalette(themePalette(true));
    EXPECT_FALSE(card.hasShadow());
}

TEST(CardLabel, UpperCaseAndCutToFit) {
    CardLabel label(QStringLiteral("Erholung · aus deinem Schlaf"));
    EXPECT_EQ(label.text(), QStringLiteral("Erholung · aus deinem Schlaf"));
    label.resize(label.sizeHint());
    EXPECT_EQ(label.shownText(), QStringLiteral("ERHOLUNG · AUS DEINEM SCHLAF"));
    const QImage whole = test::render(&label);
    // A third of the wanted width cannot hold the text, which forces the cut.
    label.resize(label.sizeHint().width() / 3, label.sizeHint().height());
    const QString cut = label.shownText();
    EXPECT_TRUE(cut.endsWith(QChar(0x2026))) << cut.toStdString();
    // The ellipsis is a single QChar, so chopped(1) leaves just the kept letters, which must be a
    // prefix of the upper-cased text.
    EXPECT_TRUE(QStringLiteral("ERHOLUNG · AUS DEINEM SCHLAF").startsWith(cut.chopped(1)));
    EXPECT_LE(label.fontMetrics().horizontalAdvance(cut), label.width());
    EXPECT_FALSE(test::isBlank(whole));
    EXPECT_FALSE(test::isBlank(test::render(&label)));
    EXPECT_LT(label.minimumSizeHint().width(), label.sizeHint().width());
}

TEST(InfoRow, LinesBetweenRowsNoneAboveTheFirst) {
    QWidget group;
    group.setPalette(themePalette(false));
    group.setAutoFillBackground(true);
    group.setBackgroundRole(role::card);
    auto *layout = new QVBoxLayout(&group);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    // Only the first row is built with true, and it is the one expected to have no line above it.
    QList<InfoRow *> rows{new InfoRow(QStringLiteral("Dauer"), QStringLiteral("52 min"), true),
                          new InfoRow(QStringLiteral("Distanz"), QStringLiteral("10,2 km")),
                          new InfoRow(QStringLiteral("Puls"), QStringLiteral("148 bpm"))};
    for (auto *row : rows)
        layout->addWidget(row);
    group.resize(320, group.sizeHint().height());
    group.show();
    const QImage image = group.grab().toImage();
    const Tokens &t = Tokens::light();
    for (qsizetype i = 0; i < rows.size(); ++i) {
        SCOPED_TRACE(i);
        // The sample is taken in the topmost pixel row of each InfoRow, 200 pixels in and so well
        // past the 88 pixel label column.
        const QPoint top = rows[i]->geometry().topLeft() + QPoint(200, 0);
        EXPECT_EQ(test::distance(image.pixel(top), t.line) == 0, i > 0);
    }
    auto *label = rows[1]->findChild<QLabel *>(QStringLiteral("infoRowLabel"));
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->text(), QStringLiteral("DISTANZ"));
    EXPECT_EQ(label->width(), 88);
}

TEST(InfoRow, LongValuesWrapInsteadOfWidening) {
    InfoRow row(QStringLiteral("Notiz"),
                QStringLiteral("Ein sehr langer Text, der in einer schmalen Karte auf mehrere Zeilen umbrechen muss."));
    // heightForWidth() is negative for a widget without a width-dependent height; the size hint
    // then supplies the height.
    row.resize(260, row.heightForWidth(260) > 0 ? row.heightForWidth(260) : row.sizeHint().height());
    auto *value = row.findChild<QLabel *>(QStringLiteral("infoRowValue"));
    ASSERT_NE(value, nullptr);
    EXPECT_TRUE(value->wordWrap());
    EXPECT_TRUE(value->text().contains(QStringLiteral("schmalen Karte")));
}

} // namespace
} // namespace tw::ui
