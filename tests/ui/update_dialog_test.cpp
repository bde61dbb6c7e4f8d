/*
 * Takes the update offer through its answers: declined, accepted with a failing install, worked by
 * keyboard alone, and not made at all. offerUpdate() opens the dialog as a child of the fixture's
 * shell, where dialog() finds it again. The install callback counts its calls and returns an error
 * text, which has to turn up in a SnackBar below the same shell.
 */
#include "ui/dialogs/update_dialog.h"
#include "ui/widgets/snack_bar.h"
#include "widget_fixture.h"

#include <QApplication>
#include <QCoroTask>
#include <QPointer>
#include <QPushButton>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace tw::ui {
namespace {

struct UpdateFixture {
    QWidget shell;
    int installs = 0;
    // The lambda holds this, so the fixture must stay where it was built; a copy would still count
    // in the original. The coroutine awaits nothing and QCoro tasks start at once, so the count
    // has risen by the time the call returns.
    InstallUpdate install = [this](UpdateInfo) -> QCoro::Task<std::optional<QString>> {
        ++installs;
        co_return std::optional<QString>(u"Download fehlgeschlagen."_s);
    };
    UpdateFixture() {
        shell.resize(800, 600);
        shell.show();
    }
    UpdateDialog *dialog() const { return shell.findChild<UpdateDialog *>(); }
};

TEST(UpdateDialog, TitleNotesAndTheTwoAnswers) {
    UpdateFixture f;
    // The third field holds the notes; they are empty here, so the standard sentence takes their
    // place in the text.
    offerUpdate(&f.shell, makeShared<UpdateInfo>(UpdateInfo{7, u"7"_s, QString(), u"https://x/s.exe"_s}), f.install);
    ASSERT_TRUE(f.dialog());
    EXPECT_EQ(test::visibleText(*f.dialog(), u"dialogTitle"_s), u"Update verfügbar: 7"_s);
    EXPECT_EQ(test::visibleText(*f.dialog(), u"updateText"_s),
              u"Eine neue Version steht bereit.\n\nEin Klick installiert das Update — die App startet danach neu."_s);
    f.dialog()->findChild<QPushButton *>(u"cancelButton"_s)->click();
    EXPECT_EQ(f.installs, 0) << "Später changes nothing";

    // Carries out pending deleteLater() calls, which no event loop does here. Otherwise dialog()
    // could return the closed first dialog instead of the new one.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    offerUpdate(&f.shell, makeShared<UpdateInfo>(UpdateInfo{8, u"0.9.6"_s, u"Neu: Ausrüstung"_s, u"https://x"_s}),
                f.install);
    EXPECT_TRUE(test::visibleText(*f.dialog(), u"updateText"_s).startsWith(u"Neu: Ausrüstung\n\n"_s));
    f.dialog()->findChild<QPushButton *>(u"installButton"_s)->click();
    EXPECT_EQ(f.installs, 1);
    auto *note = f.shell.findChild<SnackBar *>();
    ASSERT_TRUE(note);
    EXPECT_EQ(note->text(), u"Download fehlgeschlagen."_s);
}

// The button a person sees with the keyboard's focus, or "<none>".
QString focusedButton() {
    auto *button = qobject_cast<QPushButton *>(QApplication::focusWidget());
    return button ? button->text() : u"<none>"_s;
}

void pressAtFocus(Qt::Key key) {
    if (QWidget *focus = QApplication::focusWidget())
        QTest::keyClick(focus, key);
    else
        ADD_FAILURE() << "no widget takes the keys";
}

// The offer opens by itself, so an Enter typed for the window below takes nothing. The update is
// taken on purpose: the keys start on "Später"; Tab moves on to "Jetzt aktualisieren" and
// Space presses it (the keys the Windows run sends).
TEST(UpdateDialog, EnterTakesNothingTabAndSpaceTakeTheUpdate) {
    UpdateFixture f;
    offerUpdate(&f.shell, makeShared<UpdateInfo>(UpdateInfo{8, u"0.9.6"_s, QString(), u"https://x"_s}), f.install);
    QPointer<UpdateDialog> dialog = f.dialog();
    ASSERT_TRUE(dialog);
    // QApplication::focusWidget() is null until a window is active, so the key presses have to
    // wait for this.
    ASSERT_TRUE(QTest::qWaitForWindowActive(dialog));
    // Both Enter keys go to the focused widget and then to the dialog itself, since a dialog may
    // answer Enter through a default button even when the focus is elsewhere.
    for (const Qt::Key key : {Qt::Key_Return, Qt::Key_Enter}) {
        pressAtFocus(key);
        // The QPointer is tested again because the key before may have closed and deleted the
        // dialog.
        if (dialog)
            QTest::keyClick(dialog, key);
    }
    ASSERT_TRUE(dialog);
    EXPECT_TRUE(dialog->isVisible());
    EXPECT_EQ(f.installs, 0);

    EXPECT_EQ(focusedButton(), u"Später"_s);
    pressAtFocus(Qt::Key_Tab);
    EXPECT_EQ(focusedButton(), u"Jetzt aktualisieren"_s);
    pressAtFocus(Qt::Key_Space);
    EXPECT_EQ(f.installs, 1);
    // A deleted dialog and a merely hidden one both count as closed.
    EXPECT_TRUE(!dialog || !dialog->isVisible());
}

// One condition fails at a time: first a visible shell without an update, then a proper update for
// a hidden shell.
TEST(UpdateDialog, NothingIsOfferedToAHiddenWindowOrWithoutAnUpdate) {
    UpdateFixture f;
    offerUpdate(&f.shell, nullptr, f.install);
    EXPECT_FALSE(f.dialog());
    f.shell.hide();
    offerUpdate(&f.shell, makeShared<UpdateInfo>(UpdateInfo{7, u"7"_s, QString(), QString()}), f.install);
    EXPECT_FALSE(f.dialog());
}

} // namespace
} // namespace tw::ui
