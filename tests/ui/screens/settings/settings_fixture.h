#pragma once

#include "ui/screens/settings/settings_screen.h"
#include "ui/widgets/snack_bar.h"
#include "ui/widgets/tile_row.h"
#include "widget_fixture.h"

#include <QDialog>
#include <QGuiApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QWindow>

#include <gtest/gtest.h>

#include <memory>

namespace tw::test {

// The settings screen on its own window, with services that note what was asked of them.
struct SettingsFixture : UiFixture {
    std::unique_ptr<ui::SettingsScreen> screen;
    QStringList opened;     // folders and addresses handed to the shell
    int weatherRefreshes = 0;

    SettingsFixture() {
        context.services.openInShell = [this](const QString &target) { opened << target; };
        context.services.refreshWeather = [this] { ++weatherRefreshes; };
    }

    ui::SettingsScreen *show() {
        screen = std::make_unique<ui::SettingsScreen>(context);
        screen->resize(800, 700);
        screen->show();
        return screen.get();
    }

    // The row of that name a person can see; a test that asks for a hidden one fails here.
    ui::TileRow *row(const QString &name) const {
        const QList<ui::TileRow *> shown = visibleNamed<ui::TileRow>(*screen, name);
        if (shown.isEmpty())
            ADD_FAILURE() << "no visible row " << name.toStdString();
        return shown.value(0);
    }
    bool rowShown(const QString &name) const { return !visibleNamed<ui::TileRow>(*screen, name).isEmpty(); }
    QString subtitle(const QString &name) const { return visibleText(*row(name), QStringLiteral("rowSubtitle")); }
    QString title(const QString &name) const { return visibleText(*row(name), QStringLiteral("rowTitle")); }
    void tap(const QString &name) const { row(name)->click(); }
    // Presses a key as the keyboard does: the window with the focus hands it on, to an open
    // list or dialog before the screen below.
    void pressKey(Qt::Key key) const {
        QWindow *focused = QGuiApplication::focusWindow();
        QTest::keyClick(focused ? focused : screen->windowHandle(), key);
    }

    // The dialog open over the screen, if any.
    QDialog *dialog() const {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        for (QDialog *d : screen->findChildren<QDialog *>())
            if (d->isVisible())
                return d;
        return nullptr;
    }
    QString dialogTitle() const { return dialog() ? visibleText(*dialog(), QStringLiteral("dialogTitle")) : QString(); }
    void type(const QString &text) const { dialog()->findChild<QLineEdit *>()->setText(text); }
    void press(const QString &button) const { dialog()->findChild<QPushButton *>(button)->click(); }
    // Chooses the option of that text in an open choice dialog.
    void choose(const QString &text) const {
        for (QPushButton *option : visibleNamed<QPushButton>(*dialog(), QStringLiteral("choiceOption")))
            if (option->text() == text)
                return option->click();
        ADD_FAILURE() << "no option " << text.toStdString();
    }
    QStringList options() const {
        QStringList out;
        for (QPushButton *option : visibleNamed<QPushButton>(*dialog(), QStringLiteral("choiceOption")))
            out << option->text();
        return out;
    }
    // The floating note now shown over the screen, or empty.
    QString note() const {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        for (ui::SnackBar *bar : screen->findChildren<ui::SnackBar *>())
            if (bar->isVisible())
                return bar->text();
        return {};
    }
};

} // namespace tw::test
