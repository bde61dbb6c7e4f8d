#include "ui/screens/help/data_guide_dialog.h"
#include "ui/screens/help/help_texts.h"
#include "ui/screens/help/legal_page.h"
#include "ui/shell/page_route.h"
#include "ui/widgets/icon_button.h"
#include "widget_fixture.h"

#include <QDir>
#include <QPushButton>
#include <QSignalSpy>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace tw::ui {
namespace {

QStringList headings(const QString &text) {
    QStringList out;
    for (const QString &heading : {u"GARMIN (UHR ODER RADCOMPUTER)"_s, u"POLAR"_s, u"OHNE GERÄT"_s})
        if (text.split(u'\n').contains(heading))
            out << heading;
    return out;
}

TEST(DataGuide, SectionsByBrand) {
    const QString garmin = u"GARMIN (UHR ODER RADCOMPUTER)"_s;
    const QString polar = u"POLAR"_s;
    const QString closing = u"OHNE GERÄT"_s;
    const struct {
        std::optional<QString> brand;
        QStringList sections;
    } cases[] = {{std::nullopt, {garmin, polar, closing}},
                 {u"Garmin"_s, {garmin, closing}},
                 {u"Keine Uhr"_s, {garmin, closing}},
                 {u"Polar"_s, {polar, closing}},
                 {u"Suunto"_s, {closing}}};
    for (const auto &c : cases) {
        const QString text = dataGuideText(c.brand);
        EXPECT_EQ(headings(text), c.sections) << c.brand.value_or(u"none"_s).toStdString();
        EXPECT_TRUE(text.endsWith(u"im Aktivitäten-Tab \"Eintragen\" — zählt genauso."_s)) << "no line break at the end";
    }
    EXPECT_TRUE(dataGuideText(u"Polar"_s).startsWith(u"POLAR\nAm einfachsten: Einstellungen → Verbindungen → Polar"_s));
}

TEST(LegalTexts, ParagraphsAndOneClosingLineBreak) {
    const struct {
        const char *name;
        QString text;
        int paragraphs;
        QString first;
    } cases[] = {{"glossary", glossaryText(), 10, u"Zone 2 — Das \"Unterhaltungs-Tempo\""_s},
                 {"medical", medicalNoticeText(), 4, u"Kein Medizinprodukt"_s},
                 {"imprint", imprintText(), 6, u"ENTWURF — wird vor Veröffentlichung anwaltlich geprüft."_s},
                 {"privacy", privacyText(), 13, u"ENTWURF — vor Veröffentlichung anwaltlich prüfen lassen."_s}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_TRUE(c.text.endsWith(u'\n'));
        EXPECT_FALSE(c.text.endsWith(u"\n\n"_s));
        const QStringList parts = c.text.chopped(1).split(u"\n\n"_s);
        EXPECT_EQ(parts.size(), c.paragraphs);
        EXPECT_TRUE(parts.first().startsWith(c.first));
    }
    EXPECT_EQ(medicalNoticeText().split(u"\n\n"_s).at(2).count(u'\n'), 3) << "four lines of notes";
}

TEST(DataGuide, ImportFolderIsCreatedThenOpenedAndTheDialogCloses) {
    test::UiFixture f;
    QStringList opened;
    f.context.services.openInShell = [&opened](const QString &target) { opened << target; };
    QTemporaryDir home;
    const QString folder = home.filePath(u"Dokumente/TIDEWREN-Import"_s);
    QWidget shell;
    shell.show();
    f.context.services.importDir = folder;
    showDataUploadGuide(&shell, f.context);
    auto *dialog = shell.findChild<DataGuideDialog *>();
    ASSERT_TRUE(dialog);
    EXPECT_EQ(test::visibleText(*dialog, u"dialogTitle"_s), u"Deine Trainings in TIDEWREN"_s);
    dialog->findChild<QPushButton *>(u"openImportFolder"_s)->click();
    EXPECT_TRUE(QDir(folder).exists());
    EXPECT_EQ(opened, QStringList{folder});
    EXPECT_FALSE(dialog->isVisible());
}

TEST(LegalPage, TitleTextAndTheWayBack) {
    QWidget window;
    window.resize(800, 600);
    window.show();
    for (const bool byKey : {false, true}) {
        PageRoute *route = openLegalPage(&window, u"Begriffe erklärt"_s, glossaryText());
        ASSERT_TRUE(test::waitForAnimations(window));
        EXPECT_EQ(test::visibleText(*route, u"pageTitle"_s), u"Begriffe erklärt"_s);
        EXPECT_EQ(test::visibleText(*route, u"legalText"_s), glossaryText());
        QSignalSpy back(route, &PageRoute::popped);
        if (byKey)
            QTest::keyClick(route, Qt::Key_Escape);
        else
            route->findChild<IconButton *>(u"backButton"_s)->click();
        EXPECT_TRUE(back.size() == 1 || back.wait(10000));
    }
}

} // namespace
} // namespace tw::ui
