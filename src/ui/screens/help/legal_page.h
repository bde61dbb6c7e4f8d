#pragma once

#include <QWidget>

namespace tw::ui {

// One long text under a bar with its title and a back button, which emits `back`.
class LegalPage : public QWidget {
    Q_OBJECT
public:
    LegalPage(const QString &title, const QString &text, QWidget *parent = nullptr);

Q_SIGNALS:
    void back();

protected:
    void showEvent(QShowEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
};

} // namespace tw::ui
