#pragma once

#include <QWidget>

namespace tw::ui {

// Stands in for a full-window step before the main window (login, onboarding)
// until that step is built: says what it is and leads on with one button.
class GatePlaceholder : public QWidget {
    Q_OBJECT
public:
    GatePlaceholder(const QString &title, const QString &text, const QString &buttonText, QWidget *parent = nullptr);

Q_SIGNALS:
    void proceed();

protected:
    void paintEvent(QPaintEvent *event) override;
};

} // namespace tw::ui
